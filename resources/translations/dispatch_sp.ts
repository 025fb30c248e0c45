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
        <source>保存失败！无法写入文件 %1：%2</source>
        <translation>¡Error al guardar! No se puede escribir el archivo %1: %2</translation>
    </message>
    <message>
        <source>没有写入该文件夹的权限。</source>
        <translation>No tiene permiso para escribir en esta carpeta.</translation>
    </message>
    <message>
        <source>该文件夹所在的磁盘是只读的。</source>
        <translation>El disco de esta carpeta es de solo lectura.</translation>
    </message>
    <message>
        <source>磁盘已满。</source>
        <translation>El disco está lleno.</translation>
    </message>
    <message>
        <source>该文件夹不存在。</source>
        <translation>Esta carpeta no existe.</translation>
    </message>
    <message>
        <source>请选择其他文件夹。</source>
        <translation>Elija otra carpeta.</translation>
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
    <message>
        <source>连接时读取设备数据超时，未完成！</source>
        <translation>¡Se agotó el tiempo de la lectura de los ajustes del dispositivo al conectar, no se completó!</translation>
    </message>
    <message>
        <source>设备连接已断开，连接时读取设备数据未完成！</source>
        <translation>Se desconectó el dispositivo; ¡la lectura de los ajustes del dispositivo al conectar no se completó!</translation>
    </message>
    <message>
        <source>保存场景到机器超时，未完成！</source>
        <translation>¡Se agotó el tiempo del guardado del preset en el dispositivo, no se completó!</translation>
    </message>
    <message>
        <source>设备连接已断开，保存场景到机器未完成！</source>
        <translation>Se desconectó el dispositivo; ¡el guardado del preset en el dispositivo no se completó!</translation>
    </message>
    <message>
        <source>删除机器上的场景超时，未完成！</source>
        <translation>¡Se agotó el tiempo de la eliminación de los presets del dispositivo, no se completó!</translation>
    </message>
    <message>
        <source>设备连接已断开，删除机器上的场景未完成！</source>
        <translation>Se desconectó el dispositivo; ¡la eliminación de los presets del dispositivo no se completó!</translation>
    </message>
    <message>
        <source>场景密码修改超时，未完成！</source>
        <translation>¡Se agotó el tiempo del cambio de contraseña del preset, no se completó!</translation>
    </message>
    <message>
        <source>设备连接已断开，场景密码修改未完成！</source>
        <translation>Se desconectó el dispositivo; ¡el cambio de contraseña del preset no se completó!</translation>
    </message>
    <message>
        <source>恢复出厂设置超时，未完成！</source>
        <translation>¡Se agotó el tiempo del restablecimiento de fábrica, no se completó!</translation>
    </message>
    <message>
        <source>设备连接已断开，恢复出厂设置未完成！</source>
        <translation>Se desconectó el dispositivo; ¡el restablecimiento de fábrica no se completó!</translation>
    </message>
    <message>
        <source>设备连接已断开，固件升级未完成！</source>
        <translation>Se desconectó el dispositivo; ¡la actualización del firmware no se completó!</translation>
    </message>
    <message>
        <source>发送队列已满，连接时读取设备数据的请求未发出，未完成！</source>
        <translation>¡La cola de envío está llena: la solicitud de lectura de los ajustes del dispositivo tras conectar no se envió, no se completó!</translation>
    </message>
    <message>
        <source>发送队列已满，保存场景到机器的请求未发出，未完成！</source>
        <translation>¡La cola de envío está llena: la solicitud de guardar el preset en el dispositivo no se envió, no se completó!</translation>
    </message>
    <message>
        <source>发送队列已满，删除机器上的场景的请求未发出，未完成！</source>
        <translation>¡La cola de envío está llena: la solicitud de borrar los presets del dispositivo no se envió, no se completó!</translation>
    </message>
    <message>
        <source>发送队列已满，场景密码修改的请求未发出，未完成！</source>
        <translation>¡La cola de envío está llena: la solicitud de cambiar la contraseña del preset no se envió, no se completó!</translation>
    </message>
    <message>
        <source>发送队列已满，恢复出厂设置的请求未发出，未完成！</source>
        <translation>¡La cola de envío está llena: la solicitud de restablecer los ajustes de fábrica no se envió, no se completó!</translation>
    </message>
    <message>
        <source>发送队列已满，预设传输的请求未发出，未完成！</source>
        <translation>¡La cola de envío está llena: una solicitud de la transferencia de presets no se envió, no se completó!</translation>
    </message>
    <message>
        <source>发送队列已满，修改未发送到设备！</source>
        <translation>¡La cola de envío está llena: un cambio no se envió al dispositivo!</translation>
    </message>
    <message>
        <source>设备未应答，修改可能未生效，已读回设备中的设置！</source>
        <translation>El dispositivo no respondió: es posible que un cambio no se haya aplicado; se han vuelto a leer los ajustes del dispositivo.</translation>
    </message>
    <message>
        <source>%1“%2”</source>
        <translation>%1 «%2»</translation>
    </message>
    <message>
        <source>场景 %1 只写入了一部分，请重新加载整机场景！</source>
        <translation>El preset %1 solo se escribió en parte; ¡cargue de nuevo todos los presets!</translation>
    </message>
    <message>
        <source>场景 %1 未写入。</source>
        <translation>El preset %1 no se escribió.</translation>
    </message>
    <message>
        <source>场景 %1 至 %2 未写入。</source>
        <translation>Los presets %1 a %2 no se escribieron.</translation>
    </message>
</context>
</TS>
