<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CCAbout</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>（已最新版本）</source>
        <translation> (up to date)</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Software version:</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>Firmware version:</translation>
    </message>
    <message>
        <source>设备序列号：</source>
        <translation>Serial number:</translation>
    </message>
</context>
<context>
    <name>CCDeleteScene</name>
    <message>
        <source>删除机器单个场景</source>
        <translation>Delete presets on the device</translation>
    </message>
    <message>
        <source>全部选择</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>请勾选!</source>
        <translation>Please tick a preset!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>您确定要删除选中的场景？</source>
        <translation>Delete the selected presets?</translation>
    </message>
</context>
<context>
    <name>CCIbisConfig</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>高电平混入音量:</source>
        <translation>High-level mix volume:</translation>
    </message>
    <message>
        <source>高电平噪声门阈值:</source>
        <translation>High-level noise gate:</translation>
    </message>
    <message>
        <source>AUX噪声门阈值:</source>
        <translation>AUX noise gate:</translation>
    </message>
    <message>
        <source>光纤噪声门阈值:</source>
        <translation>Optical noise gate:</translation>
    </message>
    <message>
        <source>语言(Language):</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>自动静音:</source>
        <translation>Auto mute:</translation>
    </message>
    <message>
        <source>节能模式(30-600S):</source>
        <translation>Power save (30-600 s):</translation>
    </message>
    <message>
        <source>自动更新:</source>
        <translation>Auto update:</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Factory reset</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>0dB</source>
        <translation>0dB</translation>
    </message>
    <message>
        <source>-60dB</source>
        <translation>-60dB</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>该操作将引起设备重启并恢复到出厂时的状态</source>
        <translation>This restarts the device and restores its factory state</translation>
    </message>
    <message>
        <source>设备未连接，无法恢复出厂设置！</source>
        <translation>No device is connected: the factory reset cannot be done!</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>错误型号,升级失败</source>
        <translation>Wrong model, upgrade failed</translation>
    </message>
    <message>
        <source>错误文件,升级失败</source>
        <translation>Wrong file, upgrade failed</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Wrong checksum, upgrade failed</translation>
    </message>
</context>
<context>
    <name>CCLoaderSingleSceneOnMachine</name>
    <message>
        <source>加载机器单个场景</source>
        <translation>Load a preset from the device</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CCPopScene</name>
    <message>
        <source>场景管理</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source> 加载机器上的单个场景</source>
        <translation> Load a preset from the device</translation>
    </message>
    <message>
        <source> 保存单个场景到机器</source>
        <translation> Save a preset to the device</translation>
    </message>
    <message>
        <source> 删除机器上的单个场景</source>
        <translation> Delete presets on the device</translation>
    </message>
    <message>
        <source> 加载电脑上的单个场景</source>
        <translation> Load a preset from the PC</translation>
    </message>
    <message>
        <source> 保存单个场景到电脑</source>
        <translation> Save a preset to the PC</translation>
    </message>
    <message>
        <source> 加载电脑的整机场景</source>
        <translation> Load all presets from the PC</translation>
    </message>
    <message>
        <source> 保存整机场景到电脑</source>
        <translation> Save all presets to the PC</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>场景名为空, 保存失败！</source>
        <translation>The preset name is empty, saving failed!</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>CCPwdDoubleInputBox</name>
    <message>
        <source>密码输入</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>请再次输入密码</source>
        <translation>Enter the password again</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>Enter 6 digits</translation>
    </message>
    <message>
        <source>请再输入一遍确认</source>
        <translation>Enter it again to confirm</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>密码提示</source>
        <translation>Password hint</translation>
    </message>
    <message>
        <source>密码输入必须是6位！</source>
        <translation>The password must have 6 digits!</translation>
    </message>
    <message>
        <source>俩次输入不一致，请重新输入！</source>
        <translation>The two entries differ, enter them again!</translation>
    </message>
</context>
<context>
    <name>CCPwdForgetInputBox</name>
    <message>
        <source>忘记密码</source>
        <translation>Forgot password</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>Enter 6 digits</translation>
    </message>
    <message>
        <source>重置密码</source>
        <translation>Reset password</translation>
    </message>
    <message>
        <source>解锁并删除原密码</source>
        <translation>Unlock and remove the password</translation>
    </message>
    <message>
        <source>请将电脑连接网络，联系当地总代理获取超级密码！</source>
        <translation>Connect the PC to the internet and ask your local distributor for a recovery code!</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>未设置更新服务，无法验证超级密码。</source>
        <translation>No update service is set, so no recovery code can be checked.</translation>
    </message>
    <message>
        <source>请输入超级密码</source>
        <translation>Enter the recovery code</translation>
    </message>
    <message>
        <source>更新服务地址不可用（须为 https），无法验证超级密码。</source>
        <translation>The update service address is not usable (https is needed): no recovery code can be checked.</translation>
    </message>
    <message>
        <source>正在验证超级密码，请稍候……</source>
        <translation>Checking the recovery code, please wait…</translation>
    </message>
</context>
<context>
    <name>CCPwdUnlockInputBox</name>
    <message>
        <source>解锁场景</source>
        <translation>Unlock preset</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>Enter 6 digits</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>无密码切换</source>
        <translation>Switch without password</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Forgot password</translation>
    </message>
    <message>
        <source>密码提示</source>
        <translation>Password hint</translation>
    </message>
    <message>
        <source>切换其他场景</source>
        <translation>Switch Scene</translation>
    </message>
    <message>
        <source>密码错误，请重新输入！</source>
        <translation>Wrong password, try again!</translation>
    </message>
    <message>
        <source>密码必须是6位数字！</source>
        <translation>The password must be 6 digits!</translation>
    </message>
</context>
<context>
    <name>CCSaveSingleSceneToMachine</name>
    <message>
        <source>保存单个场景到机器</source>
        <translation>Save a preset to the device</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>固件版本太低，密码功能不可用，请升级到最新固件版本！</source>
        <translation>The firmware is too old for passwords, please update to the latest firmware!</translation>
    </message>
    <message>
        <source>请先保存此场景后再设置密码</source>
        <translation>Save this preset first, then set a password</translation>
    </message>
    <message>
        <source>密码错误！</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>场景名为空</source>
        <translation>The preset name is empty</translation>
    </message>
</context>
<context>
    <name>CCSceneDialogBase</name>
    <message>
        <source>预设 %1</source>
        <translation>Preset %1</translation>
    </message>
</context>
<context>
    <name>CCWindowMask</name>
    <message>
        <source>此场景已加密，无法进行调音</source>
        <translation>This preset is locked and cannot be tuned</translation>
    </message>
    <message>
        <source>点击解锁</source>
        <translation>Unlock</translation>
    </message>
</context>
<context>
    <name>HalfWrittenPresets</name>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>上次加载整机场景未完成，机器上的场景 %1 只写入了一部分，请重新加载整机场景或保存场景到机器！</source>
        <translation>The last load of all presets did not finish; the device holds these presets only partly written: %1. Load all presets again or save a preset to the device!</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>UpgradeDetailPanel</name>
    <message>
        <source>固件升级前，请将场景文件保存到电脑</source>
        <translation>Before a firmware upgrade, save the preset file to the PC</translation>
    </message>
    <message>
        <source>更新所有</source>
        <translation>Update all</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Update now</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>软件</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>固件</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>可更新版本：</source>
        <translation>Available version:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
