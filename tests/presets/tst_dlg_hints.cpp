// The hint of an empty field is drawn whole in every language, measured as QLineEdit measures it when it
// decides to elide: the whole advance of the hint against the line's room less the font's overhang.

#include "DialogTexts.h"
#include "PresetsTestSupport.h"
#include "RowWatchdog.h"

#include "presets/CCLoaderSingleSceneOnMachine.h"
#include "presets/CCPwdDoubleInputBox.h"
#include "presets/CCPwdForgetInputBox.h"
#include "presets/CCPwdUnlockInputBox.h"
#include "presets/CCSaveSingleSceneToMachine.h"

#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The hint as the field draws it: elided where QLineEdit::paintEvent elides it.
QString drawnHint(const QLineEdit* edit)
{
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit);
    const QMargins margins = edit->textMargins();
    r.setX(r.x() + margins.left());
    r.setRight(r.right() - margins.right());
    const int horizontalMargin = 2; // QLineEdit's own, on each side
    const QFontMetrics fm = edit->fontMetrics();
    const int room = r.width() - 2 * horizontalMargin - std::max(0, -fm.minLeftBearing());
    return fm.elidedText(edit->placeholderText(), Qt::ElideRight, room);
}

struct Opened
{
    std::unique_ptr<QWidget> owner;
    QWidget* box = nullptr;
};

// A box opened with the parent the program gives it (a parent's style sheet reaches it).
template <typename Box> Opened within(QWidget* parent)
{
    auto* box = new Box(parent);
    return {std::unique_ptr<QWidget>(parent), box};
}

template <typename Box> Opened alone()
{
    auto* box = new Box(nullptr);
    return {std::unique_ptr<QWidget>(box), box};
}

using Opener = std::function<Opened()>;

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestFieldHints : public RowLimitedTest
{
    Q_OBJECT
private slots:
    void hintsWhole_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::newRow("twice from the save dialog")
            << Opener([] { return within<CCPwdDoubleInputBox>(new CCSaveSingleSceneToMachine); });
        QTest::newRow("twice from the forget box")
            << Opener([] { return within<CCPwdDoubleInputBox>(new CCPwdForgetInputBox); });
        QTest::newRow("unlock") << Opener([] { return alone<CCPwdUnlockInputBox>(); });
        QTest::newRow("unlock from the load dialog")
            << Opener([] { return within<CCPwdUnlockInputBox>(new CCLoaderSingleSceneOnMachine); });
        QTest::newRow("forget") << Opener([] { return alone<CCPwdForgetInputBox>(); });
        QTest::newRow("save") << Opener([] { return alone<CCSaveSingleSceneToMachine>(); });
    }
    void hintsWhole()
    {
        QFETCH(Opener, open);
        QStringList faults;
        for (const QString& lang : DialogTexts::languages()) {
            const DialogTexts::Language language(lang);
            QVERIFY(language.loaded());
            const Opened opened = open();
            opened.box->show();
            QVERIFY(QTest::qWaitForWindowExposed(opened.box));
            for (const QLineEdit* edit : opened.box->findChildren<QLineEdit*>()) {
                if (!edit->isVisible() || edit->placeholderText().isEmpty() || !edit->text().isEmpty())
                    continue;
                const QString drawn = drawnHint(edit);
                if (drawn != edit->placeholderText())
                    faults
                        << QStringLiteral("%1: hint \"%2\" drawn as \"%3\"").arg(lang, edit->placeholderText(), drawn);
            }
        }
        DIALOG_TEXTS_VERIFY(QString::fromLatin1(QTest::currentDataTag()), faults);
    }
};

PRESETS_TEST(TestFieldHints)
#include "tst_dlg_hints.moc"
