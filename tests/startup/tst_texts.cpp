// The screens of start-up and of the recovery of a unit waiting in its boot loader show their texts whole
// in every language, and none runs to the edge of its box.
#include "tst_startup.h"

#include "DialogTexts.h"
#include "WidgetTestSupport.h"
#include "device/FirmwareTransferUi.h"
#include "shell/CCMessageBox.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCProgressPopups.h"
#include "shell/FirmwareRecovery.h"
#include "shell/ModelSelectionPanel.h"
#include "shell/SettingsStore.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

using DialogTexts::faultsOf;

QStringList shownFaults(const QString& what, QWidget* box)
{
    box->show();
    if (!QTest::qWaitForWindowExposed(box))
        return {what + QStringLiteral(": never shown")};
    QTest::qWait(20); // the notices place their texts when they paint
    return faultsOf(what, box);
}

// The faults of the message box a step brings up, which is closed after the look.
QStringList messageFaults(const QString& what, const std::function<void()>& step)
{
    QStringList faults;
    bool seen = false;
    WidgetTest::whenModal<CCMessageBox>([&](CCMessageBox* box) {
        seen = true;
        QTest::qWait(20);
        faults = faultsOf(what, box);
        box->reject();
    });
    step();
    if (!seen)
        faults << what + QStringLiteral(": no message box");
    return faults;
}

} // namespace

void TestStartup::recoveryTextsFit_data()
{
    QTest::addColumn<QString>("lang");
    for (const QString& lang : DialogTexts::languages())
        QTest::newRow(qPrintable(lang)) << lang;
}

void TestStartup::recoveryTextsFit()
{
    QFETCH(QString, lang);
    const DialogTexts::Language language(lang);
    QVERIFY(language.loaded());
    QStringList faults;

    QSettings settings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"));
    const QVariant savedHost = settings.value(CCUpgradeSuggestionBox::downloadHostKey());
    for (const QString& host : {QString(), QStringLiteral("https://downloads.example.net")}) {
        settings.setValue(CCUpgradeSuggestionBox::downloadHostKey(), host);
        CCUpgradeSuggestionBox suggestion(nullptr);
        faults << shownFaults(
            host.isEmpty() ? QStringLiteral("suggestion") : QStringLiteral("suggestion with link"), &suggestion);
    }
    settings.setValue(CCUpgradeSuggestionBox::downloadHostKey(), savedHost);

    // The two confirmations, as start-up and the selection panel build them.
    for (const char* text :
        {"升级前请确认所选固件型号正确，否则将导致升级失败!", "升级前，请选择正确型号的固件,否则会导致升级失败"}) {
        CCMessageBox confirm(nullptr);
        confirm.setMessage(QObject::tr("提示"), QObject::tr(text), 0x404000, 1);
        faults << shownFaults(QStringLiteral("confirmation"), &confirm);
    }

    // The firmware transfer's progress and its outcomes.
    FirmwareTransferUi* ui = FirmwareRecovery::popupUi();
    {
        std::unique_ptr<FirmwareProgress> progress(ui->openProgress());
        progress->setProgress(40);
        CCUsbLoading* popup = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<CCUsbLoading*>(top); p && p->isVisible())
                popup = p;
        QVERIFY(popup);
        faults << shownFaults(QStringLiteral("transfer"), popup);
        // Closing it asks whether to stop.
        faults << messageFaults(QStringLiteral("stop question"), [popup] { popup->onClosePopup(); });
    }
    for (int code : {int(FirmwareTransferUi::Success), int(FirmwareTransferUi::UsbError),
             int(FirmwareTransferUi::TimedOut), int(FirmwareTransferUi::ImageRefused)})
        faults << messageFaults(QStringLiteral("outcome %1").arg(code), [ui, code] { ui->showResult(code); });

    // A temporary folder that takes no lock file, for each reason it is told.
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString aFile = temp.filePath(QStringLiteral("not-a-folder"));
    QFile file(aFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const struct
    {
        const char* what;
        QString folder;
        QLockFile::LockError error;
    } lockRows[] = {
        {"lock, no folder", temp.filePath(QStringLiteral("gone")), QLockFile::UnknownError},
        {"lock, not a folder", aFile, QLockFile::UnknownError},
        {"lock, no permission", temp.path(), QLockFile::PermissionError},
        {"lock, refused", temp.path(), QLockFile::UnknownError},
    };
    for (const auto& row : lockRows)
        faults << messageFaults(QLatin1String(row.what), [&row] { tellLockRefused(row.folder, row.error); });

    // A program named to start that does not: a restart, an update's put back or not.
    const QString running = QCoreApplication::applicationFilePath();
    const QString program = temp.filePath(QStringLiteral("dsp-tuner-V9.9.9"));
    const struct
    {
        const char* what;
        std::function<QString()> putBack;
    } startRows[] = {
        {"restart does not start", {}},
        {"update does not start, put back", [running] { return running; }},
        {"update does not start, kept aside", [&temp] { return temp.filePath(QStringLiteral("old/dsp-tuner")); }},
    };
    for (const auto& row : startRows)
        faults << messageFaults(QLatin1String(row.what), [&] { tellNotStarted(program, row.putBack); });

    // Settings that cannot be saved, named by the file the program writes.
    const QString settingsFile = settings.fileName();
    for (QSettings::Status status : {QSettings::AccessError, QSettings::FormatError})
        faults << messageFaults(QStringLiteral("settings unsaved, status %1").arg(int(status)),
            [&settingsFile, status] { SettingsStore::showUnsaved(settingsFile, status); });

    {
        ModelSelectionPanel panel;
        faults << shownFaults(QStringLiteral("selection"), &panel);
        // A model chosen and confirmed: the loading line.
        panel.loadingLabel()->show();
        faults << faultsOf(QStringLiteral("selection, loading"), &panel);
    }
    DIALOG_TEXTS_VERIFY(lang, faults);
}
