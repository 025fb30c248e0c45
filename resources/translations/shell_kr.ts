<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>CCDelectFinishBox</name>
    <message>
        <source>删除成功！</source>
        <translation>삭제되었습니다!</translation>
    </message>
</context>
<context>
    <name>CCDownLoading</name>
    <message>
        <source>加载</source>
        <translation>로딩</translation>
    </message>
    <message>
        <source>文件下载中,请不要断开连接或者关闭DSP电源</source>
        <translation>파일 다운로드 중입니다. 연결을 끊거나 DSP 전원을 끄지 마십시오</translation>
    </message>
    <message>
        <source>请等待，谢谢！</source>
        <translation>잠시 기다려 주십시오. 감사합니다!</translation>
    </message>
    <message>
        <source>下载速度：</source>
        <translation>다운로드 속도:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>CCFactoryGoingBox</name>
    <message>
        <source>恢复出厂设置进行中，请耐心等待......！</source>
        <translation>공장 초기화 중입니다. 잠시 기다려 주십시오...!</translation>
    </message>
</context>
<context>
    <name>CCMessageBox</name>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>CCNoticePopup</name>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>CCResetEq</name>
    <message>
        <source>重置均衡</source>
        <translation>EQ 초기화</translation>
    </message>
    <message>
        <source>重置所选通道的EQ</source>
        <translation>선택한 채널 초기화</translation>
    </message>
    <message>
        <source>重置所有通道的EQ</source>
        <translation>모든 채널 초기화</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>CCSaveFinishBox</name>
    <message>
        <source>恭喜，保存数据成功！</source>
        <translation>데이터가 저장되었습니다!</translation>
    </message>
</context>
<context>
    <name>CCTitleBar</name>
    <message>
        <source>未连接</source>
        <translation>연결 안 됨</translation>
    </message>
    <message>
        <source>主音源:</source>
        <translation>음원:</translation>
    </message>
    <message>
        <source>高/低电平</source>
        <translation>하이/로우 레벨</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>블루투스</translation>
    </message>
    <message>
        <source>高电平混入</source>
        <translation>하이 레벨 믹싱</translation>
    </message>
    <message>
        <source>当前</source>
        <translation>현재</translation>
    </message>
    <message>
        <source>场景管理</source>
        <translation>프리셋</translation>
    </message>
    <message>
        <source>调音 </source>
        <translation>튜닝 </translation>
    </message>
    <message>
        <source>预设 </source>
        <translation>프리셋 </translation>
    </message>
    <message>
        <source>发现新版本，点击前往更新</source>
        <translation>새 버전이 있습니다. 클릭하여 업데이트</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>设备的音源%1不在本机型的列表中</source>
        <translation>장치가 이 모델에 없는 소스 %1을(를) 사용 중입니다</translation>
    </message>
</context>
<context>
    <name>CCUpgradeSuggestionBox</name>
    <message>
        <source>请先下载对应型号的最新固件后再进行升级。固件下载地址：</source>
        <translation>업그레이드하기 전에 해당 모델의 최신 펌웨어를 먼저 다운로드하십시오. 펌웨어 다운로드 링크:</translation>
    </message>
    <message>
        <source>点击前往下载</source>
        <translation>클릭하여 다운로드</translation>
    </message>
    <message>
        <source>请先下载对应型号的最新固件后再进行升级。</source>
        <translation>업그레이드하기 전에 해당 모델의 최신 펌웨어를 먼저 다운로드하십시오.</translation>
    </message>
</context>
<context>
    <name>CCUsbLoading</name>
    <message>
        <source>加载</source>
        <translation>로딩</translation>
    </message>
    <message>
        <source>正在加载,请不要断开连接或者关闭DSP电源</source>
        <translation>로딩 중입니다. 연결을 끊거나 DSP 전원을 끄지 마십시오</translation>
    </message>
    <message>
        <source>请等待，谢谢！</source>
        <translation>잠시 기다려 주십시오. 감사합니다!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>若中止升级，下次连接设备时需手动完成固件升级。是否确认中止？</source>
        <translation>지금 중단하면 다음 연결 시 펌웨어를 수동으로 업데이트해야 합니다. 중단하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>设置无法保存到 %1（%2）。本次的更改在程序关闭后将丢失。</source>
        <translation>설정을 %1에 저장할 수 없습니다(%2). 지금 바꾼 내용은 프로그램을 닫으면 사라집니다.</translation>
    </message>
    <message>
        <source>它不是可读的设置文件</source>
        <translation>읽을 수 있는 설정 파일이 아닙니다</translation>
    </message>
    <message>
        <source>程序没有写入它的权限</source>
        <translation>프로그램에 쓰기 권한이 없습니다</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>打开文件</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>打开升级文件</source>
        <translation>업데이트 파일 열기</translation>
    </message>
</context>
</TS>