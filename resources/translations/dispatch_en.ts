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
        <source>保存失败！无法写入文件 %1：%2</source>
        <translation>Save failed! The file %1 cannot be written: %2</translation>
    </message>
    <message>
        <source>没有写入该文件夹的权限。</source>
        <translation>You have no permission to write in this folder.</translation>
    </message>
    <message>
        <source>该文件夹所在的磁盘是只读的。</source>
        <translation>The disk of this folder is read-only.</translation>
    </message>
    <message>
        <source>磁盘已满。</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>该文件夹不存在。</source>
        <translation>This folder does not exist.</translation>
    </message>
    <message>
        <source>请选择其他文件夹。</source>
        <translation>Please choose another folder.</translation>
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
    <message>
        <source>连接时读取设备数据超时，未完成！</source>
        <translation>Reading the device's settings on connection timed out and did not finish!</translation>
    </message>
    <message>
        <source>设备连接已断开，连接时读取设备数据未完成！</source>
        <translation>The device was disconnected; reading its settings on connection did not finish!</translation>
    </message>
    <message>
        <source>保存场景到机器超时，未完成！</source>
        <translation>Storing the preset on the device timed out and did not finish!</translation>
    </message>
    <message>
        <source>设备连接已断开，保存场景到机器未完成！</source>
        <translation>The device was disconnected; storing the preset on the device did not finish!</translation>
    </message>
    <message>
        <source>删除机器上的场景超时，未完成！</source>
        <translation>Deleting the presets on the device timed out and did not finish!</translation>
    </message>
    <message>
        <source>设备连接已断开，删除机器上的场景未完成！</source>
        <translation>The device was disconnected; deleting the presets on the device did not finish!</translation>
    </message>
    <message>
        <source>场景密码修改超时，未完成！</source>
        <translation>The preset password change timed out and did not finish!</translation>
    </message>
    <message>
        <source>设备连接已断开，场景密码修改未完成！</source>
        <translation>The device was disconnected; the preset password change did not finish!</translation>
    </message>
    <message>
        <source>恢复出厂设置超时，未完成！</source>
        <translation>The factory reset timed out and did not finish!</translation>
    </message>
    <message>
        <source>设备连接已断开，恢复出厂设置未完成！</source>
        <translation>The device was disconnected; the factory reset did not finish!</translation>
    </message>
    <message>
        <source>设备连接已断开，固件升级未完成！</source>
        <translation>The device was disconnected; the firmware update did not finish!</translation>
    </message>
    <message>
        <source>发送队列已满，连接时读取设备数据的请求未发出，未完成！</source>
        <translation>The send queue is full: the device's settings were not read after connecting!</translation>
    </message>
    <message>
        <source>发送队列已满，保存场景到机器的请求未发出，未完成！</source>
        <translation>The send queue is full: the preset was not stored on the device!</translation>
    </message>
    <message>
        <source>发送队列已满，删除机器上的场景的请求未发出，未完成！</source>
        <translation>The send queue is full: the presets on the device were not deleted!</translation>
    </message>
    <message>
        <source>发送队列已满，场景密码修改的请求未发出，未完成！</source>
        <translation>The send queue is full: the preset password was not changed!</translation>
    </message>
    <message>
        <source>发送队列已满，恢复出厂设置的请求未发出，未完成！</source>
        <translation>The send queue is full: the factory settings were not restored!</translation>
    </message>
    <message>
        <source>发送队列已满，预设传输的请求未发出，未完成！</source>
        <translation>The send queue is full: the preset transfer did not finish!</translation>
    </message>
    <message>
        <source>发送队列已满，修改未发送到设备！</source>
        <translation>The send queue is full: a change was not sent to the device!</translation>
    </message>
    <message>
        <source>设备未应答，修改可能未生效，已读回设备中的设置！</source>
        <translation>The device did not answer: a change may not have taken effect; the device's settings were read back!</translation>
    </message>
    <message>
        <source>%1“%2”</source>
        <translation>%1 “%2”</translation>
    </message>
    <message>
        <source>场景 %1 只写入了一部分，请重新加载整机场景！</source>
        <translation>Preset %1 was only partly written; load all presets again!</translation>
    </message>
    <message>
        <source>场景 %1 未写入。</source>
        <translation>Preset %1 was not written.</translation>
    </message>
    <message>
        <source>场景 %1 至 %2 未写入。</source>
        <translation>Presets %1 to %2 were not written.</translation>
    </message>
</context>
</TS>
