<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CCModelButtonOK</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ModelSelectionPanel</name>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Falsche Prüfsumme, Aktualisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>选择机型：</source>
        <translation>Gerätemodell wählen:</translation>
    </message>
    <message>
        <source>加载中, 请等待 ......</source>
        <translation>Wird geladen, bitte warten ...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>升级前，请选择正确型号的固件,否则会导致升级失败</source>
        <translation>Wählen Sie vor der Aktualisierung die Firmware des richtigen Modells, sonst schlägt die Aktualisierung fehl</translation>
    </message>
    <message>
        <source>升级前请确认所选固件型号正确，否则将导致升级失败!</source>
        <translation>Stellen Sie sicher, dass die Firmware zum Gerätemodell passt, sonst schlägt die Aktualisierung fehl!</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Falsche Prüfsumme, Aktualisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>无法在临时文件夹 %1 中创建锁文件：%2</source>
        <translation>Die Sperrdatei kann im temporären Ordner %1 nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>该文件夹不存在。</source>
        <translation>Der Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>该路径不是文件夹。</source>
        <translation>Der Pfad ist kein Ordner.</translation>
    </message>
    <message>
        <source>没有在该文件夹中写入的权限。</source>
        <translation>Das Programm darf in diesem Ordner nicht schreiben.</translation>
    </message>
    <message>
        <source>系统拒绝在该文件夹中创建文件。</source>
        <translation>Das System verweigert das Anlegen einer Datei in diesem Ordner.</translation>
    </message>
</context>
<context>
    <name>UpdateFirmware</name>
    <message>
        <source>升级</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>正在升级,请不要断开连接或者关闭DSP电源</source>
        <translation>Update läuft – Verbindung nicht trennen, DSP nicht ausschalten</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>升级完成!</source>
        <translation>Aktualisierung abgeschlossen!</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Falsche Prüfsumme, Aktualisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>错误文件,升级失败</source>
        <translation>Falsche Datei, Update fehlgeschlagen</translation>
    </message>
    <message>
        <source>升级失败！错误码：%1</source>
        <translation>Aktualisierung fehlgeschlagen. Fehlercode: %1</translation>
    </message>
    <message>
        <source>升级失败！设备没有及时应答（超时）。错误码：%1</source>
        <translation>Aktualisierung fehlgeschlagen: Das Gerät hat nicht rechtzeitig geantwortet (Zeitüberschreitung). Fehlercode: %1</translation>
    </message>
</context>
</TS>
