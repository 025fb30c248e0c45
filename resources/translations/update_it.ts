<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>QObject</name>
    <message>
        <source>程序 %1 无法重新启动，请手动启动程序。</source>
        <translation>Il programma %1 non può riavviarsi. Avviare il programma manualmente.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上运行。当前程序已恢复，关闭此消息后将重新启动。</source>
        <translation>Il nuovo programma non funziona su questo computer. Il programma attuale è stato ripristinato e si riavvia alla chiusura di questo messaggio.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上运行，当前程序也未能恢复：它保存在 %1，请从那里启动它。</source>
        <translation>Il nuovo programma non funziona su questo computer e il programma attuale non è stato ripristinato: si trova in %1. Avviarlo da lì.</translation>
    </message>
    <message>
        <source>程序无法更新：文件夹 %1 不可写入。当前程序保持不变。</source>
        <translation>Impossibile aggiornare il programma: non si può scrivere nella cartella %1. Il programma in uso resta invariato.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 不可写入。当前程序保持不变。</source>
        <translation>Impossibile salvare il download: non si può scrivere nella cartella %1. Il programma in uso resta invariato.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 不可写入。当前程序和设备固件保持不变。</source>
        <translation>Impossibile salvare il download: non si può scrivere nella cartella %1. Il programma in uso e il firmware dell&apos;unità restano invariati.</translation>
    </message>
    <message>
        <source>程序无法更新：文件夹 %1 所在的磁盘已满。当前程序保持不变。</source>
        <translation>Impossibile aggiornare il programma: il disco della cartella %1 è pieno. Il programma in uso resta invariato.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序保持不变。</source>
        <translation>Impossibile salvare il download: il disco della cartella %1 è pieno. Il programma in uso resta invariato.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序和设备固件保持不变。</source>
        <translation>Impossibile salvare il download: il disco della cartella %1 è pieno. Il programma in uso e il firmware dell&apos;unità restano invariati.</translation>
    </message>
</context>
<context>
    <name>UpdateFirmware</name>
    <message>
        <source>设备仍在升级模式，请勿断开连接。升级如未继续，程序下次启动时会再次提供升级。</source>
        <translation>Il dispositivo resta in modalità di aggiornamento: lasciarlo collegato. Se l&apos;aggiornamento non prosegue, il programma lo proporrà di nuovo al prossimo avvio.</translation>
    </message>
</context>
</TS>
