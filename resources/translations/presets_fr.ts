<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="zh_CN">
<context>
    <name>CCAbout</name>
    <message>
        <source>关于</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>（已最新版本）</source>
        <translation> (à jour)</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Version du logiciel :</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>Version du micrologiciel :</translation>
    </message>
    <message>
        <source>设备序列号：</source>
        <translation>Numéro de série :</translation>
    </message>
</context>
<context>
    <name>CCDeleteScene</name>
    <message>
        <source>删除机器单个场景</source>
        <translation>Supprimer des presets de l&apos;appareil</translation>
    </message>
    <message>
        <source>全部选择</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>请勾选!</source>
        <translation>Cochez un preset !</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>您确定要删除选中的场景？</source>
        <translation>Supprimer les presets sélectionnés ?</translation>
    </message>
</context>
<context>
    <name>CCIbisConfig</name>
    <message>
        <source>设置</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>高电平混入音量:</source>
        <translation>Volume du mixage haut niveau :</translation>
    </message>
    <message>
        <source>高电平噪声门阈值:</source>
        <translation>Anti-bruit haut niveau :</translation>
    </message>
    <message>
        <source>AUX噪声门阈值:</source>
        <translation>Anti-bruit AUX :</translation>
    </message>
    <message>
        <source>光纤噪声门阈值:</source>
        <translation>Anti-bruit optique :</translation>
    </message>
    <message>
        <source>语言(Language):</source>
        <translation>Langue (Language) :</translation>
    </message>
    <message>
        <source>自动静音:</source>
        <translation>Sourdine auto :</translation>
    </message>
    <message>
        <source>节能模式(30-600S):</source>
        <translation>Économie d&apos;énergie (30-600 s) :</translation>
    </message>
    <message>
        <source>自动更新:</source>
        <translation>Mise à jour auto :</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>MàJ micrologiciel</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Réglages d&apos;usine</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Désactivé</translation>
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
        <translation>Information</translation>
    </message>
    <message>
        <source>该操作将引起设备重启并恢复到出厂时的状态</source>
        <translation>L&apos;appareil va redémarrer et revenir à son état d&apos;usine</translation>
    </message>
    <message>
        <source>设备未连接，无法恢复出厂设置！</source>
        <translation>Aucun appareil connecté : impossible de revenir aux réglages d&apos;usine !</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>错误型号,升级失败</source>
        <translation>Modèle incorrect, échec de la mise à jour</translation>
    </message>
    <message>
        <source>错误文件,升级失败</source>
        <translation>Fichier incorrect, échec de la mise à jour</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Somme de contrôle incorrecte, échec de la mise à jour</translation>
    </message>
</context>
<context>
    <name>CCLoaderSingleSceneOnMachine</name>
    <message>
        <source>加载机器单个场景</source>
        <translation>Charger un preset de l&apos;appareil</translation>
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
    <name>CCPopScene</name>
    <message>
        <source>场景管理</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source> 加载机器上的单个场景</source>
        <translation> Charger un preset de l&apos;appareil</translation>
    </message>
    <message>
        <source> 保存单个场景到机器</source>
        <translation> Enregistrer un preset dans l&apos;appareil</translation>
    </message>
    <message>
        <source> 删除机器上的单个场景</source>
        <translation> Supprimer des presets de l&apos;appareil</translation>
    </message>
    <message>
        <source> 加载电脑上的单个场景</source>
        <translation> Charger un preset du PC</translation>
    </message>
    <message>
        <source> 保存单个场景到电脑</source>
        <translation> Enregistrer un preset sur le PC</translation>
    </message>
    <message>
        <source> 加载电脑的整机场景</source>
        <translation> Charger tous les presets du PC</translation>
    </message>
    <message>
        <source> 保存整机场景到电脑</source>
        <translation> Enregistrer tous les presets sur le PC</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>场景名为空, 保存失败！</source>
        <translation>Le nom du preset est vide, échec de l&apos;enregistrement !</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>CCPwdDoubleInputBox</name>
    <message>
        <source>密码输入</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Saisissez le mot de passe</translation>
    </message>
    <message>
        <source>请再次输入密码</source>
        <translation>Saisissez-le à nouveau</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>Saisissez 6 chiffres</translation>
    </message>
    <message>
        <source>请再输入一遍确认</source>
        <translation>Répétez pour confirmer</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>密码提示</source>
        <translation>Indication</translation>
    </message>
    <message>
        <source>密码输入必须是6位！</source>
        <translation>Le mot de passe doit comporter 6 chiffres !</translation>
    </message>
    <message>
        <source>俩次输入不一致，请重新输入！</source>
        <translation>Les deux saisies diffèrent, recommencez !</translation>
    </message>
