<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="zh_CN">
<context>
    <name>OspreyWindow</name>
    <message>
        <source>高电平</source>
        <translation>Haut niveau</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Optique</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>低电平</source>
        <translation>Bas niveau</translation>
    </message>
    <message>
        <source>同轴</source>
        <translation>Coaxial</translation>
    </message>
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>低1</source>
        <translation>Bas 1</translation>
    </message>
    <message>
        <source>低2</source>
        <translation>Bas 2</translation>
    </message>
    <message>
        <source>低3</source>
        <translation>Bas 3</translation>
    </message>
    <message>
        <source>低4</source>
        <translation>Bas 4</translation>
    </message>
    <message>
        <source>低5</source>
        <translation>Bas 5</translation>
    </message>
    <message>
        <source>低6</source>
        <translation>Bas 6</translation>
    </message>
    <message>
        <source>同左</source>
        <translation>Coa-G</translation>
    </message>
    <message>
        <source>同右</source>
        <translation>Coa-D</translation>
    </message>
    <message>
        <source>同轴:</source>
        <translation>Coax :</translation>
    </message>
    <message>
        <source>低电平:</source>
        <translation>Bas niveau :</translation>
    </message>
</context>
</TS>
