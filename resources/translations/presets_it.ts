<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="zh_CN">
<context>
    <name>CCAbout</name>
    <message>
        <source>关于</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>（已最新版本）</source>
        <translation> (aggiornato)</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Versione software:</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>Versione firmware:</translation>
    </message>
    <message>
        <source>设备序列号：</source>
        <translation>Numero di serie:</translation>
    </message>
</context>
<context>
    <name>CCDeleteScene</name>
    <message>
        <source>删除机器单个场景</source>
        <translation>Elimina preset sul dispositivo</translation>
    </message>
    <message>
        <source>全部选择</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Fatto</translation>
    </message>
    <message>
        <source>请勾选!</source>
        <translation>Seleziona un preset!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>您确定要删除选中的场景？</source>
        <translation>Eliminare i preset selezionati?</translation>
    </message>
</context>
<context>
    <name>CCIbisConfig</name>
    <message>
        <source>设置</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>高电平混入音量:</source>
        <translation>Volume mix alto livello:</translation>
    </message>
    <message>
        <source>高电平噪声门阈值:</source>
        <translation>Noise gate alto livello:</translation>
    </message>
    <message>
        <source>AUX噪声门阈值:</source>
        <translation>Noise gate AUX:</translation>
    </message>
    <message>
        <source>光纤噪声门阈值:</source>
        <translation>Noise gate ottico:</translation>
    </message>
    <message>
        <source>语言(Language):</source>
        <translation>Lingua (Language):</translation>
    </message>
    <message>
        <source>自动静音:</source>
        <translation>Muto automatico:</translation>
    </message>
    <message>
        <source>节能模式(30-600S):</source>
        <translation>Risparmio energetico (30-600 s):</translation>
    </message>
    <message>
        <source>自动更新:</source>
        <translation>Aggiornamento automatico:</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Aggiorna firmware</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Ripristino fabbrica</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Spento</translation>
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
        <translation>Avviso</translation>
    </message>
    <message>
        <source>该操作将引起设备重启并恢复到出厂时的状态</source>
        <translation>Il dispositivo si riavvierà tornando allo stato di fabbrica</translation>
    </message>
    <message>
        <source>设备未连接，无法恢复出厂设置！</source>
        <translation>Nessun dispositivo collegato: impossibile ripristinare le impostazioni di fabbrica!</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>错误型号,升级失败</source>
        <translation>Modello errato, aggiornamento non riuscito</translation>
    </message>
    <message>
        <source>错误文件,升级失败</source>
        <translation>File errato, aggiornamento non riuscito</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>Checksum errato, aggiornamento non riuscito</translation>
    </message>
</context>
<context>
    <name>CCLoaderSingleSceneOnMachine</name>
    <message>
        <source>加载机器单个场景</source>
        <translation>Carica un preset dal dispositivo</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>CCPopScene</name>
    <message>
        <source>场景管理</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source> 加载机器上的单个场景</source>
        <translation> Carica un preset dal dispositivo</translation>
    </message>
    <message>
        <source> 保存单个场景到机器</source>
        <translation> Salva un preset sul dispositivo</translation>
    </message>
    <message>
        <source> 删除机器上的单个场景</source>
        <translation> Elimina preset sul dispositivo</translation>
    </message>
    <message>
        <source> 加载电脑上的单个场景</source>
        <translation> Carica un preset dal PC</translation>
    </message>
    <message>
        <source> 保存单个场景到电脑</source>
        <translation> Salva un preset sul PC</translation>
    </message>
    <message>
        <source> 加载电脑的整机场景</source>
        <translation> Carica tutti i preset dal PC</translation>
    </message>
    <message>
        <source> 保存整机场景到电脑</source>
        <translation> Salva tutti i preset sul PC</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>场景名为空, 保存失败！</source>
        <translation>Il nome del preset è vuoto, salvataggio non riuscito!</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salva</translation>
    </message>
