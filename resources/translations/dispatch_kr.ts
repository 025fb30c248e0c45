<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>DSPCommunicator</name>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>保存失败！</source>
        <translation>저장에 실패했습니다!</translation>
    </message>
    <message>
        <source>保存失败！无法写入文件 %1：%2</source>
        <translation>저장에 실패했습니다! 파일 %1에 쓸 수 없습니다: %2</translation>
    </message>
    <message>
        <source>没有写入该文件夹的权限。</source>
        <translation>이 폴더에 쓸 권한이 없습니다.</translation>
    </message>
    <message>
        <source>该文件夹所在的磁盘是只读的。</source>
        <translation>이 폴더의 디스크는 읽기 전용입니다.</translation>
    </message>
    <message>
        <source>磁盘已满。</source>
        <translation>디스크가 가득 찼습니다.</translation>
    </message>
    <message>
        <source>该文件夹不存在。</source>
        <translation>이 폴더가 없습니다.</translation>
    </message>
    <message>
        <source>请选择其他文件夹。</source>
        <translation>다른 폴더를 선택하십시오.</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>저장되었습니다!</translation>
    </message>
    <message>
        <source>场景文件型号错误,加载失败！</source>
        <translation>프리셋 파일의 모델이 다릅니다. 불러오기에 실패했습니다!</translation>
    </message>
    <message>
        <source>场景文件中没有场景,加载失败！</source>
        <translation>프리셋 파일에 프리셋이 없습니다. 불러오기에 실패했습니다!</translation>
    </message>
    <message>
        <source>场景正在写入,请稍候！</source>
        <translation>프리셋을 아직 쓰는 중입니다. 잠시 기다려 주세요!</translation>
    </message>
    <message>
        <source>场景文件无法读取,加载失败！</source>
        <translation>프리셋 파일을 읽을 수 없습니다. 불러오기에 실패했습니다!</translation>
    </message>
    <message>
        <source>场景正在读取,请稍候！</source>
        <translation>프리셋을 아직 읽는 중입니다. 잠시 기다려 주세요!</translation>
    </message>
    <message>
        <source>预设传输超时，未完成！</source>
        <translation>프리셋 전송 시간이 초과되어 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>设备连接已断开，预设传输未完成！</source>
        <translation>장치 연결이 끊어져 프리셋 전송이 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>连接时读取设备数据超时，未完成！</source>
        <translation>연결 시 장치 설정 읽기 시간이 초과되어 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>设备连接已断开，连接时读取设备数据未完成！</source>
        <translation>장치 연결이 끊어져 연결 시 장치 설정 읽기가 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>保存场景到机器超时，未完成！</source>
        <translation>장치에 프리셋 저장 시간이 초과되어 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>设备连接已断开，保存场景到机器未完成！</source>
        <translation>장치 연결이 끊어져 장치에 프리셋 저장이 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>删除机器上的场景超时，未完成！</source>
        <translation>장치의 프리셋 삭제 시간이 초과되어 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>设备连接已断开，删除机器上的场景未完成！</source>
        <translation>장치 연결이 끊어져 장치의 프리셋 삭제가 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>场景密码修改超时，未完成！</source>
        <translation>프리셋 비밀번호 변경 시간이 초과되어 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>设备连接已断开，场景密码修改未完成！</source>
        <translation>장치 연결이 끊어져 프리셋 비밀번호 변경이 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>恢复出厂设置超时，未完成！</source>
        <translation>공장 초기화 시간이 초과되어 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>设备连接已断开，恢复出厂设置未完成！</source>
        <translation>장치 연결이 끊어져 공장 초기화가 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>设备连接已断开，固件升级未完成！</source>
        <translation>장치 연결이 끊어져 펌웨어 업데이트가 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>发送队列已满，连接时读取设备数据的请求未发出，未完成！</source>
        <translation>전송 대기열이 가득 찼습니다: 연결 후 장치 설정 읽기 요청을 보내지 못해 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>发送队列已满，保存场景到机器的请求未发出，未完成！</source>
        <translation>전송 대기열이 가득 찼습니다: 장치에 프리셋 저장 요청을 보내지 못해 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>发送队列已满，删除机器上的场景的请求未发出，未完成！</source>
        <translation>전송 대기열이 가득 찼습니다: 장치의 프리셋 삭제 요청을 보내지 못해 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>发送队列已满，场景密码修改的请求未发出，未完成！</source>
        <translation>전송 대기열이 가득 찼습니다: 프리셋 비밀번호 변경 요청을 보내지 못해 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>发送队列已满，恢复出厂设置的请求未发出，未完成！</source>
        <translation>전송 대기열이 가득 찼습니다: 공장 초기화 요청을 보내지 못해 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>发送队列已满，预设传输的请求未发出，未完成！</source>
        <translation>전송 대기열이 가득 찼습니다: 프리셋 전송 요청을 보내지 못해 완료되지 않았습니다!</translation>
    </message>
    <message>
        <source>发送队列已满，修改未发送到设备！</source>
        <translation>전송 대기열이 가득 찼습니다: 변경 사항을 장치로 보내지 못했습니다!</translation>
    </message>
    <message>
        <source>设备未应答，修改可能未生效，已读回设备中的设置！</source>
        <translation>장치가 응답하지 않았습니다. 변경 사항이 적용되지 않았을 수 있으며 장치의 설정을 다시 읽었습니다!</translation>
    </message>
    <message>
        <source>%1“%2”</source>
        <translation>%1 “%2”</translation>
    </message>
    <message>
        <source>场景 %1 只写入了一部分，请重新加载整机场景！</source>
        <translation>프리셋 %1은(는) 일부만 기록되었습니다. 모든 프리셋을 다시 불러오십시오!</translation>
    </message>
    <message>
        <source>场景 %1 未写入。</source>
        <translation>프리셋 %1은(는) 기록되지 않았습니다.</translation>
    </message>
    <message>
        <source>场景 %1 至 %2 未写入。</source>
        <translation>프리셋 %1~%2은(는) 기록되지 않았습니다.</translation>
    </message>
</context>
</TS>
