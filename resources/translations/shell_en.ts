<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CCDelectFinishBox</name>
    <message>
        <source>删除成功！</source>
        <translation>Deleted Success!</translation>
    </message>
</context>
<context>
    <name>CCDownLoading</name>
    <message>
        <source>加载</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>文件下载中,请不要断开连接或者关闭DSP电源</source>
        <translation>File downloading, please do not disconnect or power off the DSP</translation>
    </message>
    <message>
        <source>请等待，谢谢！</source>
        <translation>Please wait, thank you!</translation>
    </message>
    <message>
        <source>下载速度：</source>
        <translation>Download speed:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CCFactoryGoingBox</name>
    <message>
        <source>恢复出厂设置进行中，请耐心等待......！</source>
        <translation>Factory reset, Please wait...!</translation>
    </message>
</context>
<context>
    <name>CCMessageBox</name>
    <message>
        <source>确定</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CCNoticePopup</name>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CCResetEq</name>
    <message>
        <source>重置均衡</source>
        <translation>Reset EQ</translation>
    </message>
    <message>
        <source>重置所选通道的EQ</source>
        <translation>Reset selected channels</translation>
    </message>
    <message>
        <source>重置所有通道的EQ</source>
        <translation>Reset all channels</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CCSaveFinishBox</name>
    <message>
        <source>恭喜，保存数据成功！</source>
        <translation>Save the data successfully!</translation>
    </message>
</context>
<context>
    <name>CCTitleBar</name>
    <message>
        <source>未连接</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>主音源:</source>
        <translation>SRC:</translation>
    </message>
    <message>
        <source>高/低电平</source>
        <translation>H/L Level</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>高电平混入</source>
        <translation>Hi.Level Mixing</translation>
    </message>
    <message>
        <source>当前</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>场景管理</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>调音 </source>
        <translation>Tuning </translation>
    </message>
    <message>
        <source>预设 </source>
        <translation>Preset </translation>
    </message>
    <message>
        <source>发现新版本，点击前往更新</source>
        <translation>New version available, click to update</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>设备的音源%1不在本机型的列表中</source>
        <translation>The unit runs source %1, which this model does not list</translation>
    </message>
</context>
<context>
    <name>CCUpgradeSuggestionBox</name>
    <message>
        <source>请先下载对应型号的最新固件后再进行升级。固件下载地址：</source>
        <translation>Please download the latest firmware for the corresponding model before upgrading. Firmware download link:</translation>
    </message>
    <message>
        <source>点击前往下载</source>
        <translation>Click to Download</translation>
    </message>
    <message>
        <source>请先下载对应型号的最新固件后再进行升级。</source>
        <translation>Please download the latest firmware for the corresponding model before upgrading.</translation>
    </message>
</context>
<context>
    <name>CCUsbLoading</name>
    <message>
        <source>加载</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>正在加载,请不要断开连接或者关闭DSP电源</source>
        <translation>Loading, please do not disconnect or turn off the DSP power</translation>
    </message>
    <message>
        <source>请等待，谢谢！</source>
        <translation>Please wait, thank you!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>若中止升级，下次连接设备时需手动完成固件升级。是否确认中止？</source>
        <translation>Stopping now requires a manual firmware update next time. Do you want to stop?</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>设置无法保存到 %1（%2）。本次的更改在程序关闭后将丢失。</source>
        <translation>Settings cannot be saved to %1 (%2). Changes made now are lost when the program closes.</translation>
    </message>
    <message>
        <source>它不是可读的设置文件</source>
        <translation>it is not a readable settings file</translation>
    </message>
    <message>
        <source>程序没有写入它的权限</source>
        <translation>the program may not write to it</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>打开文件</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>打开升级文件</source>
        <translation>Open update file</translation>
    </message>
</context>
</TS>