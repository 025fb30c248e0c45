<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="es">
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
        <translation>Pico</translation>
    </message>
    <message>
        <source>Low shelving</source>
        <translation>Estante de graves</translation>
    </message>
    <message>
        <source>High shelving</source>
        <translation>Estante de agudos</translation>
    </message>
    <message>
        <source>Notch</source>
        <translation>Rechazo de banda</translation>
    </message>
    <message>
        <source>1' Ord.allpass</source>
        <translation>Pasatodo 1er orden</translation>
    </message>
    <message>
        <source>2' Ord.allpass</source>
        <translation>Pasatodo 2º orden</translation>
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
        <translation>Pico</translation>
    </message>
    <message>
        <source>Low shelving</source>
        <translation>Estante de graves</translation>
    </message>
    <message>
        <source>High shelving</source>
        <translation>Estante de agudos</translation>
    </message>
    <message>
        <source>Notch</source>
        <translation>Rechazo de banda</translation>
    </message>
    <message>
        <source>1' Ord.allpass</source>
        <translation>Pasatodo 1er orden</translation>
    </message>
    <message>
        <source>2' Ord.allpass</source>
        <translation>Pasatodo 2º orden</translation>
    </message>
</context>
<context>
    <name>CCEqPanel</name>
    <message>
        <source>序号</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Frec</translation>
    </message>
    <message>
        <source>Q值</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Gan.</translation>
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
        <translation>N.º</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Frec</translation>
    </message>
    <message>
        <source>Q值</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Gan.</translation>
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
        <translation>EQ gráfico</translation>
    </message>
    <message>
        <source>参数均衡</source>
        <translation>EQ paramétrico</translation>
    </message>
    <message>
        <source>恢复均衡</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>直通均衡</source>
        <translation>Omitir EQ</translation>
    </message>
    <message>
        <source>重置均衡</source>
        <translation>Restab. EQ</translation>
    </message>
    <message>
        <source>导入EQ</source>
        <translation>Cargar EQ</translation>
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
        <translation>Frec</translation>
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
        <translation>Paso alto</translation>
    </message>
    <message>
        <source>低通滤波</source>
        <translation>Paso bajo</translation>
    </message>
</context>
<context>
    <name>HighInputPanel</name>
    <message>
        <source>输入设置</source>
        <translation>Ajuste de entradas</translation>
    </message>
    <message>
        <source>导入EQ</source>
        <translation>Cargar EQ</translation>
    </message>
    <message>
        <source>重置均衡</source>
        <translation>Restab. EQ</translation>
    </message>
    <message>
        <source>直通均衡</source>
        <translation>Omitir EQ</translation>
    </message>
    <message>
        <source>恢复均衡</source>
        <translation>Restaurar</translation>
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
        <translation>Aviso</translation>
    </message>
    <message>
        <source>EQ文件错误,加载失败！</source>
        <translation>Archivo EQ erróneo; ¡error al cargar!</translation>
    </message>
</context>
</TS>