<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>DSPCommunicator</name>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>保存失败！</source>
        <translation>保存失败！</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>保存成功！</translation>
    </message>
    <message>
        <source>场景文件型号错误,加载失败！</source>
        <translation>场景文件型号错误,加载失败！</translation>
    </message>
    <message>
        <source>场景文件中没有场景,加载失败！</source>
        <translation>场景文件中没有场景,加载失败！</translation>
    </message>
    <message>
        <source>场景正在写入,请稍候！</source>
        <translation>场景正在写入,请稍候！</translation>
    </message>
    <message>
        <source>场景文件无法读取,加载失败！</source>
        <translation>场景文件无法读取,加载失败！</translation>
    </message>
</context>
</TS>
