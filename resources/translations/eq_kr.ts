<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="ko">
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
        <translation>피킹</translation>
    </message>
    <message>
        <source>Low shelving</source>
        <translation>로우 셸빙</translation>
    </message>
    <message>
        <source>High shelving</source>
        <translation>하이 셸빙</translation>
    </message>
    <message>
        <source>Notch</source>
        <translation>노치</translation>
    </message>
    <message>
        <source>1' Ord.allpass</source>
        <translation>1차 올패스</translation>
    </message>
    <message>
        <source>2' Ord.allpass</source>
        <translation>2차 올패스</translation>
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
        <translation>피킹</translation>
    </message>
    <message>
        <source>Low shelving</source>
        <translation>로우 셸빙</translation>
    </message>
    <message>
        <source>High shelving</source>
        <translation>하이 셸빙</translation>
    </message>
    <message>
        <source>Notch</source>
        <translation>노치</translation>
    </message>
    <message>
        <source>1' Ord.allpass</source>
        <translation>1차 올패스</translation>
    </message>
    <message>
        <source>2' Ord.allpass</source>
        <translation>2차 올패스</translation>
    </message>
</context>
<context>
    <name>CCEqPanel</name>
    <message>
        <source>序号</source>
        <translation>번호</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>유형</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>주파수</translation>
    </message>
    <message>
        <source>Q值</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>게인</translation>
    </message>
    <message>
        <source>直通</source>
        <translation>바이패스</translation>
    </message>
</context>
<context>
    <name>CCEqPanel_input10</name>
    <message>
        <source>序号</source>
        <translation>번호</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>유형</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>주파수</translation>
    </message>
    <message>
        <source>Q值</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>게인</translation>
    </message>
    <message>
        <source>直通</source>
        <translation>우회</translation>
    </message>
</context>
<context>
    <name>CCEquilibriumBtns</name>
    <message>
        <source>图示均衡</source>
        <translation>그래픽 EQ</translation>
    </message>
    <message>
        <source>参数均衡</source>
        <translation>파라메트릭 EQ</translation>
    </message>
    <message>
        <source>恢复均衡</source>
        <translation>EQ 복원</translation>
    </message>
    <message>
        <source>直通均衡</source>
        <translation>EQ 우회</translation>
    </message>
    <message>
        <source>重置均衡</source>
        <translation>EQ 초기화</translation>
    </message>
    <message>
        <source>导入EQ</source>
        <translation>EQ 열기</translation>
    </message>
</context>
<context>
    <name>CCFilter</name>
    <message>
        <source>类型</source>
        <translation>유형</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>주파수</translation>
    </message>
    <message>
        <source>斜率</source>
        <translation>기울기</translation>
    </message>
    <message>
        <source>巴特沃斯</source>
        <translation>버터워스</translation>
    </message>
    <message>
        <source>贝塞尔</source>
        <translation>베셀</translation>
    </message>
    <message>
        <source>宁克</source>
        <translation>링크위츠-라일리</translation>
    </message>
    <message>
        <source>高通滤波</source>
        <translation>하이패스</translation>
    </message>
    <message>
        <source>低通滤波</source>
        <translation>로우패스</translation>
    </message>
</context>
<context>
    <name>HighInputPanel</name>
    <message>
        <source>输入设置</source>
        <translation>입력 설정</translation>
    </message>
    <message>
        <source>导入EQ</source>
        <translation>EQ 열기</translation>
    </message>
    <message>
        <source>重置均衡</source>
        <translation>EQ 초기화</translation>
    </message>
    <message>
        <source>直通均衡</source>
        <translation>EQ 우회</translation>
    </message>
    <message>
        <source>恢复均衡</source>
        <translation>EQ 복원</translation>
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
        <translation>알림</translation>
    </message>
    <message>
        <source>EQ文件错误,加载失败！</source>
        <translation>EQ 파일 오류. 불러오기에 실패했습니다!</translation>
    </message>
</context>
</TS>