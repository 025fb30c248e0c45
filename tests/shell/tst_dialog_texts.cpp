// The shell's notices, progress popups and message boxes show their texts whole in every language, and
// none runs to the edge of its box; the message boxes with the program's own messages.
#include "DialogTexts.h"
#include "ShellTestSupport.h"

#include "device/SaveFailure.h"
#include "shell/CCMessageBox.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCProgressPopups.h"
#include "shell/CCResetEq.h"

#include <QDir>
#include <QSettings>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// A message the program shows in a message box: its translation context and Chinese text, what follows
// it untranslated, and the box's buttons and icon.
struct Message
{
    // Context and text together are the key of the translation, so both must match what the
    // program itself passes, character for character. A pair that is not in the translation comes
    // back as the Chinese text.
    const char* context;
    const char* text;
    // Takes the place of %1 if the translated text has one, and otherwise follows its end; empty
    // when there is nothing to add.
    const char* tail;
    int buttons;
    int icon;
};

// Every message of the presets, the shell, start-up, the device link and the model windows.
const Message kMessages[] = {
    {"CCDeleteScene", "您确定要删除选中的场景？", "", 0x404000, 1},
    {"CCIbisConfig", "该操作将引起设备重启并恢复到出厂时的状态", "", 0x404000, 1},
    {"CCIbisConfig", "设备未连接，无法恢复出厂设置！", "", 0x400, 1},
    {"CCIbisConfig", "错误型号,升级失败", "", 0x400, 1},
    {"CCIbisConfig", "错误文件,升级失败", "", 0x400, 1},
    {"CCIbisConfig", "错误校验和,升级失败", "", 0x400, 1},
    {"CCPopScene", "场景名为空, 保存失败！", "", 0x400, 1},
    {"CCSaveSingleSceneToMachine", "固件版本太低，密码功能不可用，请升级到最新固件版本！", "", 0x400, 1},
    {"CCSaveSingleSceneToMachine", "密码错误！", "", 0x400, 1},
    {"CCUsbLoading", "若中止升级，下次连接设备时需手动完成固件升级。是否确认中止？", "", 0x404000, 1},
    {"QObject", "升级前请确认所选固件型号正确，否则将导致升级失败!", "", 0x404000, 1},
    {"QObject", "错误校验和,升级失败", "", 0x400, 1},
    {"QObject", "升级前，请选择正确型号的固件,否则会导致升级失败", "", 0x404000, 1},
    {"ModelSelectionPanel", "错误校验和,升级失败", "", 0x400, 1},
    {"UpdateFirmware", "升级完成!", "", 0x4000, 2},
    {"UpdateFirmware", "错误校验和,升级失败", "", 0x400, 1},
    {"UpdateFirmware", "错误文件,升级失败", "", 0x400, 1},
    {"UpdateFirmware", "升级失败！错误码：%1", "1", 0x4000, 1},
    {"UpdateFirmware", "升级失败！设备没有及时应答（超时）。错误码：%1", "3", 0x4000, 1},
    {"DSPCommunicator", "保存失败！", "", 0x400, 1},
    {"DSPCommunicator", "保存成功！", "", 0x400, 2},
    {"DSPCommunicator", "场景文件型号错误,加载失败！", "", 0x400, 1},
    {"DSPCommunicator", "场景文件中没有场景,加载失败！", "", 0x400, 1},
    {"DSPCommunicator", "场景文件无法读取,加载失败！", "", 0x400, 1},
    {"DSPCommunicator", "场景正在写入,请稍候！", "", 0x400, 1},
    {"DSPCommunicator", "场景正在读取,请稍候！", "", 0x400, 1},
    {"DSPCommunicator", "预设传输超时，未完成！", "", 0x400, 1},
    {"DSPCommunicator", "设备连接已断开，预设传输未完成！", "", 0x400, 1},
    {"DSPCommunicator", "连接时读取设备数据超时，未完成！", "", 0x400, 1},
    {"DSPCommunicator", "设备连接已断开，连接时读取设备数据未完成！", "", 0x400, 1},
    {"DSPCommunicator", "保存场景到机器超时，未完成！", "", 0x400, 1},
    {"DSPCommunicator", "设备连接已断开，保存场景到机器未完成！", "", 0x400, 1},
    {"DSPCommunicator", "删除机器上的场景超时，未完成！", "", 0x400, 1},
    {"DSPCommunicator", "设备连接已断开，删除机器上的场景未完成！", "", 0x400, 1},
    {"DSPCommunicator", "场景密码修改超时，未完成！", "", 0x400, 1},
    {"DSPCommunicator", "设备连接已断开，场景密码修改未完成！", "", 0x400, 1},
    {"DSPCommunicator", "恢复出厂设置超时，未完成！", "", 0x400, 1},
    {"DSPCommunicator", "设备连接已断开，恢复出厂设置未完成！", "", 0x400, 1},
    {"DSPCommunicator", "设备连接已断开，固件升级未完成！", "", 0x400, 1},
    {"EqImportFile", "EQ文件错误,加载失败！", "", 0x400, 1},
    {"ModelWindow", "下载失败或中断，当前程序和设备固件保持不变。", "", 0x400, 1},
    {"ModelWindow", "下载的程序无法验证，已被删除，当前程序保持不变。", "", 0x400, 1},
    {"ModelWindow", "固件升级失败，程序未下载，当前程序保持不变。", "", 0x400, 1},
    {"ModelWindow", "程序更新失败！", "", 0x400, 1},
    {"ModelWindow", "固件文件错误，无法升级！", "", 0x400, 1},
    {"ModelWindow", "超级密码未能验证，请检查网络后重试。", "", 0x400, 1},
};

