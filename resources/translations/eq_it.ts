<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="it">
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
        <translation>Picco</translation>
    </message>
    <message>
        <source>Low shelving</source>
        <translation>Shelving basso</translation>
    </message>
    <message>
        <source>High shelving</source>
        <translation>Shelving alto</translation>
    </message>
    <message>
        <source>Notch</source>
        <translation>Notch</translation>
    </message>
    <message>
        <source>1' Ord.allpass</source>
        <translation>Passa-tutto 1° ord.</translation>
    </message>
    <message>
        <source>2' Ord.allpass</source>
        <translation>Passa-tutto 2° ord.</translation>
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
        <translation>Picco</translation>
    </message>
    <message>
        <source>Low shelving</source>
        <translation>Shelving basso</translation>
    </message>
    <message>
        <source>High shelving</source>
        <translation>Shelving alto</translation>
    </message>
    <message>
        <source>Notch</source>
        <translation>Notch</translation>
    </message>
    <message>
        <source>1' Ord.allpass</source>
        <translation>Passa-tutto 1° ord.</translation>
    </message>
    <message>
        <source>2' Ord.allpass</source>
        <translation>Passa-tutto 2° ord.</translation>
    </message>
</context>
<context>
    <name>CCEqPanel</name>
    <message>
        <source>序号</source>
        <translation>N.</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Freq</translation>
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
        <translation>N.</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Freq</translation>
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
        <translation>EQ grafico</translation>
    </message>
    <message>
        <source>参数均衡</source>
        <translation>EQ parametrico</translation>
    </message>
    <message>
        <source>恢复均衡</source>
        <translation>Riattiva</translation>
    </message>
    <message>
        <source>直通均衡</source>
        <translation>Bypass EQ</translation>
    </message>
    <message>
        <source>重置均衡</source>
        <translation>Reset EQ</translation>
    </message>
    <message>
        <source>导入EQ</source>
        <translation>Carica EQ</translation>
    </message>
</context>
<context>
    <name>CCFilter</name>
    <message>
        <source>类型</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Freq</translation>
    </message>
    <message>
        <source>斜率</source>
        <translation>Pendenza</translation>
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
        <translation>Passa-alto</translation>
    </message>
    <message>
        <source>低通滤波</source>
        <translation>Passa-basso</translation>
    </message>
</context>
<context>
    <name>HighInputPanel</name>
    <message>
        <source>输入设置</source>
        <translation>Regolazione ingressi</translation>
    </message>
    <message>
        <source>导入EQ</source>
        <translation>Carica EQ</translation>
    </message>
    <message>
        <source>重置均衡</source>
        <translation>Reset EQ</translation>
    </message>
    <message>
        <source>直通均衡</source>
        <translation>Bypass EQ</translation>
    </message>
    <message>
        <source>恢复均衡</source>
        <translation>Riattiva</translation>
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
        <translation>Avviso</translation>
    </message>
    <message>
        <source>EQ文件错误,加载失败！</source>
        <translation>File EQ non valido; caricamento non riuscito!</translation>
    </message>
</context>
</TS>