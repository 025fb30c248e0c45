<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
<context>
    <name>DSPCommunicator</name>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>保存失败！</source>
        <translation>¡Error al guardar!</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>¡Guardado correctamente!</translation>
    </message>
    <message>
        <source>场景文件型号错误,加载失败！</source>
        <translation>El archivo de preset es de otro modelo; ¡error al cargar!</translation>
    </message>
    <message>
        <source>场景文件中没有场景,加载失败！</source>
        <translation>El archivo no contiene presets; ¡error al cargar!</translation>
    </message>
    <message>
        <source>场景正在写入,请稍候！</source>
        <translation>Los presets aún se están escribiendo; ¡espere!</translation>
    </message>
    <message>
        <source>场景文件无法读取,加载失败！</source>
        <translation>El archivo de preset no se puede leer; ¡error al cargar!</translation>
    </message>
    <message>
        <source>场景正在读取,请稍候！</source>
        <translation>Los presets aún se están leyendo; ¡espere!</translation>
    </message>
    <message>
        <source>预设传输超时，未完成！</source>
        <translation>¡Se agotó el tiempo de la transferencia de presets, no se completó!</translation>
    </message>
    <message>
        <source>设备连接已断开，预设传输未完成！</source>
        <translation>Se desconectó el dispositivo; ¡la transferencia de presets no se completó!</translation>
    </message>
</context>
</TS>
