<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="zh_CN">
<context>
    <name>egretwindow</name>
    <message>
        <source>高/低电平</source>
        <translation>Hoch/Niedrig</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Optisch</translation>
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
        <translation>H/N 1</translation>
    </message>
    <message>
        <source>高/低2</source>
        <translation>H/N 2</translation>
    </message>
    <message>
        <source>高/低3</source>
        <translation>H/N 3</translation>
    </message>
    <message>
        <source>高/低4</source>
        <translation>H/N 4</translation>
    </message>
    <message>
        <source>高/低5</source>
        <translation>H/N 5</translation>
    </message>
    <message>
        <source>高/低6</source>
        <translation>H/N 6</translation>
    </message>
    <message>
        <source>高/低:</source>
        <translation>H/N:</translation>
    </message>
</context>
</TS>
