<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>QObject</name>
    <message>
        <source>程序 %1 无法重新启动，请手动启动程序。</source>
        <translation>프로그램 %1을(를) 다시 시작할 수 없습니다. 프로그램을 직접 시작하십시오.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上运行。当前程序已恢复，关闭此消息后将重新启动。</source>
        <translation>새 프로그램이 이 컴퓨터에서 실행되지 않습니다. 현재 프로그램을 복원했으며, 이 메시지를 닫으면 다시 시작됩니다.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上运行，当前程序也未能恢复：它保存在 %1，请从那里启动它。</source>
        <translation>새 프로그램이 이 컴퓨터에서 실행되지 않고 현재 프로그램도 복원하지 못했습니다. 현재 프로그램은 %1에 있습니다. 그곳에서 시작하십시오.</translation>
    </message>
    <message>
        <source>程序无法更新：文件夹 %1 不可写入。当前程序保持不变。</source>
        <translation>프로그램을 업데이트할 수 없습니다. %1 폴더에 쓸 수 없습니다. 실행 중인 프로그램은 그대로 유지됩니다.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 不可写入。当前程序保持不变。</source>
        <translation>다운로드한 파일을 저장할 수 없습니다. %1 폴더에 쓸 수 없습니다. 실행 중인 프로그램은 그대로 유지됩니다.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 不可写入。当前程序和设备固件保持不变。</source>
        <translation>다운로드한 파일을 저장할 수 없습니다. %1 폴더에 쓸 수 없습니다. 실행 중인 프로그램과 장치 펌웨어는 그대로 유지됩니다.</translation>
    </message>
    <message>
        <source>程序无法更新：文件夹 %1 所在的磁盘已满。当前程序保持不变。</source>
        <translation>프로그램을 업데이트할 수 없습니다. %1 폴더가 있는 디스크가 가득 찼습니다. 실행 중인 프로그램은 그대로 유지됩니다.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序保持不变。</source>
        <translation>다운로드한 파일을 저장할 수 없습니다. %1 폴더가 있는 디스크가 가득 찼습니다. 실행 중인 프로그램은 그대로 유지됩니다.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序和设备固件保持不变。</source>
        <translation>다운로드한 파일을 저장할 수 없습니다. %1 폴더가 있는 디스크가 가득 찼습니다. 실행 중인 프로그램과 장치 펌웨어는 그대로 유지됩니다.</translation>
    </message>
</context>
<context>
    <name>UpdateFirmware</name>
    <message>
        <source>设备仍在升级模式，请勿断开连接。升级如未继续，程序下次启动时会再次提供升级。</source>
        <translation>장치가 업그레이드 모드에 있습니다. 연결을 유지하십시오. 업그레이드가 계속되지 않으면 프로그램을 다음에 시작할 때 다시 제공합니다.</translation>
    </message>
</context>
</TS>
