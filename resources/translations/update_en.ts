<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>程序 %1 无法重新启动，请手动启动程序。</source>
        <translation>The program %1 cannot start again. Please start the program yourself.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上启动。当前程序已恢复，请重新启动程序。</source>
        <translation>The new program cannot start on this computer. The current program is back in its place: please start the program again.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上启动，当前程序也未能恢复，它保存在 %1。</source>
        <translation>The new program cannot start on this computer, and the current program could not be put back: it is kept at %1.</translation>
    </message>
</context>
<context>
    <name>UpdateFirmware</name>
    <message>
        <source>设备仍在升级模式，请勿断开连接。升级如未继续，程序下次启动时会再次提供升级。</source>
        <translation>The unit stays in its upgrade mode: keep it connected. If the upgrade does not go on, the program offers it again when it next starts.</translation>
    </message>
</context>
</TS>
