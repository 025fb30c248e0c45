<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
<context>
    <name>CCAbout</name>
    <message>
        <source>关于</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>（已最新版本）</source>
        <translation> (actualizado)</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Versión de software:</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>Versión de firmware:</translation>
    </message>
    <message>
        <source>设备序列号：</source>
        <translation>Número de serie:</translation>
    </message>
</context>
<context>
    <name>CCDeleteScene</name>
    <message>
        <source>删除机器单个场景</source>
        <translation>Eliminar presets del dispositivo</translation>
    </message>
    <message>
        <source>全部选择</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>请勾选!</source>
        <translation>¡Marque un preset!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>您确定要删除选中的场景？</source>
        <translation>¿Eliminar los presets seleccionados?</translation>
    </message>
</context>
<context>
    <name>CCIbisConfig</name>
    <message>
        <source>设置</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>高电平混入音量:</source>
        <translation>Volumen de mezcla de alto nivel:</translation>
    </message>
    <message>
        <source>高电平噪声门阈值:</source>
        <translation>Puerta de ruido de alto nivel:</translation>
    </message>
    <message>
        <source>AUX噪声门阈值:</source>
        <translation>Puerta de ruido AUX:</translation>
    </message>
    <message>
        <source>光纤噪声门阈值:</source>
        <translation>Puerta de ruido óptica:</translation>
    </message>
    <message>
        <source>语言(Language):</source>
        <translation>Idioma (Language):</translation>
    </message>
    <message>
        <source>自动静音:</source>
        <translation>Silencio automático:</translation>
    </message>
    <message>
        <source>节能模式(30-600S):</source>
        <translation>Ahorro de energía (30-600 s):</translation>
    </message>
    <message>
        <source>自动更新:</source>
        <translation>Actualización automática:</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Instalar firmware</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Valores de fábrica</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Apagado</translation>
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
        <translation>Aviso</translation>
    </message>
    <message>
        <source>该操作将引起设备重启并恢复到出厂时的状态</source>
        <translation>El dispositivo se reiniciará y volverá a su estado de fábrica</translation>
    </message>
    <message>
        <source>设备未连接，无法恢复出厂设置！</source>
        <translation>No hay ningún dispositivo conectado: ¡no se puede restablecer de fábrica!</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>错误型号,升级失败</source>
        <translation>Modelo incorrecto, actualización fallida</translation>
    </message>
    <message>
        <source>错误文件,升级失败</source>
        <translation>Archivo incorrecto, actualización fallida</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Suma de comprobación incorrecta, actualización fallida</translation>
    </message>
</context>
<context>
    <name>CCLoaderSingleSceneOnMachine</name>
    <message>
        <source>加载机器单个场景</source>
        <translation>Cargar un preset del dispositivo</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>CCPopScene</name>
    <message>
        <source>场景管理</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source> 加载机器上的单个场景</source>
        <translation> Cargar un preset del dispositivo</translation>
    </message>
    <message>
        <source> 保存单个场景到机器</source>
        <translation> Guardar un preset en el dispositivo</translation>
    </message>
    <message>
        <source> 删除机器上的单个场景</source>
        <translation> Eliminar presets del dispositivo</translation>
    </message>
    <message>
        <source> 加载电脑上的单个场景</source>
        <translation> Cargar un preset del PC</translation>
    </message>
    <message>
        <source> 保存单个场景到电脑</source>
        <translation> Guardar un preset en el PC</translation>
    </message>
    <message>
        <source> 加载电脑的整机场景</source>
        <translation> Cargar todos los presets del PC</translation>
    </message>
    <message>
        <source> 保存整机场景到电脑</source>
        <translation> Guardar todos los presets en el PC</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>场景名为空, 保存失败！</source>
        <translation>El nombre del preset está vacío; ¡no se pudo guardar!</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>CCPwdDoubleInputBox</name>
    <message>
        <source>密码输入</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Introduzca la contraseña</translation>
    </message>
    <message>
        <source>请再次输入密码</source>
        <translation>Introduzca de nuevo la contraseña</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>Introduzca 6 dígitos</translation>
    </message>
    <message>
        <source>请再输入一遍确认</source>
        <translation>Repítala para confirmar</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>密码提示</source>
        <translation>Indicación</translation>
    </message>
    <message>
        <source>密码输入必须是6位！</source>
        <translation>¡La contraseña debe tener 6 dígitos!</translation>
    </message>
    <message>
        <source>俩次输入不一致，请重新输入！</source>
        <translation>Las dos entradas no coinciden, ¡vuelva a introducirlas!</translation>
    </message>
