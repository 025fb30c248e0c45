<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="zh_CN">
<context>
    <name>OspreyWindow</name>
    <message>
        <source>高电平</source>
        <translation>Hochpegel</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Optisch</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>低电平</source>
        <translation>Niederpegel</translation>
    </message>
    <message>
        <source>同轴</source>
        <translation>Koaxial</translation>
    </message>
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>低1</source>
        <translation>Nieder 1</translation>
    </message>
    <message>
        <source>低2</source>
        <translation>Nieder 2</translation>
    </message>
    <message>
        <source>低3</source>
        <translation>Nieder 3</translation>
    </message>
    <message>
        <source>低4</source>
        <translation>Nieder 4</translation>
    </message>
    <message>
        <source>低5</source>
        <translation>Nieder 5</translation>
    </message>
    <message>
        <source>低6</source>
        <translation>Nieder 6</translation>
    </message>
    <message>
        <source>同左</source>
        <translation>Koax-L</translation>
    </message>
    <message>
        <source>同右</source>
        <translation>Koax-R</translation>
    </message>
    <message>
        <source>同轴:</source>
        <translation>Koax:</translation>
    </message>
    <message>
        <source>低电平:</source>
        <translation>Niederpegel:</translation>
    </message>
</context>
</TS>
