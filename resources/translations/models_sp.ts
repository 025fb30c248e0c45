<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_CN">
<context>
    <name>KiteWindow</name>
    <message>
        <source>高电平</source>
        <translation>Alto nivel</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Óptica</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
</context>
<context>
    <name>ModelBassSetting</name>
    <message>
        <source>超低音设置</source>
        <translation>Ajuste de subwoofer</translation>
    </message>
    <message>
        <source>请选择通道(最多%1个通道)</source>
        <translation>Seleccione los canales (máximo %1)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>ModelChnPanel</name>
    <message>
        <source>桥接</source>
        <translation>BTL</translation>
    </message>
    <message>
        <source>确定要将</source>
        <translation>¿Desea poner </translation>
    </message>
    <message>
        <source>和</source>
        <translation> y </translation>
    </message>
    <message>
        <source>设置为桥接模式?</source>
        <translation> en modo puente?</translation>
    </message>
    <message>
        <source>以下输出的EQ和滤波器设置将被改变:</source>
        <translation>Se cambiarán los ajustes de EQ y filtros de estas salidas:</translation>
    </message>
</context>
<context>
    <name>ModelChnStrip</name>
    <message>
        <source>联调</source>
        <translation>Unir</translation>
    </message>
    <message>
        <source>反相</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>正相</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>输入源:</source>
        <translation>Fuente:</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Elegir</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>确定将</source>
        <translation>¿Copiar los ajustes de EQ y filtros de </translation>
    </message>
    <message>
        <source>的EQ和滤波器设置复制给</source>
        <translation> a </translation>
    </message>
    <message>
        <source>吗?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>无</source>
        <translation>–</translation>
    </message>
    <message>
        <source>以下输出的EQ和滤波器设置将被改变:</source>
        <translation>Se cambiarán los ajustes de EQ y filtros de estas salidas:</translation>
    </message>
</context>
<context>
    <name>ModelInputVol</name>
    <message>
        <source>输入音量</source>
        <translation>Volumen de entrada</translation>
    </message>
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>高1</source>
        <translation>Alto 1</translation>
    </message>
    <message>
        <source>高2</source>
        <translation>Alto 2</translation>
    </message>
    <message>
        <source>高3</source>
        <translation>Alto 3</translation>
    </message>
    <message>
        <source>高4</source>
        <translation>Alto 4</translation>
    </message>
    <message>
        <source>高5</source>
        <translation>Alto 5</translation>
    </message>
    <message>
        <source>高6</source>
        <translation>Alto 6</translation>
    </message>
    <message>
        <source>高7</source>
        <translation>Alto 7</translation>
    </message>
    <message>
        <source>高8</source>
        <translation>Alto 8</translation>
    </message>
    <message>
        <source>AUX1</source>
        <translation>AUX1</translation>
    </message>
    <message>
        <source>AUX2</source>
        <translation>AUX2</translation>
    </message>
    <message>
        <source>光左</source>
        <translation>Ópt-I</translation>
    </message>
    <message>
        <source>光右</source>
        <translation>Ópt-D</translation>
    </message>
    <message>
        <source>蓝左</source>
        <translation>BT-I</translation>
    </message>
    <message>
        <source>蓝右</source>
        <translation>BT-D</translation>
    </message>
    <message>
        <source>高电平:</source>
        <translation>Alto:</translation>
    </message>
    <message>
        <source>Aux:</source>
        <translation>Aux:</translation>
    </message>
    <message>
        <source>光纤:</source>
        <translation>Óptica:</translation>
    </message>
    <message>
        <source>蓝牙:</source>
        <translation>BT:</translation>
    </message>
    <message>
        <source>高/低1</source>
        <translation>H/L1</translation>
    </message>
    <message>
        <source>高/低2</source>
        <translation>H/L2</translation>
    </message>
    <message>
        <source>高/低3</source>
        <translation>H/L3</translation>
    </message>
    <message>
        <source>高/低4</source>
        <translation>H/L4</translation>
    </message>
    <message>
        <source>高/低5</source>
        <translation>H/L5</translation>
    </message>
    <message>
        <source>高/低6</source>
        <translation>H/L6</translation>
    </message>
    <message>
        <source>高9</source>
        <translation>Alto 9</translation>
    </message>
    <message>
        <source>高10</source>
        <translation>Alto 10</translation>
    </message>
    <message>
        <source>高11</source>
        <translation>Alto 11</translation>
    </message>
    <message>
        <source>高12</source>
        <translation>Alto 12</translation>
    </message>
    <message>
        <source>高/低:</source>
        <translation>Niv. H/L:</translation>
    </message>
    <message>
        <source>高/低电平</source>
        <translation>Niv. H/L</translation>
    </message>
    <message>
        <source>高/低7</source>
        <translation>H/L7</translation>
    </message>
    <message>
        <source>高/低8</source>
        <translation>H/L8</translation>
    </message>
</context>
<context>
    <name>ModelWindow</name>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>程序更新失败！</source>
        <translation>¡Error al actualizar el programa!</translation>
    </message>
    <message>
        <source>固件文件错误，无法升级！</source>
        <translation>¡Archivo de firmware erróneo, no se puede actualizar!</translation>
    </message>
    <message>
        <source>预设传输超时，未完成！</source>
        <translation>¡Se agotó el tiempo de la transferencia de presets, no se completó!</translation>
    </message>
    <message>
        <source>下载失败或中断，当前程序和设备固件保持不变。</source>
        <translation>La descarga falló o se interrumpió. El programa en uso y el firmware del equipo no se modifican.</translation>
    </message>
    <message>
        <source>下载失败或中断，当前程序保持不变。</source>
        <translation>La descarga falló o se interrumpió. El programa en uso no se modifica.</translation>
    </message>
    <message>
        <source>下载已取消，当前程序和设备固件保持不变。</source>
        <translation>La descarga se canceló. El programa en uso y el firmware del equipo no se modifican.</translation>
    </message>
    <message>
        <source>下载已取消，当前程序保持不变。</source>
        <translation>La descarga se canceló. El programa en uso no se modifica.</translation>
    </message>
    <message>
        <source>下载的程序无法验证，已被删除，当前程序保持不变。</source>
        <translation>El programa descargado no se pudo verificar y se ha eliminado. Se conserva el programa en uso.</translation>
    </message>
    <message>
        <source>固件升级失败，程序未下载，当前程序保持不变。</source>
        <translation>La actualización del firmware falló, por lo que el programa no se descargó. El programa en uso no se modifica.</translation>
    </message>
    <message>
        <source>超级密码未能验证，请检查网络后重试。</source>
        <translation>No se pudo comprobar el código de recuperación. Compruebe la conexión a Internet y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>窗口显示的不是设备中的设置，修改将不会发送。是否重新读取设备？</source>
        <translation>La ventana no muestra los ajustes del dispositivo, por lo que no se enviará ningún cambio. ¿Volver a leer el dispositivo?</translation>
    </message>
    <message>
        <source>修改未发送：窗口显示的不是设备中的设置。是否重新读取设备？</source>
        <translation>El cambio no se envió: la ventana no muestra los ajustes del dispositivo. ¿Volver a leer el dispositivo?</translation>
    </message>
    <message>
        <source>重新读取</source>
        <translation>Volver a leer</translation>
    </message>
</context>
</TS>
