<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
<context>
    <name>CCDelectFinishBox</name>
    <message>
        <source>删除成功！</source>
        <translation>¡Eliminado correctamente!</translation>
    </message>
</context>
<context>
    <name>CCDownLoading</name>
    <message>
        <source>加载</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>文件下载中,请不要断开连接或者关闭DSP电源</source>
        <translation>Descargando el archivo, no desconecte ni apague el DSP</translation>
    </message>
    <message>
        <source>请等待，谢谢！</source>
        <translation>Espere, por favor. ¡Gracias!</translation>
    </message>
    <message>
        <source>下载速度：</source>
        <translation>Velocidad de descarga:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>CCFactoryGoingBox</name>
    <message>
        <source>恢复出厂设置进行中，请耐心等待......！</source>
        <translation>¡Restableciendo la configuración de fábrica, espere...!</translation>
    </message>
</context>
<context>
    <name>CCMessageBox</name>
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
    <name>CCNoticePopup</name>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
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
    <name>CCResetEq</name>
    <message>
        <source>重置均衡</source>
        <translation>Restablecer EQ</translation>
    </message>
    <message>
        <source>重置所选通道的EQ</source>
        <translation>Restablecer los canales seleccionados</translation>
    </message>
    <message>
        <source>重置所有通道的EQ</source>
        <translation>Restablecer todos los canales</translation>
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
    <name>CCSaveFinishBox</name>
    <message>
        <source>恭喜，保存数据成功！</source>
        <translation>¡Datos guardados correctamente!</translation>
    </message>
</context>
<context>
    <name>CCTitleBar</name>
    <message>
        <source>未连接</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>主音源:</source>
        <translation>Fuente:</translation>
    </message>
    <message>
        <source>高/低电平</source>
        <translation>Niv. H/L</translation>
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
        <translation>Mezcla alto niv.</translation>
    </message>
    <message>
        <source>当前</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>场景管理</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>调音 </source>
        <translation>Ajuste </translation>
    </message>
    <message>
        <source>预设 </source>
        <translation>Preset </translation>
    </message>
    <message>
        <source>发现新版本，点击前往更新</source>
        <translation>Nueva versión disponible, haga clic para actualizar</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>设备的音源%1不在本机型的列表中</source>
        <translation>La unidad usa la fuente %1, que este modelo no incluye</translation>
    </message>
</context>
<context>
    <name>CCUpgradeSuggestionBox</name>
    <message>
        <source>请先下载对应型号的最新固件后再进行升级。固件下载地址：</source>
        <translation>Descargue primero el firmware más reciente del modelo correspondiente antes de actualizar. Enlace de descarga:</translation>
    </message>
    <message>
        <source>点击前往下载</source>
        <translation>Haga clic para descargar</translation>
    </message>
    <message>
        <source>请先下载对应型号的最新固件后再进行升级。</source>
        <translation>Descargue primero el firmware más reciente del modelo correspondiente antes de actualizar.</translation>
    </message>
</context>
<context>
    <name>CCUsbLoading</name>
    <message>
        <source>加载</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>正在加载,请不要断开连接或者关闭DSP电源</source>
        <translation>Cargando, no desconecte ni apague el DSP</translation>
    </message>
    <message>
        <source>请等待，谢谢！</source>
        <translation>Espere, por favor. ¡Gracias!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>若中止升级，下次连接设备时需手动完成固件升级。是否确认中止？</source>
        <translation>Si detiene ahora, la próxima vez tendrá que actualizar el firmware manualmente. ¿Desea detenerla?</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>设置无法保存到 %1（%2）。本次的更改在程序关闭后将丢失。</source>
        <translation>No se pueden guardar los ajustes en %1 (%2). Los cambios se perderán al cerrar el programa.</translation>
    </message>
    <message>
        <source>它不是可读的设置文件</source>
        <translation>no es un archivo de ajustes legible</translation>
    </message>
    <message>
        <source>程序没有写入它的权限</source>
        <translation>el programa no tiene permiso para escribir en él</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>打开文件</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>打开升级文件</source>
        <translation>Abrir archivo de actualización</translation>
    </message>
</context>
</TS>