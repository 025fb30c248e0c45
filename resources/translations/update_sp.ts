<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>QObject</name>
    <message>
        <source>程序 %1 无法重新启动，请手动启动程序。</source>
        <translation>El programa %1 no puede reiniciarse. Inicie el programa usted mismo.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上运行。当前程序已恢复，关闭此消息后将重新启动。</source>
        <translation>El nuevo programa no funciona en este ordenador. Se ha restablecido el programa actual, que se iniciará de nuevo al cerrar este mensaje.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上运行，当前程序也未能恢复：它保存在 %1，请从那里启动它。</source>
        <translation>El nuevo programa no funciona en este ordenador y no se pudo restablecer el programa actual: se encuentra en %1. Inícielo desde allí.</translation>
    </message>
    <message>
        <source>程序无法更新：文件夹 %1 不可写入。当前程序保持不变。</source>
        <translation>No se puede actualizar el programa: no se puede escribir en la carpeta %1. El programa en uso no se modifica.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 不可写入。当前程序保持不变。</source>
        <translation>No se puede guardar la descarga: no se puede escribir en la carpeta %1. El programa en uso no se modifica.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 不可写入。当前程序和设备固件保持不变。</source>
        <translation>No se puede guardar la descarga: no se puede escribir en la carpeta %1. El programa en uso y el firmware del equipo no se modifican.</translation>
    </message>
    <message>
        <source>程序无法更新：文件夹 %1 所在的磁盘已满。当前程序保持不变。</source>
        <translation>No se puede actualizar el programa: el disco de la carpeta %1 está lleno. El programa en uso no se modifica.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序保持不变。</source>
        <translation>No se puede guardar la descarga: el disco de la carpeta %1 está lleno. El programa en uso no se modifica.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序和设备固件保持不变。</source>
        <translation>No se puede guardar la descarga: el disco de la carpeta %1 está lleno. El programa en uso y el firmware del equipo no se modifican.</translation>
    </message>
</context>
<context>
    <name>UpdateFirmware</name>
    <message>
        <source>设备仍在升级模式，请勿断开连接。升级如未继续，程序下次启动时会再次提供升级。</source>
        <translation>El equipo sigue en modo de actualización: manténgalo conectado. Si la actualización no continúa, el programa la ofrecerá de nuevo la próxima vez que se inicie.</translation>
    </message>
</context>
</TS>
