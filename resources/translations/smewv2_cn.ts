<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Smewv2Window</name>
    <message>
        <source>同轴</source>
        <translation>同轴</translation>
    </message>
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>高11</source>
        <translation>高11</translation>
    </message>
    <message>
        <source>高12</source>
        <translation>高12</translation>
    </message>
    <message>
        <source>高13</source>
        <translation>高13</translation>
    </message>
    <message>
        <source>高14</source>
        <translation>高14</translation>
    </message>
</context>
</TS>
