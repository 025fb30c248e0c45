<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="zh_CN">
<context>
    <name>DSPCommunicator</name>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>保存失败！</source>
        <translation>Échec de l'enregistrement !</translation>
    </message>
    <message>
        <source>保存失败！无法写入文件 %1：%2</source>
        <translation>Échec de l'enregistrement ! Impossible d'écrire le fichier %1 : %2</translation>
    </message>
    <message>
        <source>没有写入该文件夹的权限。</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation d&apos;écrire dans ce dossier.</translation>
    </message>
    <message>
        <source>该文件夹所在的磁盘是只读的。</source>
        <translation>Le disque de ce dossier est en lecture seule.</translation>
    </message>
    <message>
        <source>磁盘已满。</source>
        <translation>Le disque est plein.</translation>
    </message>
    <message>
        <source>该文件夹不存在。</source>
        <translation>Ce dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>请选择其他文件夹。</source>
        <translation>Veuillez choisir un autre dossier.</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>Enregistrement réussi !</translation>
    </message>
    <message>
        <source>场景文件型号错误,加载失败！</source>
        <translation>Le fichier de preset est destiné à un autre modèle ; échec du chargement !</translation>
    </message>
    <message>
        <source>场景文件中没有场景,加载失败！</source>
        <translation>Le fichier ne contient aucun preset ; échec du chargement !</translation>
    </message>
    <message>
        <source>场景正在写入,请稍候！</source>
        <translation>Les presets sont encore en cours d'écriture ; veuillez patienter !</translation>
    </message>
    <message>
        <source>场景文件无法读取,加载失败！</source>
        <translation>Le fichier de preset est illisible ; échec du chargement !</translation>
    </message>
    <message>
        <source>场景正在读取,请稍候！</source>
        <translation>Les presets sont encore en cours de lecture ; veuillez patienter !</translation>
    </message>
    <message>
        <source>预设传输超时，未完成！</source>
        <translation>Délai dépassé pour le transfert des presets, non terminé !</translation>
    </message>
    <message>
        <source>设备连接已断开，预设传输未完成！</source>
        <translation>L'appareil a été déconnecté ; le transfert des presets n'est pas terminé !</translation>
    </message>
    <message>
        <source>连接时读取设备数据超时，未完成！</source>
        <translation>Délai dépassé pour la lecture des réglages de l'appareil à la connexion, non terminée !</translation>
    </message>
    <message>
        <source>设备连接已断开，连接时读取设备数据未完成！</source>
        <translation>L'appareil a été déconnecté ; la lecture des réglages de l'appareil à la connexion n'est pas terminée !</translation>
    </message>
    <message>
        <source>保存场景到机器超时，未完成！</source>
        <translation>Délai dépassé pour l'enregistrement du preset dans l'appareil, non terminé !</translation>
    </message>
    <message>
        <source>设备连接已断开，保存场景到机器未完成！</source>
        <translation>L'appareil a été déconnecté ; l'enregistrement du preset dans l'appareil n'est pas terminé !</translation>
    </message>
    <message>
        <source>删除机器上的场景超时，未完成！</source>
        <translation>Délai dépassé pour la suppression des presets de l'appareil, non terminée !</translation>
    </message>
    <message>
        <source>设备连接已断开，删除机器上的场景未完成！</source>
        <translation>L'appareil a été déconnecté ; la suppression des presets de l'appareil n'est pas terminée !</translation>
    </message>
    <message>
        <source>场景密码修改超时，未完成！</source>
        <translation>Délai dépassé pour le changement du mot de passe du preset, non terminé !</translation>
    </message>
    <message>
        <source>设备连接已断开，场景密码修改未完成！</source>
        <translation>L'appareil a été déconnecté ; le changement du mot de passe du preset n'est pas terminé !</translation>
    </message>
    <message>
        <source>恢复出厂设置超时，未完成！</source>
        <translation>Délai dépassé pour la réinitialisation d'usine, non terminée !</translation>
    </message>
    <message>
        <source>设备连接已断开，恢复出厂设置未完成！</source>
        <translation>L'appareil a été déconnecté ; la réinitialisation d'usine n'est pas terminée !</translation>
    </message>
    <message>
        <source>设备连接已断开，固件升级未完成！</source>
        <translation>L'appareil a été déconnecté ; la mise à jour du micrologiciel n'est pas terminée !</translation>
    </message>
    <message>
        <source>发送队列已满，连接时读取设备数据的请求未发出，未完成！</source>
        <translation>La file d'envoi est pleine : la demande de lecture des réglages de l'appareil après la connexion n'a pas été envoyée, non terminé !</translation>
    </message>
    <message>
        <source>发送队列已满，保存场景到机器的请求未发出，未完成！</source>
        <translation>La file d'envoi est pleine : la demande d'enregistrement du preset dans l'appareil n'a pas été envoyée, non terminé !</translation>
    </message>
    <message>
        <source>发送队列已满，删除机器上的场景的请求未发出，未完成！</source>
        <translation>La file d'envoi est pleine : la demande de suppression des presets de l'appareil n'a pas été envoyée, non terminé !</translation>
    </message>
    <message>
        <source>发送队列已满，场景密码修改的请求未发出，未完成！</source>
        <translation>La file d'envoi est pleine : la demande de modification du mot de passe du preset n'a pas été envoyée, non terminé !</translation>
    </message>
    <message>
        <source>发送队列已满，恢复出厂设置的请求未发出，未完成！</source>
        <translation>La file d'envoi est pleine : la demande de rétablissement des réglages d'usine n'a pas été envoyée, non terminé !</translation>
    </message>
    <message>
        <source>发送队列已满，预设传输的请求未发出，未完成！</source>
        <translation>La file d'envoi est pleine : une demande du transfert de presets n'a pas été envoyée, non terminé !</translation>
    </message>
    <message>
        <source>发送队列已满，修改未发送到设备！</source>
        <translation>La file d'envoi est pleine : une modification n'a pas été envoyée à l'appareil !</translation>
    </message>
    <message>
        <source>设备未应答，修改可能未生效，已读回设备中的设置！</source>
        <translation>L'appareil n'a pas répondu : une modification n'a peut-être pas été appliquée ; les réglages de l'appareil ont été relus !</translation>
    </message>
    <message>
        <source>%1“%2”</source>
        <translation>%1 « %2 »</translation>
    </message>
    <message>
        <source>场景 %1 只写入了一部分，请重新加载整机场景！</source>
        <translation>Le preset %1 n&apos;a été écrit qu&apos;en partie ; chargez à nouveau tous les presets !</translation>
    </message>
    <message>
        <source>场景 %1 未写入。</source>
        <translation>Le preset %1 n&apos;a pas été écrit.</translation>
    </message>
    <message>
        <source>场景 %1 至 %2 未写入。</source>
        <translation>Les presets %1 à %2 n&apos;ont pas été écrits.</translation>
    </message>
</context>
</TS>
