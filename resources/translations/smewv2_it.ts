<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="zh_CN">
<context>
    <name>Smewv2Window</name>
    <message>
        <source>同轴</source>
        <translation>Coassiale</translation>
    </message>
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>高11</source>
        <translation>Alto 11</translation>
    </message>
    <message>
        <source>高12</source>
        <translation>Alto 12</translation>
    </message>
    <message>
        <source>高13</source>
        <translation>Alto 13</translation>
    </message>
    <message>
        <source>高14</source>
        <translation>Alto 14</translation>
    </message>
</context>
</TS>
