<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>DSPCommunicator</name>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>保存失败！</source>
        <translation>Save failed!</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>Save successful！</translation>
    </message>
    <message>
        <source>场景文件型号错误,加载失败！</source>
        <translation>The preset file is for another model; loading failed!</translation>
    </message>
    <message>
        <source>场景文件中没有场景,加载失败！</source>
        <translation>The preset file holds no presets; loading failed!</translation>
    </message>
    <message>
        <source>场景正在写入,请稍候！</source>
        <translation>The presets are still being written; please wait!</translation>
    </message>
    <message>
        <source>场景文件无法读取,加载失败！</source>
        <translation>The preset file cannot be read; loading failed!</translation>
    </message>
</context>
</TS>
