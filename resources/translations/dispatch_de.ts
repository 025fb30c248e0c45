<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="zh_CN">
<context>
    <name>DSPCommunicator</name>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>保存失败！</source>
        <translation>Speichern fehlgeschlagen!</translation>
    </message>
    <message>
        <source>保存失败！无法写入文件 %1：%2</source>
        <translation>Speichern fehlgeschlagen! Die Datei %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>没有写入该文件夹的权限。</source>
        <translation>Sie haben keine Berechtigung, in diesen Ordner zu schreiben.</translation>
    </message>
    <message>
        <source>该文件夹所在的磁盘是只读的。</source>
        <translation>Das Laufwerk dieses Ordners ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>磁盘已满。</source>
        <translation>Das Laufwerk ist voll.</translation>
    </message>
    <message>
        <source>该文件夹不存在。</source>
        <translation>Dieser Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>请选择其他文件夹。</source>
        <translation>Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>Erfolgreich gespeichert!</translation>
    </message>
    <message>
        <source>场景文件型号错误,加载失败！</source>
        <translation>Die Preset-Datei gehört zu einem anderen Modell; Laden fehlgeschlagen!</translation>
    </message>
    <message>
        <source>场景文件中没有场景,加载失败！</source>
        <translation>Die Preset-Datei enthält keine Presets; Laden fehlgeschlagen!</translation>
    </message>
    <message>
        <source>场景正在写入,请稍候！</source>
        <translation>Die Presets werden noch geschrieben; bitte warten!</translation>
    </message>
    <message>
        <source>场景文件无法读取,加载失败！</source>
        <translation>Die Preset-Datei ist nicht lesbar; Laden fehlgeschlagen!</translation>
    </message>
    <message>
        <source>场景正在读取,请稍候！</source>
        <translation>Die Presets werden noch gelesen; bitte warten!</translation>
    </message>
    <message>
        <source>预设传输超时，未完成！</source>
        <translation>Zeitüberschreitung bei der Preset-Übertragung, nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>设备连接已断开，预设传输未完成！</source>
        <translation>Das Gerät wurde getrennt; die Preset-Übertragung ist nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>连接时读取设备数据超时，未完成！</source>
        <translation>Zeitüberschreitung beim Lesen der Geräteeinstellungen nach dem Verbinden, nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>设备连接已断开，连接时读取设备数据未完成！</source>
        <translation>Das Gerät wurde getrennt; das Lesen der Geräteeinstellungen nach dem Verbinden ist nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>保存场景到机器超时，未完成！</source>
        <translation>Zeitüberschreitung beim Speichern des Presets auf dem Gerät, nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>设备连接已断开，保存场景到机器未完成！</source>
        <translation>Das Gerät wurde getrennt; das Speichern des Presets auf dem Gerät ist nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>删除机器上的场景超时，未完成！</source>
        <translation>Zeitüberschreitung beim Löschen der Presets auf dem Gerät, nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>设备连接已断开，删除机器上的场景未完成！</source>
        <translation>Das Gerät wurde getrennt; das Löschen der Presets auf dem Gerät ist nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>场景密码修改超时，未完成！</source>
        <translation>Zeitüberschreitung bei der Änderung des Preset-Passworts, nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>设备连接已断开，场景密码修改未完成！</source>
        <translation>Das Gerät wurde getrennt; die Änderung des Preset-Passworts ist nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>恢复出厂设置超时，未完成！</source>
        <translation>Zeitüberschreitung beim Werksreset, nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>设备连接已断开，恢复出厂设置未完成！</source>
        <translation>Das Gerät wurde getrennt; der Werksreset ist nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>设备连接已断开，固件升级未完成！</source>
        <translation>Das Gerät wurde getrennt; das Firmware-Update ist nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>发送队列已满，连接时读取设备数据的请求未发出，未完成！</source>
        <translation>Die Sendewarteschlange ist voll: Die Anfrage zum Lesen der Geräteeinstellungen nach dem Verbinden wurde nicht gesendet, nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>发送队列已满，保存场景到机器的请求未发出，未完成！</source>
        <translation>Die Sendewarteschlange ist voll: Die Anfrage zum Speichern des Presets auf dem Gerät wurde nicht gesendet, nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>发送队列已满，删除机器上的场景的请求未发出，未完成！</source>
        <translation>Die Sendewarteschlange ist voll: Die Anfrage zum Löschen der Presets auf dem Gerät wurde nicht gesendet, nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>发送队列已满，场景密码修改的请求未发出，未完成！</source>
        <translation>Die Sendewarteschlange ist voll: Die Anfrage zum Ändern des Preset-Passworts wurde nicht gesendet, nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>发送队列已满，恢复出厂设置的请求未发出，未完成！</source>
        <translation>Die Sendewarteschlange ist voll: Die Anfrage zum Zurücksetzen auf Werkseinstellungen wurde nicht gesendet, nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>发送队列已满，预设传输的请求未发出，未完成！</source>
        <translation>Die Sendewarteschlange ist voll: Eine Anfrage der Preset-Übertragung wurde nicht gesendet, nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>发送队列已满，修改未发送到设备！</source>
        <translation>Die Sendewarteschlange ist voll: Eine Änderung wurde nicht an das Gerät gesendet!</translation>
    </message>
    <message>
        <source>设备未应答，修改可能未生效，已读回设备中的设置！</source>
        <translation>Das Gerät hat nicht geantwortet: Eine Änderung wurde möglicherweise nicht übernommen; die Einstellungen des Geräts wurden zurückgelesen!</translation>
    </message>
    <message>
        <source>%1“%2”</source>
        <translation>%1 „%2“</translation>
    </message>
    <message>
        <source>场景 %1 只写入了一部分，请重新加载整机场景！</source>
        <translation>Preset %1 wurde nur teilweise geschrieben; laden Sie alle Presets erneut!</translation>
    </message>
    <message>
        <source>场景 %1 未写入。</source>
        <translation>Preset %1 wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>场景 %1 至 %2 未写入。</source>
        <translation>Die Presets %1 bis %2 wurden nicht geschrieben.</translation>
    </message>
</context>
</TS>
