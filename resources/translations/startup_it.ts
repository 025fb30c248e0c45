<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>CCModelButtonOK</name>
    <message>
        <source>确定</source>
        <translation>Conferma</translation>
    </message>
</context>
<context>
    <name>ModelSelectionPanel</name>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Checksum errato, aggiornamento non riuscito</translation>
    </message>
    <message>
        <source>选择机型：</source>
        <translation>Seleziona il modello:</translation>
    </message>
    <message>
        <source>加载中, 请等待 ......</source>
        <translation>Caricamento, attendere ...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>升级前，请选择正确型号的固件,否则会导致升级失败</source>
        <translation>Prima dell&apos;aggiornamento scegli il firmware del modello corretto, altrimenti l&apos;aggiornamento non riuscirà</translation>
    </message>
    <message>
        <source>升级前请确认所选固件型号正确，否则将导致升级失败!</source>
        <translation>Verifica che il firmware corrisponda al modello del dispositivo, altrimenti l&apos;aggiornamento non riuscirà!</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Checksum errato, aggiornamento non riuscito</translation>
    </message>
    <message>
        <source>无法在临时文件夹 %1 中创建锁文件：%2</source>
        <translation>Impossibile creare il file di blocco nella cartella temporanea %1: %2</translation>
    </message>
    <message>
        <source>该文件夹不存在。</source>
        <translation>La cartella non esiste.</translation>
    </message>
    <message>
        <source>该路径不是文件夹。</source>
        <translation>Il percorso non è una cartella.</translation>
    </message>
    <message>
        <source>没有在该文件夹中写入的权限。</source>
        <translation>Il programma non ha il permesso di scrivere in questa cartella.</translation>
    </message>
    <message>
        <source>系统拒绝在该文件夹中创建文件。</source>
        <translation>Il sistema rifiuta di creare un file in questa cartella.</translation>
    </message>
</context>
<context>
    <name>UpdateFirmware</name>
    <message>
        <source>升级</source>
        <translation>Aggiornamento</translation>
    </message>
    <message>
        <source>正在升级,请不要断开连接或者关闭DSP电源</source>
        <translation>Aggiornamento in corso, non scollegare né spegnere il DSP</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>升级完成!</source>
        <translation>Aggiornamento completato!</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Checksum errato, aggiornamento non riuscito</translation>
    </message>
    <message>
        <source>错误文件,升级失败</source>
        <translation>File errato, aggiornamento non riuscito</translation>
    </message>
    <message>
        <source>升级失败！错误码：%1</source>
        <translation>Aggiornamento non riuscito. Codice di errore: %1</translation>
    </message>
    <message>
        <source>升级失败！设备没有及时应答（超时）。错误码：%1</source>
        <translation>Aggiornamento non riuscito: il dispositivo non ha risposto in tempo (tempo scaduto). Codice di errore: %1</translation>
    </message>
</context>
</TS>
