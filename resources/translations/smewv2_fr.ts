<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="zh_CN">
<context>
    <name>Smewv2Window</name>
    <message>
        <source>同轴</source>
        <translation>Coaxial</translation>
    </message>
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>高11</source>
        <translation>H11</translation>
    </message>
    <message>
        <source>高12</source>
        <translation>H12</translation>
    </message>
    <message>
        <source>高13</source>
        <translation>H13</translation>
    </message>
    <message>
        <source>高14</source>
        <translation>H14</translation>
    </message>
</context>
</TS>
