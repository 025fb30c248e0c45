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
        <source>新程序无法在此电脑上运行。当前程序已恢复，关闭此消息后将重新启动。</source>
        <translation>Das neue Programm läuft auf diesem Computer nicht. Das bisherige Programm ist wiederhergestellt und startet erneut, sobald Sie diese Meldung schließen.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上运行，当前程序也未能恢复：它保存在 %1，请从那里启动它。</source>
        <translation>Das neue Programm läuft auf diesem Computer nicht, und das bisherige Programm konnte nicht wiederhergestellt werden: Es liegt unter %1. Bitte starten Sie es von dort.</translation>
    </message>
    <message>
        <source>程序无法更新：文件夹 %1 不可写入。当前程序保持不变。</source>
        <translation>Das Programm kann nicht aktualisiert werden: In den Ordner %1 kann nicht geschrieben werden. Das laufende Programm bleibt unverändert.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 不可写入。当前程序保持不变。</source>
        <translation>Der Download kann nicht gespeichert werden: In den Ordner %1 kann nicht geschrieben werden. Das laufende Programm bleibt unverändert.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 不可写入。当前程序和设备固件保持不变。</source>
        <translation>Der Download kann nicht gespeichert werden: In den Ordner %1 kann nicht geschrieben werden. Das laufende Programm und die Firmware des Geräts bleiben unverändert.</translation>
    </message>
    <message>
        <source>程序无法更新：文件夹 %1 所在的磁盘已满。当前程序保持不变。</source>
        <translation>Das Programm kann nicht aktualisiert werden: Der Datenträger mit dem Ordner %1 ist voll. Das laufende Programm bleibt unverändert.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序保持不变。</source>
        <translation>Der Download kann nicht gespeichert werden: Der Datenträger mit dem Ordner %1 ist voll. Das laufende Programm bleibt unverändert.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序和设备固件保持不变。</source>
        <translation>Der Download kann nicht gespeichert werden: Der Datenträger mit dem Ordner %1 ist voll. Das laufende Programm und die Firmware des Geräts bleiben unverändert.</translation>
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
