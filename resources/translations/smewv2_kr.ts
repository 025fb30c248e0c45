<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>Smewv2Window</name>
    <message>
        <source>同轴</source>
        <translation>동축</translation>
    </message>
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>高11</source>
        <translation>하이11</translation>
    </message>
    <message>
        <source>高12</source>
        <translation>하이12</translation>
    </message>
    <message>
        <source>高13</source>
        <translation>하이13</translation>
    </message>
    <message>
        <source>高14</source>
        <translation>하이14</translation>
    </message>
</context>
</TS>
