<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="zh_CN">
<context>
    <name>KiteWindow</name>
    <message>
        <source>高电平</source>
        <translation>Haut niveau</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Optique</translation>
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
        <translation>Réglage subwoofer</translation>
    </message>
    <message>
        <source>请选择通道(最多%1个通道)</source>
        <translation>Choisir les canaux (%1 au plus)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ModelChnPanel</name>
    <message>
        <source>桥接</source>
        <translation>Pont</translation>
    </message>
    <message>
        <source>确定要将</source>
        <translation>Voulez-vous passer </translation>
    </message>
    <message>
        <source>和</source>
        <translation> et </translation>
    </message>
    <message>
        <source>设置为桥接模式?</source>
        <translation> en mode pont ?</translation>
    </message>
    <message>
        <source>以下输出的EQ和滤波器设置将被改变:</source>
        <translation>Les réglages EQ et filtres de ces sorties seront modifiés :</translation>
    </message>
</context>
<context>
    <name>ModelChnStrip</name>
    <message>
        <source>联调</source>
        <translation>Lien</translation>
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
        <translation>Source :</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>确定将</source>
        <translation>Copier les réglages EQ et filtres de </translation>
    </message>
    <message>
        <source>的EQ和滤波器设置复制给</source>
        <translation> vers </translation>
    </message>
    <message>
        <source>吗?</source>
        <translation> ?</translation>
    </message>
    <message>
        <source>无</source>
        <translation>–</translation>
    </message>
    <message>
        <source>以下输出的EQ和滤波器设置将被改变:</source>
        <translation>Les réglages EQ et filtres de ces sorties seront modifiés :</translation>
    </message>
</context>
<context>
    <name>ModelInputVol</name>
    <message>
        <source>输入音量</source>
        <translation>Volume d&apos;entrée</translation>
    </message>
</context>
<context>
    <name>ModelProfile</name>
    <message>
        <source>高1</source>
        <translation>H1</translation>
    </message>
    <message>
        <source>高2</source>
        <translation>H2</translation>
    </message>
    <message>
        <source>高3</source>
        <translation>H3</translation>
    </message>
    <message>
        <source>高4</source>
        <translation>H4</translation>
    </message>
    <message>
        <source>高5</source>
        <translation>H5</translation>
    </message>
    <message>
        <source>高6</source>
        <translation>H6</translation>
    </message>
    <message>
        <source>高7</source>
        <translation>H7</translation>
    </message>
    <message>
        <source>高8</source>
        <translation>H8</translation>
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
        <translation>Opt-G</translation>
    </message>
    <message>
        <source>光右</source>
        <translation>Opt-D</translation>
    </message>
    <message>
        <source>蓝左</source>
        <translation>BT-G</translation>
    </message>
    <message>
        <source>蓝右</source>
        <translation>BT-D</translation>
    </message>
    <message>
        <source>高电平:</source>
        <translation>Haut :</translation>
    </message>
    <message>
        <source>Aux:</source>
        <translation>Aux :</translation>
    </message>
    <message>
        <source>光纤:</source>
        <translation>Opt. :</translation>
    </message>
    <message>
        <source>蓝牙:</source>
        <translation>BT :</translation>
    </message>
    <message>
        <source>高/低1</source>
        <translation>H/B1</translation>
    </message>
    <message>
        <source>高/低2</source>
        <translation>H/B2</translation>
    </message>
    <message>
        <source>高/低3</source>
        <translation>H/B3</translation>
    </message>
    <message>
        <source>高/低4</source>
        <translation>H/B4</translation>
    </message>
    <message>
        <source>高/低5</source>
        <translation>H/B5</translation>
    </message>
    <message>
        <source>高/低6</source>
        <translation>H/B6</translation>
    </message>
    <message>
        <source>高9</source>
        <translation>H9</translation>
    </message>
    <message>
        <source>高10</source>
        <translation>H10</translation>
    </message>
    <message>
        <source>高11</source>
        <translation>H11</translation>
    </message>
    <message>
        <source>高12</source>
        <translation>H12</translation>
    </message>
    <message>
        <source>高/低:</source>
        <translation>H/B :</translation>
    </message>
    <message>
        <source>高/低电平</source>
        <translation>Haut/Bas</translation>
    </message>
    <message>
        <source>高/低7</source>
        <translation>H/B7</translation>
    </message>
    <message>
        <source>高/低8</source>
        <translation>H/B8</translation>
    </message>
</context>
<context>
    <name>ModelWindow</name>
    <message>
        <source>提示</source>
        <translation>Avis</translation>
    </message>
    <message>
        <source>程序更新失败！</source>
        <translation>Échec de la mise à jour du programme !</translation>
    </message>
    <message>
        <source>固件文件错误，无法升级！</source>
        <translation>Fichier de micrologiciel erroné, mise à jour impossible !</translation>
    </message>
    <message>
        <source>预设传输超时，未完成！</source>
        <translation>Délai dépassé pour le transfert des presets, non terminé !</translation>
    </message>
    <message>
        <source>下载失败或中断，当前程序和设备固件保持不变。</source>
        <translation>Le téléchargement a échoué ou a été interrompu. Le programme en cours et le micrologiciel de l'appareil restent inchangés.</translation>
    </message>
    <message>
        <source>下载失败或中断，当前程序保持不变。</source>
        <translation>Le téléchargement a échoué ou a été interrompu. Le programme en cours reste inchangé.</translation>
    </message>
    <message>
        <source>下载已取消，当前程序和设备固件保持不变。</source>
        <translation>Le téléchargement a été annulé. Le programme en cours et le micrologiciel de l&apos;appareil restent inchangés.</translation>
    </message>
    <message>
        <source>下载已取消，当前程序保持不变。</source>
        <translation>Le téléchargement a été annulé. Le programme en cours reste inchangé.</translation>
    </message>
    <message>
        <source>下载的程序无法验证，已被删除，当前程序保持不变。</source>
        <translation>Le programme téléchargé n'a pas pu être vérifié et a été supprimé. Le programme en cours est conservé.</translation>
    </message>
    <message>
        <source>固件升级失败，程序未下载，当前程序保持不变。</source>
        <translation>La mise à jour du micrologiciel a échoué : le programme n&apos;a pas été téléchargé. Le programme en cours reste inchangé.</translation>
    </message>
    <message>
        <source>超级密码未能验证，请检查网络后重试。</source>
        <translation>Le code de récupération n'a pas pu être vérifié. Vérifiez la connexion Internet et réessayez.</translation>
    </message>
    <message>
        <source>窗口显示的不是设备中的设置，修改将不会发送。是否重新读取设备？</source>
        <translation>La fenêtre n'affiche pas les réglages de l'appareil ; aucune modification ne sera envoyée. Relire l'appareil ?</translation>
    </message>
    <message>
        <source>修改未发送：窗口显示的不是设备中的设置。是否重新读取设备？</source>
        <translation>La modification n'a pas été envoyée : la fenêtre n'affiche pas les réglages de l'appareil. Relire l'appareil ?</translation>
    </message>
    <message>
        <source>重新读取</source>
        <translation>Relire</translation>
    </message>
</context>
</TS>
