<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="zh_CN">
<context>
    <name>CCSceneAndMiscPanel</name>
    <message>
        <source>输入设置</source>
        <translation>Réglage d'entrée</translation>
    </message>
    <message>
        <source>超低音设置</source>
        <translation>Réglage caisson</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>输入音量</source>
        <translation>Volume d'entrée</translation>
    </message>
</context>
<context>
    <name>CCSourceInputSelectBox</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>输入源</source>
        <translation>Source d'entrée</translation>
    </message>
    <message>
        <source>高/低电平</source>
        <translation>Niveau haut/bas</translation>
    </message>
    <message>
        <source>高电平</source>
        <translation>Haut niveau</translation>
    </message>
    <message>
        <source>低电平</source>
        <translation>Bas niveau</translation>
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
        <translation>BT</translation>
    </message>
    <message>
        <source>同轴</source>
        <translation>Coaxial</translation>
    </message>
</context>
<context>
    <name>CCTimePanel</name>
    <message>
        <source>时间</source>
        <translation>Temps</translation>
    </message>
</context>
<context>
    <name>CCTotalVolPanel</name>
    <message>
        <source>总音量</source>
        <translation>Volume général</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>DelayCalculator</name>
    <message>
        <source>延时计算</source>
        <translation>Calculer</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Réinitialiser</translation>
    </message>
</context>
<context>
    <name>DelayGroup</name>
    <message>
        <source>延时设置</source>
        <translation>Réglage du délai</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>inch</translation>
    </message>
</context>
<context>
    <name>DelayItemWidget</name>
    <message>
        <source>反相</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>正相</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>数值：</source>
        <translation>Valeur :</translation>
    </message>
    <message>
        <source>分组：</source>
        <translation>Groupe :</translation>
    </message>
</context>
</TS>
