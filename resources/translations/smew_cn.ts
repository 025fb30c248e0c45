<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>SmewWindow</name>
    <message>
        <source>高/低电平</source>
        <translation>高/低电平</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>光纤</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>蓝牙</translation>
    </message>
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>光纤:</source>
        <comment>narrow strip</comment>
        <translation>光纤:</translation>
    </message>
    <message>
        <source>高9</source>
        <translation>高9</translation>
    </message>
    <message>
        <source>高10</source>
        <translation>高10</translation>
    </message>
</context>
</TS>
