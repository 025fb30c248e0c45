<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CCModelButtonOK</name>
    <message>
        <source>确定</source>
        <translation>Enter</translation>
    </message>
</context>
<context>
    <name>ModelSelectionPanel</name>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Error file,upgrade failed</translation>
    </message>
    <message>
        <source>选择机型：</source>
        <translation>Select the device model:</translation>
    </message>
    <message>
        <source>加载中, 请等待 ......</source>
        <translation>Loading,Please wait ...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>升级前，请选择正确型号的固件,否则会导致升级失败</source>
        <translation>Before updating, select correct firmware model - failure to do so causes upgrade failure</translation>
    </message>
    <message>
        <source>升级前请确认所选固件型号正确，否则将导致升级失败!</source>
        <translation>Ensure the firmware matches the device model, or the upgrade will fail!</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Error file,upgrade failed</translation>
    </message>
    <message>
        <source>无法在临时文件夹 %1 中创建锁文件：%2</source>
        <translation>The lock file cannot be made in the temporary folder %1: %2</translation>
    </message>
    <message>
        <source>该文件夹不存在。</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>该路径不是文件夹。</source>
        <translation>The path is not a folder.</translation>
    </message>
    <message>
        <source>没有在该文件夹中写入的权限。</source>
        <translation>The program may not write in this folder.</translation>
    </message>
    <message>
        <source>系统拒绝在该文件夹中创建文件。</source>
        <translation>The system refused to create a file in this folder.</translation>
    </message>
</context>
<context>
    <name>UpdateFirmware</name>
    <message>
        <source>升级</source>
        <translation>Updating</translation>
    </message>
    <message>
        <source>正在升级,请不要断开连接或者关闭DSP电源</source>
        <translation>Updating, please do not disconnect or turn off the DSP power</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>升级完成!</source>
        <translation>Upgrade completed!</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Error file,upgrade failed</translation>
    </message>
    <message>
        <source>错误文件,升级失败</source>
        <translation>Wrong file, upgrade failed</translation>
    </message>
    <message>
        <source>升级失败！错误码：%1</source>
        <translation>Upgrade failed. Error code: %1</translation>
    </message>
    <message>
        <source>升级失败！设备没有及时应答（超时）。错误码：%1</source>
        <translation>Upgrade failed: the unit did not answer in time (timed out). Error code: %1</translation>
    </message>
</context>
</TS>
