<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
<context>
    <name>SmewWindow</name>
    <message>
        <source>高/低电平</source>
        <translation>Niv. H/L</translation>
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
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>光纤:</source>
        <comment>narrow strip</comment>
        <translation>Ópt:</translation>
    </message>
    <message>
        <source>高9</source>
        <translation>Alto 9</translation>
    </message>
    <message>
        <source>高10</source>
        <translation>Alto 10</translation>
    </message>
</context>
</TS>
