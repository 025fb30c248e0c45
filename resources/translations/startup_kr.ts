<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>CCModelButtonOK</name>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>ModelSelectionPanel</name>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>체크섬 오류, 업그레이드 실패</translation>
    </message>
    <message>
        <source>选择机型：</source>
        <translation>장치 모델 선택:</translation>
    </message>
    <message>
        <source>加载中, 请等待 ......</source>
        <translation>불러오는 중, 잠시 기다려 주세요 ...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>升级前，请选择正确型号的固件,否则会导致升级失败</source>
        <translation>업그레이드하기 전에 올바른 모델의 펌웨어를 선택하세요. 그렇지 않으면 업그레이드에 실패합니다</translation>
    </message>
    <message>
        <source>升级前请确认所选固件型号正确，否则将导致升级失败!</source>
        <translation>펌웨어가 장치 모델과 맞는지 확인하세요. 그렇지 않으면 업그레이드에 실패합니다!</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>체크섬 오류, 업그레이드 실패</translation>
    </message>
    <message>
        <source>无法在临时文件夹 %1 中创建锁文件：%2</source>
        <translation>임시 폴더 %1에 잠금 파일을 만들 수 없습니다: %2</translation>
    </message>
    <message>
        <source>该文件夹不存在。</source>
        <translation>폴더가 없습니다.</translation>
    </message>
    <message>
        <source>该路径不是文件夹。</source>
        <translation>경로가 폴더가 아닙니다.</translation>
    </message>
    <message>
        <source>没有在该文件夹中写入的权限。</source>
        <translation>프로그램에 이 폴더에 쓸 권한이 없습니다.</translation>
    </message>
    <message>
        <source>系统拒绝在该文件夹中创建文件。</source>
        <translation>시스템이 이 폴더에 파일을 만드는 것을 거부했습니다.</translation>
    </message>
</context>
<context>
    <name>UpdateFirmware</name>
    <message>
        <source>升级</source>
        <translation>업그레이드</translation>
    </message>
    <message>
        <source>正在升级,请不要断开连接或者关闭DSP电源</source>
        <translation>업그레이드 중입니다. 연결을 끊거나 DSP 전원을 끄지 마세요</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>升级完成!</source>
        <translation>업그레이드 완료!</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>체크섬 오류, 업그레이드 실패</translation>
    </message>
    <message>
        <source>错误文件,升级失败</source>
        <translation>잘못된 파일, 업그레이드 실패</translation>
    </message>
    <message>
        <source>升级失败！错误码：%1</source>
        <translation>업그레이드 실패. 오류 코드: %1</translation>
    </message>
    <message>
        <source>升级失败！设备没有及时应答（超时）。错误码：%1</source>
        <translation>업그레이드 실패: 장치가 제시간에 응답하지 않았습니다(시간 초과). 오류 코드: %1</translation>
    </message>
</context>
</TS>