<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="zh_CN">
<context>
    <name>CCAbout</name>
    <message>
        <source>关于</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>（已最新版本）</source>
        <translation> (aktuell)</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Softwareversion:</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>Firmwareversion:</translation>
    </message>
    <message>
        <source>设备序列号：</source>
        <translation>Seriennummer:</translation>
    </message>
</context>
<context>
    <name>CCDeleteScene</name>
    <message>
        <source>删除机器单个场景</source>
        <translation>Presets auf dem Gerät löschen</translation>
    </message>
    <message>
        <source>全部选择</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>请勾选!</source>
        <translation>Bitte ein Preset ankreuzen!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>您确定要删除选中的场景？</source>
        <translation>Die ausgewählten Presets löschen?</translation>
    </message>
</context>
<context>
    <name>CCIbisConfig</name>
    <message>
        <source>设置</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>高电平混入音量:</source>
        <translation>Hochpegel-Mischlautstärke:</translation>
    </message>
    <message>
        <source>高电平噪声门阈值:</source>
        <translation>Hochpegel-Rauschsperre:</translation>
    </message>
    <message>
        <source>AUX噪声门阈值:</source>
        <translation>AUX-Rauschsperre:</translation>
    </message>
    <message>
        <source>光纤噪声门阈值:</source>
        <translation>Optische Rauschsperre:</translation>
    </message>
    <message>
        <source>语言(Language):</source>
        <translation>Sprache (Language):</translation>
    </message>
    <message>
        <source>自动静音:</source>
        <translation>Automatisch stumm:</translation>
    </message>
    <message>
        <source>节能模式(30-600S):</source>
        <translation>Energiesparen (30-600 s):</translation>
    </message>
    <message>
        <source>自动更新:</source>
        <translation>Automatisch aktualisieren:</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Werksreset</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>0dB</source>
        <translation>0dB</translation>
    </message>
    <message>
        <source>-60dB</source>
        <translation>-60dB</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>该操作将引起设备重启并恢复到出厂时的状态</source>
        <translation>Das Gerät startet neu und erhält seine Werkseinstellungen zurück</translation>
    </message>
    <message>
        <source>设备未连接，无法恢复出厂设置！</source>
        <translation>Kein Gerät verbunden: die Werkseinstellungen können nicht geladen werden!</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>错误型号,升级失败</source>
        <translation>Falsches Modell, Update fehlgeschlagen</translation>
    </message>
    <message>
        <source>错误文件,升级失败</source>
        <translation>Falsche Datei, Update fehlgeschlagen</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Falsche Prüfsumme, Update fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>CCLoaderSingleSceneOnMachine</name>
    <message>
        <source>加载机器单个场景</source>
        <translation>Preset vom Gerät laden</translation>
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
    <name>CCPopScene</name>
    <message>
        <source>场景管理</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source> 加载机器上的单个场景</source>
        <translation> Preset vom Gerät laden</translation>
    </message>
    <message>
        <source> 保存单个场景到机器</source>
        <translation> Preset auf dem Gerät speichern</translation>
    </message>
    <message>
        <source> 删除机器上的单个场景</source>
        <translation> Presets auf dem Gerät löschen</translation>
    </message>
    <message>
        <source> 加载电脑上的单个场景</source>
        <translation> Preset vom PC laden</translation>
    </message>
    <message>
        <source> 保存单个场景到电脑</source>
        <translation> Preset auf dem PC speichern</translation>
    </message>
    <message>
        <source> 加载电脑的整机场景</source>
        <translation> Alle Presets vom PC laden</translation>
    </message>
    <message>
        <source> 保存整机场景到电脑</source>
        <translation> Alle Presets auf dem PC speichern</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>场景名为空, 保存失败！</source>
        <translation>Der Preset-Name ist leer, Speichern fehlgeschlagen!</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>CCPwdDoubleInputBox</name>
    <message>
        <source>密码输入</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>请再次输入密码</source>
        <translation>Passwort wiederholen</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>6 Ziffern eingeben</translation>
    </message>
    <message>
        <source>请再输入一遍确认</source>
        <translation>Zur Bestätigung wiederholen</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>密码提示</source>
        <translation>Passwort-Hinweis</translation>
    </message>
    <message>
        <source>密码输入必须是6位！</source>
        <translation>Das Passwort muss 6 Ziffern haben!</translation>
    </message>
    <message>
        <source>俩次输入不一致，请重新输入！</source>
        <translation>Die Eingaben stimmen nicht überein, bitte erneut eingeben!</translation>
    </message>
