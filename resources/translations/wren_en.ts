<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>WrenWindow</name>
    <message>
        <source>高电平</source>
        <translation>High Level</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
</context>
<context>
    <name>WrenBassSetting</name>
    <message>
        <source>请选择通道(最多%1个通道)</source>
        <translation>Please select channel(Up to %1 channels)</translation>
    </message>
</context>
</TS>
