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
</context>
</TS>
