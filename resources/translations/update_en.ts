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
        <source>新程序无法在此电脑上运行。当前程序已恢复，关闭此消息后将重新启动。</source>
        <translation>The new program does not run on this computer. The current program is back in its place and starts again when you close this message.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上运行，当前程序也未能恢复：它保存在 %1，请从那里启动它。</source>
        <translation>The new program does not run on this computer, and the current program could not be put back: it is kept at %1. Please start it from there.</translation>
    </message>
    <message>
        <source>程序无法更新：文件夹 %1 不可写入。当前程序保持不变。</source>
        <translation>The program cannot be updated: the folder %1 cannot be written. The running program is kept unchanged.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 不可写入。当前程序保持不变。</source>
        <translation>The download cannot be saved: the folder %1 cannot be written. The running program is kept unchanged.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 不可写入。当前程序和设备固件保持不变。</source>
        <translation>The download cannot be saved: the folder %1 cannot be written. The running program and the unit&apos;s firmware are kept unchanged.</translation>
    </message>
    <message>
        <source>程序无法更新：文件夹 %1 所在的磁盘已满。当前程序保持不变。</source>
        <translation>The program cannot be updated: the disk that holds the folder %1 is full. The running program is kept unchanged.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序保持不变。</source>
        <translation>The download cannot be saved: the disk that holds the folder %1 is full. The running program is kept unchanged.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序和设备固件保持不变。</source>
        <translation>The download cannot be saved: the disk that holds the folder %1 is full. The running program and the unit&apos;s firmware are kept unchanged.</translation>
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