</context>
<context>
    <name>CCPwdDoubleInputBox</name>
    <message>
        <source>密码输入</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Inserisci la password</translation>
    </message>
    <message>
        <source>请再次输入密码</source>
        <translation>Inserisci di nuovo la password</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>Inserisci 6 cifre</translation>
    </message>
    <message>
        <source>请再输入一遍确认</source>
        <translation>Ripeti per confermare</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>密码提示</source>
        <translation>Suggerimento</translation>
    </message>
    <message>
        <source>密码输入必须是6位！</source>
        <translation>La password deve avere 6 cifre!</translation>
    </message>
    <message>
        <source>俩次输入不一致，请重新输入！</source>
        <translation>Le due password non coincidono, riprova!</translation>
    </message>
</context>
<context>
    <name>CCPwdForgetInputBox</name>
    <message>
        <source>忘记密码</source>
        <translation>Password dimenticata</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Inserisci la password</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>Inserisci 6 cifre</translation>
    </message>
    <message>
        <source>重置密码</source>
        <translation>Reimposta password</translation>
    </message>
    <message>
        <source>解锁并删除原密码</source>
        <translation>Rimuovi password</translation>
    </message>
    <message>
        <source>请将电脑连接网络，联系当地总代理获取超级密码！</source>
        <translation>Collega il PC a Internet e chiedi un codice di recupero al distributore locale!</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Password errata</translation>
    </message>
    <message>
        <source>未设置更新服务，无法验证超级密码。</source>
        <translation>Nessun servizio di aggiornamento: impossibile verificare il codice di recupero.</translation>
    </message>
    <message>
        <source>请输入超级密码</source>
        <translation>Inserisci il codice di recupero</translation>
    </message>
    <message>
        <source>更新服务地址不可用（须为 https），无法验证超级密码。</source>
        <translation>Indirizzo non valido (serve https): impossibile verificare il codice di recupero.</translation>
    </message>
    <message>
        <source>正在验证超级密码，请稍候……</source>
        <translation>Verifica del codice di recupero in corso, attendere…</translation>
    </message>
</context>
<context>
    <name>CCPwdUnlockInputBox</name>
    <message>
        <source>解锁场景</source>
        <translation>Sblocca preset</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Inserisci la password</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>Inserisci 6 cifre</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>无密码切换</source>
        <translation>Cambia senza password</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Password dimenticata</translation>
    </message>
    <message>
        <source>密码提示</source>
        <translation>Suggerimento</translation>
    </message>
    <message>
        <source>切换其他场景</source>
        <translation>Passa a un altro preset</translation>
    </message>
    <message>
        <source>密码错误，请重新输入！</source>
        <translation>Password errata, riprova!</translation>
    </message>
    <message>
        <source>密码必须是6位数字！</source>
        <translation>La password deve essere di 6 cifre!</translation>
    </message>
</context>
<context>
    <name>CCSaveSingleSceneToMachine</name>
    <message>
        <source>保存单个场景到机器</source>
        <translation>Salva un preset sul dispositivo</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>固件版本太低，密码功能不可用，请升级到最新固件版本！</source>
        <translation>Il firmware è troppo vecchio per le password, aggiornalo all&apos;ultima versione!</translation>
    </message>
    <message>
        <source>请先保存此场景后再设置密码</source>
        <translation>Salva prima il preset, poi imposta una password</translation>
    </message>
    <message>
        <source>密码错误！</source>
        <translation>Password errata!</translation>
    </message>
    <message>
        <source>场景名为空</source>
        <translation>Il nome del preset è vuoto</translation>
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
        <translation>Questo preset è bloccato e non può essere regolato</translation>
    </message>
    <message>
        <source>点击解锁</source>
        <translation>Sblocca</translation>
    </message>
</context>
<context>
    <name>HalfWrittenPresets</name>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>上次加载整机场景未完成，机器上的场景 %1 只写入了一部分，请重新加载整机场景或保存场景到机器！</source>
        <translation>L&apos;ultimo caricamento di tutti i preset non è stato completato; questi preset del dispositivo sono scritti solo in parte: %1. Caricare di nuovo tutti i preset o salvare un preset sul dispositivo!</translation>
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
        <translation>Prima dell&apos;aggiornamento salva i preset sul PC</translation>
    </message>
    <message>
        <source>更新所有</source>
        <translation>Aggiorna tutto</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Aggiorna ora</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Aggiornamento</translation>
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
        <translation>Versione disponibile:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
</context>
</TS>
