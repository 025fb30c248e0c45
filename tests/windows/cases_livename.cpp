// The live tuning's name as the unit holds it: a store makes the stored preset the one the unit
// runs, under the stored name, and a one-preset file saved then carries that name.

#include "InstalledDialogs.h"
#include "PresetFileSupport.h"
#include "device/DeviceUiHooks.h"
#include "presets/CCSaveSingleSceneToMachine.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

using namespace PresetFiles;

// Drives the store through the real dialogs, then follows the new name from the unit's state to
// the title bar and finally into a saved one-preset file.
WindowScenario aStoreNamesTheLiveTuning()
{
    return {
        QStringLiteral("after a store into preset 1 a one-preset file carries the stored name"), [](WindowFixture& f) {
            const auto reopen = reopenedAsItWas(f);
            QVERIFY(f.settle());
            const QString name = QStringLiteral("Bass Club");
            // The live name must differ beforehand, or the file check at the end could pass
            // without the store having renamed anything.
            QVERIFY(readNameField(LivePresetImage.header.name, 20) != name.toUtf8());
            InstalledDialogs dialogs;
            int saved = 0;
            QStringList said;
            DeviceUiHooks hooks;
            hooks.savedNotice = [&saved] { ++saved; };
            hooks.message = [&said](const QString&, const QString& text, DeviceUiHooks::Icon) { said << text; };
            installDeviceUiHooks(hooks);
            withManager(f, [&](CCPopScene* manager) {
                // Registered before the click on the save button below, so that the handler is
                // waiting when the dialog opens.
                WidgetTest::whenModal<CCSaveSingleSceneToMachine>([&](CCSaveSingleSceneToMachine* d) {
                    d->sceneList()->setCurrentRow(0);
                    d->onSceneDoubClicked(d->sceneList()->item(0));
                    d->nameEdit()->setText(name);
                    // QLineEdit::setText does not emit editingFinished, so the end of the edit is
                    // called by hand.
                    d->onSceneEditFinished();
                    d->okButton()->click();
                });
                manager->saveSingleSceneButton()->click();
            });
            QTRY_COMPARE_WITH_TIMEOUT(saved, 1, 30000);
            // Index 0 is preset 1, the row chosen in the dialog.
            QCOMPARE(QByteArray(f.unit->state().names[0]), name.toUtf8());
            QCOMPARE(f.window->titleBar()->sceneName(0), name);

            QTemporaryDir dir;
            const QString one = dir.filePath(QStringLiteral("one.txt"));
            dialogs.file = one;
            withManager(f, [](CCPopScene* manager) { manager->saveSingleSceneToPcButton()->click(); });
            // A missing or malformed file gives an empty object here, so the name comparison
            // fails.
            const QJsonObject prefs = QJsonDocument::fromJson(readFile(one)).object().value("prefs").toObject();
            QCOMPARE(prefs.value("name").toString(), name);
            // Compares the whole list, so an extra message from either the store or the file save
            // fails too.
            QCOMPARE(said, QStringList {QStringLiteral("保存成功！")});
        }};
}

// The model is ignored: the scenario is the same whichever one is passed.
QVector<WindowScenario> liveNameScenarios(const WindowModel&)
{
    return {aStoreNamesTheLiveTuning()};
}

} // namespace

DSP_WINDOW_SCENARIOS(LiveName, "*", liveNameScenarios)