// The lookup happens at the moment of the call, so the language must be set before it; a text
// fetched earlier stays in the language of that time.
QString translated(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

using Maker = std::function<QWidget*()>;

// Pairs a name for the fault report with a function that makes the popup. Nothing is built until
// that function is called, so the popups can be made one at a time. Each call gives a new widget
// without a parent, which the caller must delete.
QVector<QPair<QString, Maker>> popupCases()
{
    QVector<QPair<QString, Maker>> cases {
        {"deleted", [] { return new CCDelectFinishBox; }},
        {"saved", [] { return new CCSaveFinishBox; }},
        {"factory reset", [] { return new CCFactoryGoingBox; }},
        {"bridge question",
            [] {
                // The question is joined from three separately translated pieces around the two
                // channel names, in the same order in every language: in Chinese,
                // 确定要将CH1和CH2设置为桥接模式?
                return new CCBridgeBox(translated("ModelChnPanel", "确定要将") + QStringLiteral("CH1")
                    + translated("ModelChnPanel", "和") + QStringLiteral("CH2")
                    + translated("ModelChnPanel", "设置为桥接模式?"));
            }},
        {"reset EQ", [] { return new CCResetEq; }},
        {"loading", [] { return new CCUsbLoading; }},
        {"firmware transfer",
            [] {
                // As the firmware transfer sets it up.
                auto* popup = new CCUsbLoading;
                popup->setMode(CCUsbLoading::FirmwareMode);
                popup->setTitle(translated("UpdateFirmware", "升级"));
                popup->setText(translated("UpdateFirmware", "正在升级,请不要断开连接或者关闭DSP电源"));
                return popup;
            }},
        {"download",
            [] {
                auto* popup = new CCDownLoading;
                // Speed and progress are filled in so that the popup is measured with its changing
                // values showing.
                popup->setSpeed(QStringLiteral("1023.9KB/s"));
                popup->setProgress(40);
                return popup;
            }},
    };
    for (const Message& m : kMessages) {
        // The row is captured by value; its pointers lead to string literals, so the copy holds
        // after the loop has moved on. Both parts of the name are put in by one call of arg, so a
        // %1 inside a message stays in the name as it is.
        cases.append(
            {QStringLiteral("message %1 \"%2\"").arg(QLatin1String(m.context), QString::fromUtf8(m.text)), [m] {
                 auto* box = new CCMessageBox;
                 const QString text = translated(m.context, m.text);
                 const QString tail = QString::fromUtf8(m.tail);
                 // The translated text decides where the tail goes: "升级失败！错误码：%1" with the tail
                 // "1" ends in "：1", while a text without %1 gets the tail added at its end.
                 // Calling arg on a text without a place for it would drop the tail and print a
                 // warning.
                 box->setMessage(translated(m.context, "提示"),
                     text.contains(QLatin1String("%1")) ? text.arg(tail) : text + tail, m.buttons, m.icon);
                 return box;
             }});
    }
    // A failed save, for each cause, as the device link tells it.
    using C = SaveFailure::Cause;
    // The cause is captured by value as well, since the loop variable is gone by the time the box
    // is made. These names carry the cause as a number, the enumerator's own value.
    for (C cause : {C::NoPermission, C::ReadOnlyDisk, C::DiskFull, C::NoFolder}) {
        cases.append({QStringLiteral("save failed, cause %1").arg(int(cause)), [cause] {
                          auto* box = new CCMessageBox;
                          // The path fills %1 and the reason %2, and the remedy follows on a line
                          // of its own. One call of arg puts in both, so a percent sign in the
                          // path could not be mistaken for the place of the reason. The reason is
                          // asked for with an empty system text, so the box is measured with the
                          // program's own words.
                          box->setMessage(translated("DSPCommunicator", "提示"),
                              translated("DSPCommunicator", "保存失败！无法写入文件 %1：%2")
                                      .arg(QDir::toNativeSeparators(
                                               QStringLiteral("/home/installer/Presets/Preset for the car.txt")),
                                          SaveFailure::reason(cause, QString()))
                                  + QLatin1Char('\n') + SaveFailure::remedy(),
                              0x400, 1);
                          return box;
                      }});
    }
    return cases;
}

} // namespace

