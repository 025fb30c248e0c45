<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>CCModelButtonOK</name>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>ModelSelectionPanel</name>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Suma de comprobación errónea, actualización fallida</translation>
    </message>
    <message>
        <source>选择机型：</source>
        <translation>Seleccione el modelo:</translation>
    </message>
    <message>
        <source>加载中, 请等待 ......</source>
        <translation>Cargando, espere por favor ...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>升级前，请选择正确型号的固件,否则会导致升级失败</source>
        <translation>Antes de actualizar, elija el firmware del modelo correcto; de lo contrario, la actualización fallará</translation>
    </message>
    <message>
        <source>升级前请确认所选固件型号正确，否则将导致升级失败!</source>
        <translation>Compruebe que el firmware corresponde al modelo del dispositivo; de lo contrario, la actualización fallará.</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Suma de comprobación errónea, actualización fallida</translation>
    </message>
    <message>
        <source>无法在临时文件夹 %1 中创建锁文件：%2</source>
        <translation>No se puede crear el archivo de bloqueo en la carpeta temporal %1: %2</translation>
    </message>
    <message>
        <source>该文件夹不存在。</source>
        <translation>La carpeta no existe.</translation>
    </message>
    <message>
        <source>该路径不是文件夹。</source>
        <translation>La ruta no es una carpeta.</translation>
    </message>
    <message>
        <source>没有在该文件夹中写入的权限。</source>
        <translation>El programa no tiene permiso para escribir en esta carpeta.</translation>
    </message>
    <message>
        <source>系统拒绝在该文件夹中创建文件。</source>
        <translation>El sistema se niega a crear un archivo en esta carpeta.</translation>
    </message>
</context>
<context>
    <name>UpdateFirmware</name>
    <message>
        <source>升级</source>
        <translation>Actualización</translation>
    </message>
    <message>
        <source>正在升级,请不要断开连接或者关闭DSP电源</source>
        <translation>Actualizando, no desconecte ni apague el DSP</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>升级完成!</source>
        <translation>¡Actualización completada!</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Suma de comprobación errónea, actualización fallida</translation>
    </message>
    <message>
        <source>错误文件,升级失败</source>
        <translation>Archivo incorrecto, actualización fallida</translation>
    </message>
    <message>
        <source>升级失败！错误码：%1</source>
        <translation>La actualización falló. Código de error: %1</translation>
    </message>
    <message>
        <source>升级失败！设备没有及时应答（超时）。错误码：%1</source>
        <translation>La actualización falló: el equipo no respondió a tiempo (tiempo agotado). Código de error: %1</translation>
    </message>
</context>
</TS>