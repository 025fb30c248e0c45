<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>PuffinWindow</name>
    <message>
        <source>高/低电平</source>
        <translation>H/L Level</translation>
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
        <translation>H/L1</translation>
    </message>
    <message>
        <source>高/低2</source>
        <translation>H/L2</translation>
    </message>
    <message>
        <source>高/低3</source>
        <translation>H/L3</translation>
    </message>
    <message>
        <source>高/低4</source>
        <translation>H/L4</translation>
    </message>
    <message>
        <source>高/低5</source>
        <translation>H/L5</translation>
    </message>
    <message>
        <source>高/低6</source>
        <translation>H/L6</translation>
    </message>
    <message>
        <source>高/低:</source>
        <translation>H/L:</translation>
    </message>
</context>
</TS>
