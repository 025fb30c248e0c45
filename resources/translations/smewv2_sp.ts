<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
<context>
    <name>Smewv2Window</name>
    <message>
        <source>高/低电平</source>
        <translation>Nivel A/B</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Óptica</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>同轴</source>
        <translation>Coaxial</translation>
    </message>
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>高11</source>
        <translation>Alto 11</translation>
    </message>
    <message>
        <source>高12</source>
        <translation>Alto 12</translation>
    </message>
    <message>
        <source>高13</source>
        <translation>Alto 13</translation>
    </message>
    <message>
        <source>高14</source>
        <translation>Alto 14</translation>
    </message>
</context>
</TS>