</context>
<context>
    <name>CCPwdForgetInputBox</name>
    <message>
        <source>忘记密码</source>
        <translation>Contraseña olvidada</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Introduzca la contraseña</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>Introduzca 6 dígitos</translation>
    </message>
    <message>
        <source>重置密码</source>
        <translation>Restablecer contraseña</translation>
    </message>
    <message>
        <source>解锁并删除原密码</source>
        <translation>Quitar contraseña</translation>
    </message>
    <message>
        <source>请将电脑连接网络，联系当地总代理获取超级密码！</source>
        <translation>¡Conecte el PC a Internet y pida un código de recuperación a su distribuidor!</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Contraseña incorrecta</translation>
    </message>
    <message>
        <source>未设置更新服务，无法验证超级密码。</source>
        <translation>Sin servicio de actualización: no se puede comprobar el código de recuperación.</translation>
    </message>
    <message>
        <source>请输入超级密码</source>
        <translation>Introduzca el código de recuperación</translation>
    </message>
    <message>
        <source>更新服务地址不可用（须为 https），无法验证超级密码。</source>
        <translation>Dirección no válida (se requiere https): no se puede comprobar el código de recuperación.</translation>
    </message>
    <message>
        <source>正在验证超级密码，请稍候……</source>
        <translation>Comprobando el código de recuperación, espere…</translation>
    </message>
</context>
<context>
    <name>CCPwdUnlockInputBox</name>
    <message>
        <source>解锁场景</source>
        <translation>Desbloquear</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Introduzca la contraseña</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>Introduzca 6 dígitos</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>无密码切换</source>
        <translation>Cambiar sin contraseña</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Contraseña olvidada</translation>
    </message>
    <message>
        <source>密码提示</source>
        <translation>Indicación</translation>
    </message>
    <message>
        <source>切换其他场景</source>
        <translation>Cambiar a otro preset</translation>
    </message>
    <message>
        <source>密码错误，请重新输入！</source>
        <translation>Contraseña incorrecta, ¡inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>密码必须是6位数字！</source>
        <translation>¡La contraseña debe ser de 6 dígitos!</translation>
    </message>
</context>
<context>
    <name>CCSaveSingleSceneToMachine</name>
    <message>
        <source>保存单个场景到机器</source>
        <translation>Guardar un preset en el dispositivo</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>固件版本太低，密码功能不可用，请升级到最新固件版本！</source>
        <translation>El firmware es demasiado antiguo para contraseñas, ¡actualícelo a la última versión!</translation>
    </message>
    <message>
        <source>请先保存此场景后再设置密码</source>
        <translation>Guarde primero el preset y después ponga una contraseña</translation>
    </message>
    <message>
        <source>密码错误！</source>
        <translation>¡Contraseña incorrecta!</translation>
    </message>
    <message>
        <source>场景名为空</source>
        <translation>El nombre del preset está vacío</translation>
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
        <translation>Este preset está bloqueado y no se puede ajustar</translation>
    </message>
    <message>
        <source>点击解锁</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>HalfWrittenPresets</name>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>上次加载整机场景未完成，机器上的场景 %1 只写入了一部分，请重新加载整机场景或保存场景到机器！</source>
        <translation>La última carga de todos los presets no se completó; estos presets del dispositivo solo están escritos en parte: %1. ¡Cargue de nuevo todos los presets o guarde un preset en el dispositivo!</translation>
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
        <translation>Antes de actualizar el firmware, guarde los presets en el PC</translation>
    </message>
    <message>
        <source>更新所有</source>
        <translation>Actualizar todo</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Actualizar ahora</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Actualización</translation>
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
        <translation>Versión disponible:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
