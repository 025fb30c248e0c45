<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="zh_CN">
<context>
    <name>CCDelectFinishBox</name>
    <message>
        <source>删除成功！</source>
        <translation>Suppression réussie !</translation>
    </message>
</context>
<context>
    <name>CCDownLoading</name>
    <message>
        <source>加载</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>文件下载中,请不要断开连接或者关闭DSP电源</source>
        <translation>Téléchargement du fichier, ne déconnectez pas et n'éteignez pas le DSP</translation>
    </message>
    <message>
        <source>请等待，谢谢！</source>
        <translation>Veuillez patienter, merci !</translation>
    </message>
    <message>
        <source>下载速度：</source>
        <translation>Vitesse de téléchargement :</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CCFactoryGoingBox</name>
    <message>
        <source>恢复出厂设置进行中，请耐心等待......！</source>
        <translation>Réinitialisation d'usine en cours, veuillez patienter...!</translation>
    </message>
</context>
<context>
    <name>CCMessageBox</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CCNoticePopup</name>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CCResetEq</name>
    <message>
        <source>重置均衡</source>
        <translation>Réinitialiser l'EQ</translation>
    </message>
    <message>
        <source>重置所选通道的EQ</source>
        <translation>Réinitialiser les canaux sélectionnés</translation>
    </message>
    <message>
        <source>重置所有通道的EQ</source>
        <translation>Réinitialiser tous les canaux</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CCSaveFinishBox</name>
    <message>
        <source>恭喜，保存数据成功！</source>
        <translation>Les données ont été enregistrées !</translation>
    </message>
</context>
<context>
    <name>CCTitleBar</name>
    <message>
        <source>未连接</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>主音源:</source>
        <translation>Source :</translation>
    </message>
    <message>
        <source>高/低电平</source>
        <translation>Haut/Bas</translation>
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
        <translation>Mix haut niv.</translation>
    </message>
    <message>
        <source>当前</source>
        <translation>Actuel</translation>
    </message>
    <message>
        <source>场景管理</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>调音 </source>
        <translation>Réglage </translation>
    </message>
    <message>
        <source>预设 </source>
        <translation>Preset </translation>
    </message>
    <message>
        <source>发现新版本，点击前往更新</source>
        <translation>Nouvelle version disponible, cliquez pour mettre à jour</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>设备的音源%1不在本机型的列表中</source>
        <translation>L'appareil utilise la source %1, que ce modèle ne répertorie pas</translation>
    </message>
</context>
<context>
    <name>CCUpgradeSuggestionBox</name>
    <message>
        <source>请先下载对应型号的最新固件后再进行升级。固件下载地址：</source>
        <translation>Téléchargez d'abord le dernier micrologiciel du modèle correspondant avant la mise à jour. Lien de téléchargement :</translation>
    </message>
    <message>
        <source>点击前往下载</source>
        <translation>Cliquez pour télécharger</translation>
    </message>
    <message>
        <source>请先下载对应型号的最新固件后再进行升级。</source>
        <translation>Téléchargez d'abord le dernier micrologiciel du modèle correspondant avant la mise à jour.</translation>
    </message>
</context>
<context>
    <name>CCUsbLoading</name>
    <message>
        <source>加载</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>正在加载,请不要断开连接或者关闭DSP电源</source>
        <translation>Chargement en cours, ne déconnectez pas et n'éteignez pas le DSP</translation>
    </message>
    <message>
        <source>请等待，谢谢！</source>
        <translation>Veuillez patienter, merci !</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>若中止升级，下次连接设备时需手动完成固件升级。是否确认中止？</source>
        <translation>Si vous arrêtez maintenant, la mise à jour du micrologiciel devra être faite manuellement à la prochaine connexion. Voulez-vous arrêter ?</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>提示</source>
        <translation>Avis</translation>
    </message>
    <message>
        <source>设置无法保存到 %1（%2）。本次的更改在程序关闭后将丢失。</source>
        <translation>Les réglages ne peuvent pas être enregistrés dans %1 (%2). Les modifications seront perdues à la fermeture du programme.</translation>
    </message>
    <message>
        <source>它不是可读的设置文件</source>
        <translation>ce n'est pas un fichier de réglages lisible</translation>
    </message>
    <message>
        <source>程序没有写入它的权限</source>
        <translation>le programme n'a pas le droit d'y écrire</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>打开文件</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>打开升级文件</source>
        <translation>Ouvrir le fichier de mise à jour</translation>
    </message>
</context>
</TS>