<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="zh_CN">
<context>
    <name>CCDelectFinishBox</name>
    <message>
        <source>删除成功！</source>
        <translation>Erfolgreich gelöscht!</translation>
    </message>
</context>
<context>
    <name>CCDownLoading</name>
    <message>
        <source>加载</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>文件下载中,请不要断开连接或者关闭DSP电源</source>
        <translation>Datei wird heruntergeladen, bitte die Verbindung nicht trennen und den DSP nicht ausschalten</translation>
    </message>
    <message>
        <source>请等待，谢谢！</source>
        <translation>Bitte warten, danke!</translation>
    </message>
    <message>
        <source>下载速度：</source>
        <translation>Download-Geschwindigkeit:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CCFactoryGoingBox</name>
    <message>
        <source>恢复出厂设置进行中，请耐心等待......！</source>
        <translation>Werkseinstellungen werden wiederhergestellt, bitte warten...!</translation>
    </message>
</context>
<context>
    <name>CCMessageBox</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CCNoticePopup</name>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CCResetEq</name>
    <message>
        <source>重置均衡</source>
        <translation>EQ-Reset</translation>
    </message>
    <message>
        <source>重置所选通道的EQ</source>
        <translation>Ausgewählte Kanäle zurücksetzen</translation>
    </message>
    <message>
        <source>重置所有通道的EQ</source>
        <translation>Alle Kanäle zurücksetzen</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CCSaveFinishBox</name>
    <message>
        <source>恭喜，保存数据成功！</source>
        <translation>Die Daten wurden erfolgreich gespeichert!</translation>
    </message>
</context>
<context>
    <name>CCTitleBar</name>
    <message>
        <source>未连接</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>主音源:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>高/低电平</source>
        <translation>Hoch/Nieder</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>高电平混入</source>
        <translation>High-Level-Mix</translation>
    </message>
    <message>
        <source>当前</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>场景管理</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>调音 </source>
        <translation>Tuning </translation>
    </message>
    <message>
        <source>预设 </source>
        <translation>Preset </translation>
    </message>
    <message>
        <source>发现新版本，点击前往更新</source>
        <translation>Neue Version verfügbar, zum Aktualisieren klicken</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>设备的音源%1不在本机型的列表中</source>
        <translation>Das Gerät nutzt die Quelle %1, die dieses Modell nicht führt</translation>
    </message>
</context>
<context>
    <name>CCUpgradeSuggestionBox</name>
    <message>
        <source>请先下载对应型号的最新固件后再进行升级。固件下载地址：</source>
        <translation>Bitte laden Sie vor dem Update die neueste Firmware für das passende Modell herunter. Firmware-Download:</translation>
    </message>
    <message>
        <source>点击前往下载</source>
        <translation>Zum Herunterladen klicken</translation>
    </message>
    <message>
        <source>请先下载对应型号的最新固件后再进行升级。</source>
        <translation>Bitte laden Sie vor dem Update die neueste Firmware für das passende Modell herunter.</translation>
    </message>
</context>
<context>
    <name>CCUsbLoading</name>
    <message>
        <source>加载</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>正在加载,请不要断开连接或者关闭DSP电源</source>
        <translation>Wird geladen – Verbindung nicht trennen, DSP nicht ausschalten</translation>
    </message>
    <message>
        <source>请等待，谢谢！</source>
        <translation>Bitte warten, danke!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>若中止升级，下次连接设备时需手动完成固件升级。是否确认中止？</source>
        <translation>Wenn Sie jetzt abbrechen, muss die Firmware beim nächsten Verbinden von Hand aktualisiert werden. Wirklich abbrechen?</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>设置无法保存到 %1（%2）。本次的更改在程序关闭后将丢失。</source>
        <translation>Die Einstellungen können nicht in %1 gespeichert werden (%2). Änderungen gehen beim Schließen des Programms verloren.</translation>
    </message>
    <message>
        <source>它不是可读的设置文件</source>
        <translation>sie ist keine lesbare Einstellungsdatei</translation>
    </message>
    <message>
        <source>程序没有写入它的权限</source>
        <translation>das Programm darf nicht in sie schreiben</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>打开文件</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>打开升级文件</source>
        <translation>Update-Datei öffnen</translation>
    </message>
</context>
</TS>