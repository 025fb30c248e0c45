<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="zh_CN">
<context>
    <name>SmewWindow</name>
    <message>
        <source>高/低电平</source>
        <translation>Livello A/B</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Ottico</translation>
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
        <translation>A/B1</translation>
    </message>
    <message>
        <source>高/低2</source>
        <translation>A/B2</translation>
    </message>
    <message>
        <source>高/低3</source>
        <translation>A/B3</translation>
    </message>
    <message>
        <source>高/低4</source>
        <translation>A/B4</translation>
    </message>
    <message>
        <source>高/低5</source>
        <translation>A/B5</translation>
    </message>
    <message>
        <source>高/低6</source>
        <translation>A/B6</translation>
    </message>
    <message>
        <source>高9</source>
        <translation>Alto 9</translation>
    </message>
    <message>
        <source>高10</source>
        <translation>Alto 10</translation>
    </message>
    <message>
        <source>高/低:</source>
        <translation>A/B:</translation>
    </message>
</context>
</TS>
