// The dialogs a model window opens show their texts whole in every language, opened as the window opens
// them: the settings dialog and the preset manager as children of the window (its style sheet reaches
// them), the About box from the settings dialog, the unlock box and the lock mask over the window.

#include "DialogTexts.h"
#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "device/DeviceTables.h"
#include "models/common/ModelWindow.h"
#include "presets/CCAbout.h"
#include "presets/CCIbisConfig.h"
#include "presets/CCPopScene.h"
#include "presets/CCPwdUnlockInputBox.h"
#include "presets/CCWindowMask.h"
#include "shell/CCButton.h"
#include "shell/CCTitleBar.h"

#include <QPushButton>
#include <QTest>

namespace {

using DialogTexts::faultsOf;

// The faults of the modal dialog of type T that start brings up; the dialog is closed after the look,
// and inner (if given) runs first with the dialog open.
template <typename T>
QStringList modalFaults(
    const QString& what, const std::function<void()>& start, const std::function<QStringList(T*)>& inner = {})
{
    QStringList faults;
    bool seen = false;
    // Closes a dialog left open; it waits while the look runs, however long a loaded machine takes.
    ModalCloser closer(60000);
    WidgetTest::whenModal<T>([&](T* dialog) {
        seen = true;
        closer.timer.stop();
        QTest::qWait(20); // some popups place their texts when they paint
        faults << faultsOf(what, dialog);
        if (inner)
            faults << inner(dialog);
        closer.timer.start(10000);
        dialog->close();
    });
    start();
    if (!seen)
        faults << what + QStringLiteral(": did not open");
    return faults;
}

WindowScenario dialogsOfTheWindowFit()
{
    return {
        QStringLiteral("the dialogs the window opens show their texts whole in every language"), [](WindowFixture& f) {
            ModelWindow* w = f.window.get();
            CCIbisConfigBase::setFactory(
                [](QWidget* parent, bool online) -> CCIbisConfigBase* { return new CCIbisConfig(parent, online); });
            CCPopSceneBase::setFactory([](QWidget* parent) -> CCPopSceneBase* { return new CCPopScene(parent); });
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QStringList faults;
            for (const QString& lang : DialogTexts::languages()) {
                const DialogTexts::Language language(lang);
                QVERIFY(language.loaded());
                const QString at = lang + QLatin1Char(' ');
                faults << modalFaults<CCIbisConfig>(
                    at + QStringLiteral("settings"), [w] { emit w->titleBar()->configButton()->mouseClicked(); },
                    [at](CCIbisConfig* dialog) {
                        return modalFaults<CCAbout>(
                            at + QStringLiteral("about"), [dialog] { dialog->aboutButton()->click(); });
                    });
                faults << modalFaults<CCPopScene>(
                    at + QStringLiteral("presets"), [w] { w->titleBar()->presetButton()->click(); });
                // The mask over a locked preset, and the unlock box its button opens. A mask an earlier
                // case made keeps the font of its time in its style-sheeted button: the window makes a
                // new one.
                delete w->findChild<CCWindowMask*>();
                w->onTrigleWindowMask(2, true);
                auto* mask = w->findChild<CCWindowMask*>();
                QVERIFY(mask);
                faults << faultsOf(at + QStringLiteral("lock mask"), mask);
                w->onTrigleWindowMask(2, false);
                const uint8_t shown = LivePresetImage.header.currentSoundEffect;
                LivePresetImage.header.currentSoundEffect = 2;
                // The box asks only for a preset the unit locks.
                const PresetLockEntry lock = PresetLockTable[2];
                setPresetLock(2, true, "246810");
                faults << modalFaults<CCPwdUnlockInputBox>(
                    at + QStringLiteral("unlock"), [mask] { mask->unlockButton()->click(); });
                PresetLockTable[2] = lock;
                LivePresetImage.header.currentSoundEffect = shown;
            }
            CCIbisConfigBase::setFactory({});
            CCPopSceneBase::setFactory({});
            DIALOG_TEXTS_VERIFY(f.model.name, faults);
        }};
}

} // namespace

DSP_WINDOW_SCENARIOS(
    DialogTexts, "*", [](const WindowModel&) { return QVector<WindowScenario> {dialogsOfTheWindowFit()}; })
