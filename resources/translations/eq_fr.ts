<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="fr">
<context>
    <name>CCEQGainSingleCh</name>
    <message>
        <source>PK</source>
        <translation>PK</translation>
    </message>
    <message>
        <source>LS</source>
        <translation>LS</translation>
    </message>
    <message>
        <source>HS</source>
        <translation>HS</translation>
    </message>
    <message>
        <source>NF</source>
        <translation>NF</translation>
    </message>
    <message>
        <source>AP1</source>
        <translation>AP1</translation>
    </message>
    <message>
        <source>AP2</source>
        <translation>AP2</translation>
    </message>
    <message>
        <source>Peaking</source>
        <translation>En cloche</translation>
    </message>
    <message>
        <source>Low shelving</source>
        <translation>Plateau grave</translation>
    </message>
    <message>
        <source>High shelving</source>
        <translation>Plateau aigu</translation>
    </message>
    <message>
        <source>Notch</source>
        <translation>Coupe-bande</translation>
    </message>
    <message>
        <source>1' Ord.allpass</source>
        <translation>Passe-tout 1er ordre</translation>
    </message>
    <message>
        <source>2' Ord.allpass</source>
        <translation>Passe-tout 2e ordre</translation>
    </message>
</context>
<context>
    <name>CCEQGainSingleCh_input</name>
    <message>
        <source>PK</source>
        <translation>PK</translation>
    </message>
    <message>
        <source>LS</source>
        <translation>LS</translation>
    </message>
    <message>
        <source>HS</source>
        <translation>HS</translation>
    </message>
    <message>
        <source>NF</source>
        <translation>NF</translation>
    </message>
    <message>
        <source>AP1</source>
        <translation>AP1</translation>
    </message>
    <message>
        <source>AP2</source>
        <translation>AP2</translation>
    </message>
    <message>
        <source>Peaking</source>
        <translation>En cloche</translation>
    </message>
    <message>
        <source>Low shelving</source>
        <translation>Plateau grave</translation>
    </message>
    <message>
        <source>High shelving</source>
        <translation>Plateau aigu</translation>
    </message>
    <message>
        <source>Notch</source>
        <translation>Coupe-bande</translation>
    </message>
    <message>
        <source>1' Ord.allpass</source>
        <translation>Passe-tout 1er ordre</translation>
    </message>
    <message>
        <source>2' Ord.allpass</source>
        <translation>Passe-tout 2e ordre</translation>
    </message>
</context>
<context>
    <name>CCEqPanel</name>
    <message>
        <source>序号</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Fréq</translation>
    </message>
    <message>
        <source>Q值</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>直通</source>
        <translation>Bypass</translation>
    </message>
</context>
<context>
    <name>CCEqPanel_input10</name>
    <message>
        <source>序号</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Fréq</translation>
    </message>
    <message>
        <source>Q值</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>直通</source>
        <translation>Byp.</translation>
    </message>
</context>
<context>
    <name>CCEquilibriumBtns</name>
    <message>
        <source>图示均衡</source>
        <translation>EQ graphique</translation>
    </message>
    <message>
        <source>参数均衡</source>
        <translation>EQ paramétrique</translation>
    </message>
    <message>
        <source>恢复均衡</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>直通均衡</source>
        <translation>Désact. EQ</translation>
    </message>
    <message>
        <source>重置均衡</source>
        <translation>Réinit. EQ</translation>
    </message>
    <message>
        <source>导入EQ</source>
        <translation>Charg. EQ</translation>
    </message>
</context>
<context>
    <name>CCFilter</name>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Fréq</translation>
    </message>
    <message>
        <source>斜率</source>
        <translation>Oct</translation>
    </message>
    <message>
        <source>巴特沃斯</source>
        <translation>Butterworth</translation>
    </message>
    <message>
        <source>贝塞尔</source>
        <translation>Bessel</translation>
    </message>
    <message>
        <source>宁克</source>
        <translation>Linkwitz-Riley</translation>
    </message>
    <message>
        <source>高通滤波</source>
        <translation>Passe-haut</translation>
    </message>
    <message>
        <source>低通滤波</source>
        <translation>Passe-bas</translation>
    </message>
</context>
<context>
    <name>HighInputPanel</name>
    <message>
        <source>输入设置</source>
        <translation>Réglage des entrées</translation>
    </message>
    <message>
        <source>导入EQ</source>
        <translation>Charg. EQ</translation>
    </message>
    <message>
        <source>重置均衡</source>
        <translation>Réinit. EQ</translation>
    </message>
    <message>
        <source>直通均衡</source>
        <translation>Désact. EQ</translation>
    </message>
    <message>
        <source>恢复均衡</source>
        <translation>Rétablir</translation>
    </message>
</context>
<context>
    <name>IbisInputChn</name>
    <message>
        <source>正相</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>反相</source>
        <translation>180°</translation>
    </message>
</context>
<context>
    <name>EqImportFile</name>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>EQ文件错误,加载失败！</source>
        <translation>Fichier EQ erroné ; échec du chargement !</translation>
    </message>
</context>
</TS>