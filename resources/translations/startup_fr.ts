<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CCModelButtonOK</name>
    <message>
        <source>确定</source>
        <translation>Valider</translation>
    </message>
</context>
<context>
    <name>ModelSelectionPanel</name>
    <message>
        <source>提示</source>
        <translation>Avis</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Somme de contrôle erronée, mise à jour échouée</translation>
    </message>
    <message>
        <source>选择机型：</source>
        <translation>Choisissez le modèle :</translation>
    </message>
    <message>
        <source>加载中, 请等待 ......</source>
        <translation>Chargement, veuillez patienter ...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>提示</source>
        <translation>Avis</translation>
    </message>
    <message>
        <source>升级前，请选择正确型号的固件,否则会导致升级失败</source>
        <translation>Avant la mise à jour, choisissez le micrologiciel du bon modèle, sinon la mise à jour échouera</translation>
    </message>
    <message>
        <source>升级前请确认所选固件型号正确，否则将导致升级失败!</source>
        <translation>Vérifiez que le micrologiciel correspond au modèle de l&apos;appareil, sinon la mise à jour échouera !</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Somme de contrôle erronée, mise à jour échouée</translation>
    </message>
    <message>
        <source>无法在临时文件夹 %1 中创建锁文件：%2</source>
        <translation>Le fichier de verrou ne peut pas être créé dans le dossier temporaire %1 : %2</translation>
    </message>
    <message>
        <source>该文件夹不存在。</source>
        <translation>Le dossier n'existe pas.</translation>
    </message>
    <message>
        <source>该路径不是文件夹。</source>
        <translation>Le chemin n'est pas un dossier.</translation>
    </message>
    <message>
        <source>没有在该文件夹中写入的权限。</source>
        <translation>Le programme n'a pas le droit d'écrire dans ce dossier.</translation>
    </message>
    <message>
        <source>系统拒绝在该文件夹中创建文件。</source>
        <translation>Le système refuse de créer un fichier dans ce dossier.</translation>
    </message>
</context>
<context>
    <name>UpdateFirmware</name>
    <message>
        <source>升级</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>正在升级,请不要断开连接或者关闭DSP电源</source>
        <translation>Mise à jour en cours, ne débranchez pas et n&apos;éteignez pas le DSP</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Avis</translation>
    </message>
    <message>
        <source>升级完成!</source>
        <translation>Mise à jour terminée !</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Somme de contrôle erronée, mise à jour échouée</translation>
    </message>
    <message>
        <source>错误文件,升级失败</source>
        <translation>Fichier incorrect, échec de la mise à jour</translation>
    </message>
    <message>
        <source>升级失败！错误码：%1</source>
        <translation>Échec de la mise à jour. Code d&apos;erreur : %1</translation>
    </message>
    <message>
        <source>升级失败！设备没有及时应答（超时）。错误码：%1</source>
        <translation>Échec de la mise à jour : l&apos;appareil n&apos;a pas répondu à temps (délai dépassé). Code d&apos;erreur : %1</translation>
    </message>
</context>
</TS>