</context>
<context>
    <name>CCPwdForgetInputBox</name>
    <message>
        <source>忘记密码</source>
        <translation>Mot de passe oublié</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Saisissez le mot de passe</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>Saisissez 6 chiffres</translation>
    </message>
    <message>
        <source>重置密码</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>解锁并删除原密码</source>
        <translation>Déverrouiller et supprimer</translation>
    </message>
    <message>
        <source>请将电脑连接网络，联系当地总代理获取超级密码！</source>
        <translation>Connectez le PC à Internet et demandez un code de récupération à votre distributeur !</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Mot de passe incorrect</translation>
    </message>
    <message>
        <source>未设置更新服务，无法验证超级密码。</source>
        <translation>Aucun service de mise à jour configuré : le code de récupération ne peut pas être vérifié.</translation>
    </message>
    <message>
        <source>请输入超级密码</source>
        <translation>Saisissez le code de récupération</translation>
    </message>
    <message>
        <source>更新服务地址不可用（须为 https），无法验证超级密码。</source>
        <translation>Adresse du service inutilisable (https requis) : code de récupération non vérifiable.</translation>
    </message>
    <message>
        <source>正在验证超级密码，请稍候……</source>
        <translation>Vérification du code de récupération, veuillez patienter…</translation>
    </message>
</context>
<context>
    <name>CCPwdUnlockInputBox</name>
    <message>
        <source>解锁场景</source>
        <translation>Débloquer preset</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Saisissez le mot de passe</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>Saisissez 6 chiffres</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>无密码切换</source>
        <translation>Changer sans mot de passe</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Mot de passe oublié</translation>
    </message>
    <message>
        <source>密码提示</source>
        <translation>Indication</translation>
    </message>
    <message>
        <source>切换其他场景</source>
        <translation>Passer à un autre preset</translation>
    </message>
    <message>
        <source>密码错误，请重新输入！</source>
        <translation>Mot de passe incorrect, réessayez !</translation>
    </message>
    <message>
        <source>密码必须是6位数字！</source>
        <translation>Le mot de passe doit être de 6 chiffres !</translation>
    </message>
</context>
<context>
    <name>CCSaveSingleSceneToMachine</name>
    <message>
        <source>保存单个场景到机器</source>
        <translation>Enregistrer un preset dans l&apos;appareil</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>固件版本太低，密码功能不可用，请升级到最新固件版本！</source>
        <translation>Le micrologiciel est trop ancien pour les mots de passe, mettez-le à jour !</translation>
    </message>
    <message>
        <source>请先保存此场景后再设置密码</source>
        <translation>Enregistrez d&apos;abord ce preset, puis définissez un mot de passe</translation>
    </message>
    <message>
        <source>密码错误！</source>
        <translation>Mot de passe incorrect !</translation>
    </message>
    <message>
        <source>场景名为空</source>
        <translation>Le nom du preset est vide</translation>
    </message>
</context>
<context>
    <name>CCSceneDialogBase</name>
    <message>
        <source>预设 %1</source>
        <translation>Préréglage %1</translation>
    </message>
</context>
<context>
    <name>CCWindowMask</name>
    <message>
        <source>此场景已加密，无法进行调音</source>
        <translation>Ce preset est verrouillé et ne peut pas être réglé</translation>
    </message>
    <message>
        <source>点击解锁</source>
        <translation>Ouvrir</translation>
    </message>
</context>
<context>
    <name>HalfWrittenPresets</name>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>上次加载整机场景未完成，机器上的场景 %1 只写入了一部分，请重新加载整机场景或保存场景到机器！</source>
        <translation>Le dernier chargement de tous les presets n&apos;est pas terminé ; ces presets de l&apos;appareil ne sont écrits qu&apos;en partie : %1. Chargez à nouveau tous les presets ou enregistrez un preset dans l&apos;appareil !</translation>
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
        <translation>Avant la mise à jour, enregistrez les presets sur le PC</translation>
    </message>
    <message>
        <source>更新所有</source>
        <translation>Tout mettre à jour</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>软件</source>
        <translation>Logiciel</translation>
    </message>
    <message>
        <source>固件</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>可更新版本：</source>
        <translation>Version disponible :</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
</context>
</TS>
