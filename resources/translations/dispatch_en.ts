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
    <message>
        <source>场景正在读取,请稍候！</source>
        <translation>The presets are still being read; please wait!</translation>
    </message>
    <message>
        <source>预设传输超时，未完成！</source>
        <translation>The preset transfer timed out and did not finish!</translation>
    </message>
    <message>
        <source>设备连接已断开，预设传输未完成！</source>
        <translation>The device was disconnected; the preset transfer did not finish!</translation>
    </message>
</context>
</TS>
