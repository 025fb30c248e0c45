<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="zh_CN">
<context>
    <name>DSPCommunicator</name>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>保存失败！</source>
        <translation>Salvataggio non riuscito!</translation>
    </message>
    <message>
        <source>保存失败！无法写入文件 %1：%2</source>
        <translation>Salvataggio non riuscito! Impossibile scrivere il file %1: %2</translation>
    </message>
    <message>
        <source>没有写入该文件夹的权限。</source>
        <translation>Non si dispone dell&apos;autorizzazione a scrivere in questa cartella.</translation>
    </message>
    <message>
        <source>该文件夹所在的磁盘是只读的。</source>
        <translation>Il disco di questa cartella è di sola lettura.</translation>
    </message>
    <message>
        <source>磁盘已满。</source>
        <translation>Il disco è pieno.</translation>
    </message>
    <message>
        <source>该文件夹不存在。</source>
        <translation>Questa cartella non esiste.</translation>
    </message>
    <message>
        <source>请选择其他文件夹。</source>
        <translation>Scegliere un&apos;altra cartella.</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>Salvataggio riuscito!</translation>
    </message>
    <message>
        <source>场景文件型号错误,加载失败！</source>
        <translation>Il file del preset è per un altro modello; caricamento non riuscito!</translation>
    </message>
    <message>
        <source>场景文件中没有场景,加载失败！</source>
        <translation>Il file non contiene preset; caricamento non riuscito!</translation>
    </message>
    <message>
        <source>场景正在写入,请稍候！</source>
        <translation>I preset sono ancora in scrittura; attendere!</translation>
    </message>
    <message>
        <source>场景文件无法读取,加载失败！</source>
        <translation>Il file del preset non è leggibile; caricamento non riuscito!</translation>
    </message>
    <message>
        <source>场景正在读取,请稍候！</source>
        <translation>I preset sono ancora in lettura; attendere!</translation>
    </message>
    <message>
        <source>预设传输超时，未完成！</source>
        <translation>Tempo scaduto per il trasferimento dei preset, non completato!</translation>
    </message>
    <message>
        <source>设备连接已断开，预设传输未完成！</source>
        <translation>Il dispositivo è stato scollegato; il trasferimento dei preset non è completato!</translation>
    </message>
    <message>
        <source>连接时读取设备数据超时，未完成！</source>
        <translation>Tempo scaduto per la lettura delle impostazioni del dispositivo alla connessione, non completata!</translation>
    </message>
    <message>
        <source>设备连接已断开，连接时读取设备数据未完成！</source>
        <translation>Il dispositivo è stato scollegato; la lettura delle impostazioni del dispositivo alla connessione non è completata!</translation>
    </message>
    <message>
        <source>保存场景到机器超时，未完成！</source>
        <translation>Tempo scaduto per il salvataggio del preset sul dispositivo, non completato!</translation>
    </message>
    <message>
        <source>设备连接已断开，保存场景到机器未完成！</source>
        <translation>Il dispositivo è stato scollegato; il salvataggio del preset sul dispositivo non è completato!</translation>
    </message>
    <message>
        <source>删除机器上的场景超时，未完成！</source>
        <translation>Tempo scaduto per l'eliminazione dei preset sul dispositivo, non completata!</translation>
    </message>
    <message>
        <source>设备连接已断开，删除机器上的场景未完成！</source>
        <translation>Il dispositivo è stato scollegato; l'eliminazione dei preset sul dispositivo non è completata!</translation>
    </message>
    <message>
        <source>场景密码修改超时，未完成！</source>
        <translation>Tempo scaduto per la modifica della password del preset, non completata!</translation>
    </message>
    <message>
        <source>设备连接已断开，场景密码修改未完成！</source>
        <translation>Il dispositivo è stato scollegato; la modifica della password del preset non è completata!</translation>
    </message>
    <message>
        <source>恢复出厂设置超时，未完成！</source>
        <translation>Tempo scaduto per il ripristino di fabbrica, non completato!</translation>
    </message>
    <message>
        <source>设备连接已断开，恢复出厂设置未完成！</source>
        <translation>Il dispositivo è stato scollegato; il ripristino di fabbrica non è completato!</translation>
    </message>
    <message>
        <source>设备连接已断开，固件升级未完成！</source>
        <translation>Il dispositivo è stato scollegato; l'aggiornamento del firmware non è completato!</translation>
    </message>
    <message>
        <source>发送队列已满，连接时读取设备数据的请求未发出，未完成！</source>
        <translation>La coda di invio è piena: la richiesta di lettura delle impostazioni del dispositivo dopo la connessione non è stata inviata, non completato!</translation>
    </message>
    <message>
        <source>发送队列已满，保存场景到机器的请求未发出，未完成！</source>
        <translation>La coda di invio è piena: la richiesta di salvataggio del preset sul dispositivo non è stata inviata, non completato!</translation>
    </message>
    <message>
        <source>发送队列已满，删除机器上的场景的请求未发出，未完成！</source>
        <translation>La coda di invio è piena: la richiesta di eliminazione dei preset sul dispositivo non è stata inviata, non completato!</translation>
    </message>
    <message>
        <source>发送队列已满，场景密码修改的请求未发出，未完成！</source>
        <translation>La coda di invio è piena: la richiesta di modifica della password del preset non è stata inviata, non completato!</translation>
    </message>
    <message>
        <source>发送队列已满，恢复出厂设置的请求未发出，未完成！</source>
        <translation>La coda di invio è piena: la richiesta di ripristino delle impostazioni di fabbrica non è stata inviata, non completato!</translation>
    </message>
    <message>
        <source>发送队列已满，预设传输的请求未发出，未完成！</source>
        <translation>La coda di invio è piena: una richiesta del trasferimento dei preset non è stata inviata, non completato!</translation>
    </message>
    <message>
        <source>发送队列已满，修改未发送到设备！</source>
        <translation>La coda di invio è piena: una modifica non è stata inviata al dispositivo!</translation>
    </message>
    <message>
        <source>设备未应答，修改可能未生效，已读回设备中的设置！</source>
        <translation>Il dispositivo non ha risposto: una modifica potrebbe non essere stata applicata; le impostazioni del dispositivo sono state rilette!</translation>
    </message>
    <message>
        <source>%1“%2”</source>
        <translation>%1 «%2»</translation>
    </message>
    <message>
        <source>场景 %1 只写入了一部分，请重新加载整机场景！</source>
        <translation>Il preset %1 è stato scritto solo in parte; caricare di nuovo tutti i preset!</translation>
    </message>
    <message>
        <source>场景 %1 未写入。</source>
        <translation>Il preset %1 non è stato scritto.</translation>
    </message>
    <message>
        <source>场景 %1 至 %2 未写入。</source>
        <translation>I preset da %1 a %2 non sono stati scritti.</translation>
    </message>
</context>
</TS>