</context>
<context>
    <name>CCPwdForgetInputBox</name>
    <message>
        <source>忘记密码</source>
        <translation>Passwort vergessen</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>6 Ziffern eingeben</translation>
    </message>
    <message>
        <source>重置密码</source>
        <translation>Passwort zurücksetzen</translation>
    </message>
    <message>
        <source>解锁并删除原密码</source>
        <translation>Passwort entfernen</translation>
    </message>
    <message>
        <source>请将电脑连接网络，联系当地总代理获取超级密码！</source>
        <translation>Verbinden Sie den PC mit dem Internet und fragen Sie Ihren Händler nach einem Wiederherstellungscode!</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Falsches Passwort</translation>
    </message>
    <message>
        <source>未设置更新服务，无法验证超级密码。</source>
        <translation>Kein Aktualisierungsdienst eingerichtet: Der Wiederherstellungscode kann nicht geprüft werden.</translation>
    </message>
    <message>
        <source>请输入超级密码</source>
        <translation>Wiederherstellungscode eingeben</translation>
    </message>
    <message>
        <source>更新服务地址不可用（须为 https），无法验证超级密码。</source>
        <translation>Dienstadresse unbrauchbar (https nötig): Der Wiederherstellungscode kann nicht geprüft werden.</translation>
    </message>
    <message>
        <source>正在验证超级密码，请稍候……</source>
        <translation>Der Wiederherstellungscode wird geprüft, bitte warten …</translation>
    </message>
</context>
<context>
    <name>CCPwdUnlockInputBox</name>
    <message>
        <source>解锁场景</source>
        <translation>Preset entsperren</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>6 Ziffern eingeben</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>无密码切换</source>
        <translation>Ohne Passwort wechseln</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Passwort vergessen</translation>
    </message>
    <message>
        <source>密码提示</source>
        <translation>Passwort-Hinweis</translation>
    </message>
    <message>
        <source>切换其他场景</source>
        <translation>Anderes Preset wählen</translation>
    </message>
    <message>
        <source>密码错误，请重新输入！</source>
        <translation>Falsches Passwort, bitte erneut versuchen!</translation>
    </message>
    <message>
        <source>密码必须是6位数字！</source>
        <translation>Das Passwort muss aus 6 Ziffern bestehen!</translation>
    </message>
</context>
<context>
    <name>CCSaveSingleSceneToMachine</name>
    <message>
        <source>保存单个场景到机器</source>
        <translation>Preset auf dem Gerät speichern</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>固件版本太低，密码功能不可用，请升级到最新固件版本！</source>
        <translation>Die Firmware ist zu alt für Passwörter, bitte auf die neueste Firmware aktualisieren!</translation>
    </message>
    <message>
        <source>请先保存此场景后再设置密码</source>
        <translation>Speichern Sie das Preset zuerst, dann das Passwort</translation>
    </message>
    <message>
        <source>密码错误！</source>
        <translation>Falsches Passwort!</translation>
    </message>
    <message>
        <source>场景名为空</source>
        <translation>Der Preset-Name ist leer</translation>
    </message>
</context>
<context>
    <name>CCSceneDialogBase</name>
    <message>
        <source>预设 %1</source>
        <translation>Preset %1</translation>
    </message>
</context>
<context>
    <name>CCWindowMask</name>
    <message>
        <source>此场景已加密，无法进行调音</source>
        <translation>Dieses Preset ist gesperrt, Einstellen nicht möglich</translation>
    </message>
    <message>
        <source>点击解锁</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>HalfWrittenPresets</name>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>上次加载整机场景未完成，机器上的场景 %1 只写入了一部分，请重新加载整机场景或保存场景到机器！</source>
        <translation>Das letzte Laden aller Presets wurde nicht abgeschlossen; diese Presets auf dem Gerät sind nur teilweise geschrieben: %1. Laden Sie alle Presets erneut oder speichern Sie ein Preset auf dem Gerät!</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>UpgradeDetailPanel</name>
    <message>
        <source>固件升级前，请将场景文件保存到电脑</source>
        <translation>Vor dem Firmware-Update die Presets auf dem PC sichern</translation>
    </message>
    <message>
        <source>更新所有</source>
        <translation>Alle aktualisieren</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Jetzt aktualisieren</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>软件</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>固件</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>可更新版本：</source>
        <translation>Verfügbare Version:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
