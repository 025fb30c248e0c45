<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="zh_CN">
<context>
    <name>CCDelectFinishBox</name>
    <message>
        <source>删除成功！</source>
        <translation>Eliminato con successo!</translation>
    </message>
</context>
<context>
    <name>CCDownLoading</name>
    <message>
        <source>加载</source>
        <translation>Caricamento</translation>
    </message>
    <message>
        <source>文件下载中,请不要断开连接或者关闭DSP电源</source>
        <translation>Download del file in corso, non scollegare né spegnere il DSP</translation>
    </message>
    <message>
        <source>请等待，谢谢！</source>
        <translation>Attendere, grazie!</translation>
    </message>
    <message>
        <source>下载速度：</source>
        <translation>Velocità di download:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>CCFactoryGoingBox</name>
    <message>
        <source>恢复出厂设置进行中，请耐心等待......！</source>
        <translation>Ripristino delle impostazioni di fabbrica, attendere...!</translation>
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
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>CCNoticePopup</name>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>CCResetEq</name>
    <message>
        <source>重置均衡</source>
        <translation>Ripristina EQ</translation>
    </message>
    <message>
        <source>重置所选通道的EQ</source>
        <translation>Ripristina i canali selezionati</translation>
    </message>
    <message>
        <source>重置所有通道的EQ</source>
        <translation>Ripristina tutti i canali</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>CCSaveFinishBox</name>
    <message>
        <source>恭喜，保存数据成功！</source>
        <translation>Dati salvati correttamente!</translation>
    </message>
</context>
<context>
    <name>CCTitleBar</name>
    <message>
        <source>未连接</source>
        <translation>Disconnesso</translation>
    </message>
    <message>
        <source>主音源:</source>
        <translation>Fonte:</translation>
    </message>
    <message>
        <source>高/低电平</source>
        <translation>Liv. H/L</translation>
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
        <translation>Mix alto livello</translation>
    </message>
    <message>
        <source>当前</source>
        <translation>Attuale</translation>
    </message>
    <message>
        <source>场景管理</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>调音 </source>
        <translation>Taratura </translation>
    </message>
    <message>
        <source>预设 </source>
        <translation>Preset </translation>
    </message>
    <message>
        <source>发现新版本，点击前往更新</source>
        <translation>Nuova versione disponibile, fai clic per aggiornare</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connesso</translation>
    </message>
    <message>
        <source>设备的音源%1不在本机型的列表中</source>
        <translation>L'unità usa la sorgente %1, che questo modello non elenca</translation>
    </message>
</context>
<context>
    <name>CCUpgradeSuggestionBox</name>
    <message>
        <source>请先下载对应型号的最新固件后再进行升级。固件下载地址：</source>
        <translation>Prima dell'aggiornamento scarica il firmware più recente per il modello corrispondente. Link per il download:</translation>
    </message>
    <message>
        <source>点击前往下载</source>
        <translation>Fai clic per scaricare</translation>
    </message>
    <message>
        <source>请先下载对应型号的最新固件后再进行升级。</source>
        <translation>Prima dell'aggiornamento scarica il firmware più recente per il modello corrispondente.</translation>
    </message>
</context>
<context>
    <name>CCUsbLoading</name>
    <message>
        <source>加载</source>
        <translation>Caricamento</translation>
    </message>
    <message>
        <source>正在加载,请不要断开连接或者关闭DSP电源</source>
        <translation>Caricamento in corso, non scollegare né spegnere il DSP</translation>
    </message>
    <message>
        <source>请等待，谢谢！</source>
        <translation>Attendere, grazie!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>若中止升级，下次连接设备时需手动完成固件升级。是否确认中止？</source>
        <translation>Se interrompi ora, al prossimo collegamento il firmware dovrà essere aggiornato manualmente. Vuoi interrompere?</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>设置无法保存到 %1（%2）。本次的更改在程序关闭后将丢失。</source>
        <translation>Impossibile salvare le impostazioni in %1 (%2). Le modifiche andranno perse alla chiusura del programma.</translation>
    </message>
    <message>
        <source>它不是可读的设置文件</source>
        <translation>non è un file di impostazioni leggibile</translation>
    </message>
    <message>
        <source>程序没有写入它的权限</source>
        <translation>il programma non ha il permesso di scriverci</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>打开文件</source>
        <translation>Apri file</translation>
    </message>
    <message>
        <source>打开升级文件</source>
        <translation>Apri file di aggiornamento</translation>
    </message>
</context>
</TS>