// Both tests run once for each language row. A row keeps its Language object as a local until it
// ends, and makes it before it fetches the translated texts it checks. One test compares a few
// messages word for word; the other shows each popup and looks for texts that do not fit.
class TestDialogTexts : public QObject
{
    Q_OBJECT
private slots:
    // The rows come from the shared list of languages, so a language added there is tested here
    // without a change, whereas the failure messages need a row written by hand.
    void textsFit_data()
    {
        QTest::addColumn<QString>("lang");
        for (const QString& lang : DialogTexts::languages())
            QTest::newRow(qPrintable(lang)) << lang;
    }

    // A failed firmware transfer gives its code as the language writes it, and says when the unit did
    // not answer in time; a failed save says why in the language, and what to do.
    void failuresToldInTheLanguage_data()
    {
        // The columns after the language hold whole expected texts: the failure with code 5, the
        // timeout with code 3, and the reason for a missing folder joined to the remedy by a line
        // break.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QString>("timedOut");
        QTest::addColumn<QString>("noFolder");
        // The firmware messages of this row are the source texts themselves with the number filled
        // in, so a Chinese translation that rewords them fails here.
        QTest::newRow("cn") << "cn"
                            << "升级失败！错误码：5"
                            << "升级失败！设备没有及时应答（超时）。错误码：3"
                            << "该文件夹不存在。\n请选择其他文件夹。";
        QTest::newRow("en") << "en"
                            << "Upgrade failed. Error code: 5"
                            << "Upgrade failed: the unit did not answer in time (timed out). Error code: 3"
                            << "This folder does not exist.\nPlease choose another folder.";
        QTest::newRow("de") << "de"
                            << "Aktualisierung fehlgeschlagen. Fehlercode: 5"
                            << "Aktualisierung fehlgeschlagen: Das Gerät hat nicht rechtzeitig geantwortet "
                               "(Zeitüberschreitung). Fehlercode: 3"
                            << "Dieser Ordner existiert nicht.\nBitte wählen Sie einen anderen Ordner.";
        // The comparison is exact, so the space French sets before a colon counts too.
        QTest::newRow("fr") << "fr"
                            << "Échec de la mise à jour. Code d'erreur : 5"
                            << "Échec de la mise à jour : l'appareil n'a pas répondu à temps (délai dépassé). "
                               "Code d'erreur : 3"
                            << "Ce dossier n'existe pas.\nVeuillez choisir un autre dossier.";
        QTest::newRow("it") << "it"
                            << "Aggiornamento non riuscito. Codice di errore: 5"
                            << "Aggiornamento non riuscito: il dispositivo non ha risposto in tempo (tempo scaduto). "
                               "Codice di errore: 3"
                            << "Questa cartella non esiste.\nScegliere un'altra cartella.";
        QTest::newRow("sp") << "sp"
                            << "La actualización falló. Código de error: 5"
                            << "La actualización falló: el equipo no respondió a tiempo (tiempo agotado). "
                               "Código de error: 3"
                            << "Esta carpeta no existe.\nElija otra carpeta.";
        QTest::newRow("kr") << "kr"
                            << "업그레이드 실패. 오류 코드: 5"
                            << "업그레이드 실패: 장치가 제시간에 응답하지 않았습니다(시간 초과). 오류 코드: 3"
                            << "이 폴더가 없습니다.\n다른 폴더를 선택하십시오.";
    }
    void failuresToldInTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, failed);
        QFETCH(QString, timedOut);
        QFETCH(QString, noFolder);
        using C = SaveFailure::Cause;
        // The order matters only in that the Chinese reasons below are stored in it and looked up
        // again by the same index.
        const QVector<C> causes {C::NoPermission, C::ReadOnlyDisk, C::DiskFull, C::NoFolder};
        // Collected before the language is set, while the reasons still come out in Chinese.
        // Fetched after it, they would already be translated, and the last check would find them
        // equal in every row.
        QStringList chinese;
        for (C cause : causes)
            chinese << SaveFailure::reason(cause, QString());
        const DialogTexts::Language language(lang);
        // Checked before any text, because a missing translation falls back to Chinese: the
        // firmware messages of the cn row would then match with nothing loaded.
        QVERIFY(language.loaded());
        QCOMPARE(translated("UpdateFirmware", "升级失败！错误码：%1").arg(5), failed);
        QCOMPARE(translated("UpdateFirmware", "升级失败！设备没有及时应答（超时）。错误码：%1").arg(3), timedOut);
        // An English system text is passed in, yet the expected text holds none of it, so this
        // cause must be told in the program's own words.
        QCOMPARE(SaveFailure::reason(SaveFailure::Cause::NoFolder, QStringLiteral("No such file or directory"))
                + QLatin1Char('\n') + SaveFailure::remedy(),
            noFolder);
        // Every cause the program knows is told in the language, never in the system's words.
        for (int k = 0; k < causes.size(); ++k) {
            // For cn the reason must equal the one fetched earlier with an empty system text, so
            // system words showing through would fail. In the other languages it must differ from
            // the Chinese, so a reason left untranslated fails.
            const QString told = SaveFailure::reason(causes[k], QStringLiteral("Read-only file system"));
            QVERIFY2(!told.isEmpty() && (told == chinese[k]) == (lang == QLatin1String("cn")), qPrintable(told));
        }
    }

    // Each popup at its own size: no text cut or elided, none at the popup's edge.
    void textsFit()
    {
        QFETCH(QString, lang);
        // Set before popupCases is called and before any popup is made, since the popups take
        // their texts from the language in force when they are built.
        const DialogTexts::Language language(lang);
        QVERIFY(language.loaded());
        // Faults are gathered over all the popups, so one run names each text that needs work
        // instead of stopping at the first.
        QStringList cut;
        for (const auto& popup : popupCases()) {
            // Owns the popup for this round only: it is deleted before the next one is made, and
            // also when a check below returns early.
            std::unique_ptr<QWidget> w(popup.second());
            w->show();
            // The popup must really be on screen, because a window that is not exposed gets no
            // paint event and some texts are placed only then.
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            QTest::qWait(20); // the notices place their texts when they paint
            for (const QString& c : DialogTexts::in(w.get()))
                cut << popup.first + QStringLiteral(": ") + c;
        }
        // Judged once, after the last popup, with the name of the popup before each fault, as in
        // "saved: " and then what is wrong.
        DIALOG_TEXTS_VERIFY(lang, cut);
    }
};

SHELL_TEST(TestDialogTexts)
#include "tst_dialog_texts.moc"
