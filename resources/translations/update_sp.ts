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
        <source>新程序无法在此电脑上启动。当前程序已恢复，请重新启动程序。</source>
        <translation>El nuevo programa no puede iniciarse en este ordenador. Se ha restablecido el programa actual: vuelva a iniciar el programa.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上启动，当前程序也未能恢复，它保存在 %1。</source>
        <translation>El nuevo programa no puede iniciarse en este ordenador y no se pudo restablecer el programa actual: se encuentra en %1.</translation>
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
