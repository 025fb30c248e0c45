<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
<context>
    <name>OspreyWindow</name>
    <message>
        <source>高电平</source>
        <translation>Alto nivel</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Óptica</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>低电平</source>
        <translation>Bajo nivel</translation>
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
        <translation>Bajo 1</translation>
    </message>
    <message>
        <source>低2</source>
        <translation>Bajo 2</translation>
    </message>
    <message>
        <source>低3</source>
        <translation>Bajo 3</translation>
    </message>
    <message>
        <source>低4</source>
        <translation>Bajo 4</translation>
    </message>
    <message>
        <source>低5</source>
        <translation>Bajo 5</translation>
    </message>
    <message>
        <source>低6</source>
        <translation>Bajo 6</translation>
    </message>
    <message>
        <source>同左</source>
        <translation>Coa-I</translation>
    </message>
    <message>
        <source>同右</source>
        <translation>Coa-D</translation>
    </message>
    <message>
        <source>同轴:</source>
        <translation>Coax:</translation>
    </message>
    <message>
        <source>低电平:</source>
        <translation>Bajo nivel:</translation>
    </message>
</context>
</TS>
