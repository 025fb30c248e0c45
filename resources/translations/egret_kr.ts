<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>egretwindow</name>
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
</TS>
