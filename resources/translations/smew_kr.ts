<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>SmewWindow</name>
    <message>
        <source>高/低电平</source>
        <translation>하이/로우</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>광</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>블루투스</translation>
    </message>
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>光纤:</source>
        <comment>narrow strip</comment>
        <translation>광:</translation>
    </message>
    <message>
        <source>高9</source>
        <translation>하이9</translation>
    </message>
    <message>
        <source>高10</source>
        <translation>하이10</translation>
    </message>
</context>
</TS>
