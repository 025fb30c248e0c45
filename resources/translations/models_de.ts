<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="zh_CN">
<context>
    <name>KiteWindow</name>
    <message>
        <source>高电平</source>
        <translation>Hochpegel</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Optisch</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
</context>
<context>
    <name>ModelBassSetting</name>
    <message>
        <source>超低音设置</source>
        <translation>Subwoofer-Einstellung</translation>
    </message>
    <message>
        <source>请选择通道(最多%1个通道)</source>
        <translation>Kanäle wählen (höchstens %1)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ModelChnPanel</name>
    <message>
        <source>桥接</source>
        <translation>Brücke</translation>
    </message>
    <message>
        <source>确定要将</source>
        <translation>Sollen </translation>
    </message>
    <message>
        <source>和</source>
        <translation> und </translation>
    </message>
    <message>
        <source>设置为桥接模式?</source>
        <translation> im Brückenmodus betrieben werden?</translation>
    </message>
</context>
<context>
    <name>ModelChnStrip</name>
    <message>
        <source>联调</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>反相</source>
        <translation>Invers</translation>
    </message>
    <message>
        <source>正相</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>输入源:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>确定将</source>
        <translation>EQ- und Filtereinstellungen von </translation>
    </message>
    <message>
        <source>的EQ和滤波器设置复制给</source>
        <translation> auf </translation>
    </message>
    <message>
        <source>吗?</source>
        <translation> kopieren?</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>ModelInputVol</name>
    <message>
        <source>输入音量</source>
        <translation>Eingangspegel</translation>
    </message>
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>高1</source>
        <translation>Hoch 1</translation>
    </message>
    <message>
        <source>高2</source>
        <translation>Hoch 2</translation>
    </message>
    <message>
        <source>高3</source>
        <translation>Hoch 3</translation>
    </message>
    <message>
        <source>高4</source>
        <translation>Hoch 4</translation>
    </message>
    <message>
        <source>高5</source>
        <translation>Hoch 5</translation>
    </message>
    <message>
        <source>高6</source>
        <translation>Hoch 6</translation>
    </message>
    <message>
        <source>高7</source>
        <translation>Hoch 7</translation>
    </message>
    <message>
        <source>高8</source>
        <translation>Hoch 8</translation>
    </message>
    <message>
        <source>AUX1</source>
        <translation>AUX1</translation>
    </message>
    <message>
        <source>AUX2</source>
        <translation>AUX2</translation>
    </message>
    <message>
        <source>光左</source>
        <translation>Opt-L</translation>
    </message>
    <message>
        <source>光右</source>
        <translation>Opt-R</translation>
    </message>
    <message>
        <source>蓝左</source>
        <translation>BT-L</translation>
    </message>
    <message>
        <source>蓝右</source>
        <translation>BT-R</translation>
    </message>
    <message>
        <source>高电平:</source>
        <translation>Hochpegel:</translation>
    </message>
    <message>
        <source>Aux:</source>
        <translation>Aux:</translation>
    </message>
    <message>
        <source>光纤:</source>
        <translation>Optisch:</translation>
    </message>
    <message>
        <source>蓝牙:</source>
        <translation>BT:</translation>
    </message>
    <message>
        <source>高/低1</source>
        <translation>H/N1</translation>
    </message>
    <message>
        <source>高/低2</source>
        <translation>H/N2</translation>
    </message>
    <message>
        <source>高/低3</source>
        <translation>H/N3</translation>
    </message>
    <message>
        <source>高/低4</source>
        <translation>H/N4</translation>
    </message>
    <message>
        <source>高/低5</source>
        <translation>H/N5</translation>
    </message>
    <message>
        <source>高/低6</source>
        <translation>H/N6</translation>
    </message>
    <message>
        <source>高9</source>
        <translation>Hoch 9</translation>
    </message>
    <message>
        <source>高10</source>
        <translation>Hoch 10</translation>
    </message>
    <message>
        <source>高11</source>
        <translation>Hoch 11</translation>
    </message>
    <message>
        <source>高12</source>
        <translation>Hoch 12</translation>
    </message>
    <message>
        <source>高/低:</source>
        <translation>Hoch/Nieder:</translation>
    </message>
    <message>
        <source>高/低电平</source>
        <translation>Hoch/Nieder</translation>
    </message>
    <message>
        <source>高/低7</source>
        <translation>H/N7</translation>
    </message>
    <message>
        <source>高/低8</source>
        <translation>H/N8</translation>
    </message>
</context>
<context>
    <name>ModelWindow</name>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>程序更新失败！</source>
        <translation>Programmaktualisierung fehlgeschlagen!</translation>
    </message>
    <message>
        <source>固件文件错误，无法升级！</source>
        <translation>Fehlerhafte Firmware-Datei, Aktualisierung nicht möglich!</translation>
    </message>
    <message>
        <source>预设传输超时，未完成！</source>
        <translation>Zeitüberschreitung bei der Preset-Übertragung, nicht abgeschlossen!</translation>
    </message>
    <message>
        <source>下载失败或中断，当前程序和设备固件保持不变。</source>
        <translation>Der Download ist fehlgeschlagen oder wurde abgebrochen. Das laufende Programm und die Firmware des Geräts bleiben unverändert.</translation>
    </message>
    <message>
        <source>下载的程序无法验证，已被删除，当前程序保持不变。</source>
        <translation>Das heruntergeladene Programm konnte nicht überprüft werden und wurde gelöscht. Das laufende Programm bleibt erhalten.</translation>
    </message>
    <message>
        <source>超级密码未能验证，请检查网络后重试。</source>
        <translation>Der Wiederherstellungscode konnte nicht geprüft werden. Prüfen Sie die Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
</context>
</TS>
