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
        <source>新程序无法在此电脑上启动。当前程序已恢复，请重新启动程序。</source>
        <translation>새 프로그램을 이 컴퓨터에서 시작할 수 없습니다. 현재 프로그램을 복원했습니다. 프로그램을 다시 시작하십시오.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上启动，当前程序也未能恢复，它保存在 %1。</source>
        <translation>새 프로그램을 이 컴퓨터에서 시작할 수 없고 현재 프로그램도 복원하지 못했습니다. 현재 프로그램은 %1에 있습니다.</translation>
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
