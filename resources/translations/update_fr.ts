<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>QObject</name>
    <message>
        <source>程序 %1 无法重新启动，请手动启动程序。</source>
        <translation>Le programme %1 ne peut pas redémarrer. Veuillez lancer le programme vous-même.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上运行。当前程序已恢复，关闭此消息后将重新启动。</source>
        <translation>Le nouveau programme ne fonctionne pas sur cet ordinateur. Le programme actuel a été rétabli et redémarre dès que vous fermez ce message.</translation>
    </message>
    <message>
        <source>新程序无法在此电脑上运行，当前程序也未能恢复：它保存在 %1，请从那里启动它。</source>
        <translation>Le nouveau programme ne fonctionne pas sur cet ordinateur, et le programme actuel n&apos;a pas pu être rétabli : il se trouve dans %1. Veuillez le lancer depuis cet emplacement.</translation>
    </message>
    <message>
        <source>程序无法更新：文件夹 %1 不可写入。当前程序保持不变。</source>
        <translation>Le programme ne peut pas être mis à jour : le dossier %1 n&apos;est pas accessible en écriture. Le programme en cours reste inchangé.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 不可写入。当前程序保持不变。</source>
        <translation>Le téléchargement ne peut pas être enregistré : le dossier %1 n&apos;est pas accessible en écriture. Le programme en cours reste inchangé.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 不可写入。当前程序和设备固件保持不变。</source>
        <translation>Le téléchargement ne peut pas être enregistré : le dossier %1 n&apos;est pas accessible en écriture. Le programme en cours et le micrologiciel de l&apos;appareil restent inchangés.</translation>
    </message>
    <message>
        <source>程序无法更新：文件夹 %1 所在的磁盘已满。当前程序保持不变。</source>
        <translation>Le programme ne peut pas être mis à jour : le disque du dossier %1 est plein. Le programme en cours reste inchangé.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序保持不变。</source>
        <translation>Le téléchargement ne peut pas être enregistré : le disque du dossier %1 est plein. Le programme en cours reste inchangé.</translation>
    </message>
    <message>
        <source>下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序和设备固件保持不变。</source>
        <translation>Le téléchargement ne peut pas être enregistré : le disque du dossier %1 est plein. Le programme en cours et le micrologiciel de l&apos;appareil restent inchangés.</translation>
    </message>
</context>
<context>
    <name>UpdateFirmware</name>
    <message>
        <source>设备仍在升级模式，请勿断开连接。升级如未继续，程序下次启动时会再次提供升级。</source>
        <translation>L&apos;appareil reste en mode de mise à jour : laissez-le connecté. Si la mise à jour ne reprend pas, le programme la proposera à nouveau à son prochain démarrage.</translation>
    </message>
</context>
</TS>
