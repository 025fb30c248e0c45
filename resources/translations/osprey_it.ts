<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="zh_CN">
<context>
    <name>OspreyWindow</name>
    <message>
        <source>高电平</source>
        <translation>Alto livello</translation>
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
    <message>
        <source>低电平</source>
        <translation>Basso livello</translation>
    </message>
    <message>
        <source>同轴</source>
        <translation>Coassiale</translation>
    </message>
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>低1</source>
        <translation>Basso 1</translation>
    </message>
    <message>
        <source>低2</source>
        <translation>Basso 2</translation>
    </message>
    <message>
        <source>低3</source>
        <translation>Basso 3</translation>
    </message>
    <message>
        <source>低4</source>
        <translation>Basso 4</translation>
    </message>
    <message>
        <source>低5</source>
        <translation>Basso 5</translation>
    </message>
    <message>
        <source>低6</source>
        <translation>Basso 6</translation>
    </message>
    <message>
        <source>同左</source>
        <translation>Coa-S</translation>
    </message>
    <message>
        <source>同右</source>
        <translation>Coa-D</translation>
    </message>
    <message>
        <source>同轴:</source>
        <translation>Coass.:</translation>
    </message>
    <message>
        <source>低电平:</source>
        <translation>Basso livello:</translation>
    </message>
</context>
</TS>
