<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
<context>
    <name>egretwindow</name>
    <message>
        <source>高/低电平</source>
        <translation>Alto/bajo nivel</translation>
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
        <source>高/低1</source>
        <translation>A/B 1</translation>
    </message>
    <message>
        <source>高/低2</source>
        <translation>A/B 2</translation>
    </message>
    <message>
        <source>高/低3</source>
        <translation>A/B 3</translation>
    </message>
    <message>
        <source>高/低4</source>
        <translation>A/B 4</translation>
    </message>
    <message>
        <source>高/低5</source>
        <translation>A/B 5</translation>
    </message>
    <message>
        <source>高/低6</source>
        <translation>A/B 6</translation>
    </message>
    <message>
        <source>高/低:</source>
        <translation>A/B:</translation>
    </message>
</context>
</TS>
