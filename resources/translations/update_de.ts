<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <source>程序 %1 无法重新启动，请手动启动程序。</source>
        <translation>Das Programm %1 kann nicht erneut starten. Bitte starten Sie das Programm selbst.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上启动。当前程序已恢复，请重新启动程序。</source>
        <translation>Das neue Programm kann auf diesem Computer nicht starten. Das bisherige Programm ist wiederhergestellt: Bitte starten Sie das Programm erneut.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上启动，当前程序也未能恢复，它保存在 %1。</source>
        <translation>Das neue Programm kann auf diesem Computer nicht starten, und das bisherige Programm konnte nicht wiederhergestellt werden: Es liegt unter %1.</translation>
    </message>
</context>
<context>
    <name>UpdateFirmware</name>
    <message>
        <source>设备仍在升级模式，请勿断开连接。升级如未继续，程序下次启动时会再次提供升级。</source>
        <translation>Das Gerät bleibt im Aktualisierungsmodus: Lassen Sie es verbunden. Geht die Aktualisierung nicht weiter, bietet das Programm sie beim nächsten Start erneut an.</translation>
    </message>
</context>
</TS>
