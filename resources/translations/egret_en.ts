<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>egretwindow</name>
    <message>
        <source>高/低电平</source>
        <translation>H/L Level</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Optical</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
</context>
<context>
    <name>Egretchn</name>
    <message>
        <source>输入源:</source>
        <translation>Input Source:</translation>
    </message>
</context>
</TS>
