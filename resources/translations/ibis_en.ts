<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>IbisWindow</name>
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
    <name>IbisBassSetting</name>
    <message>
        <source>请选择通道(最多%1个通道)</source>
        <translation>Please select channel(Up to %1 channels)</translation>
    </message>
</context>
</TS>
