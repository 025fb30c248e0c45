// The texts of a model window: in English each reads as the model's own words and the strips'
// fit; in every language every text of the window and of each popup its buttons open is whole.

#include "CutTexts.h"
#include "TestModelWindows.h"
#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "WordSpacing.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "eq/CCEquilibrium.h"
#include "eq/HighInputPanel.h"
#include "eq/IbisInputChn.h"
#include "models/common/ChannelNames.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"
#include "models/common/ModelWindow.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCTitleBar.h"
#include "shell/CCUiFont.h"
#include "shell/FileChooser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>

namespace {

// A text of a model window as it reads in English. what: the widget; key: the caption's source
// text for "caption". %1 and %2 stand for the two channel names of a question.
struct EnglishText
{
    const char* model;
    const char* what;
    const char* key;
    const char* english;
};

const EnglishText kEnglishTexts[] = {
    {"Wren", "phase", "", "0°"},
    {"Wren", "phase inverted", "", "180°"},
    {"Wren", "link", "", "Link"},
    {"Wren", "source caption", "", "Input:"},
    {"Wren", "source button", "", "Select"},
    {"Wren", "caption", "高电平:", "Hi Level:"},
    {"Wren", "caption", "Aux:", "AUX:"},
    {"Wren", "caption", "蓝牙:", "BT:"},
    {"Wren", "no source", "", "None"},
    {"Wren", "bridge", "", "BTL"},
    {"Wren", "link question", "", "Are you sure to copy %1 setting of EQ and Filter to %2?"},
    {"Wren", "sub prompt", "", "Please select channel(Up to 4 channels)"},
    {"Wren", "sub ok", "", "Ok"},
    {"Egret", "source caption", "", "Input Source:"},
    {"Egret", "caption", "高/低:", "Hi/Lo:"},
    {"Egret", "caption", "光纤:", "Opt:"},
    {"Egret", "bridge", "", "BTL"},
    {"Ibis", "bridge", "", "BTL"},
    {"Ibis", "bridge question", "", "Are you sure you want to set %1 and %2 to bridge mode?"},
    {"Ibis", "phase", "", "0°"},
    {"Ibis", "sub prompt", "", "Please select channel(Up to 4 channels)"},
    {"Dove", "phase", "", "0°"},
    {"Dove", "phase inverted", "", "180°"},
    {"Dove", "link", "", "Link"},
    {"Dove", "source caption", "", "Input:"},
    {"Dove", "source button", "", "Select"},
    {"Dove", "caption", "高/低:", "Hi/Lo:"},
    {"Dove", "caption", "Aux:", "AUX:"},
    {"Dove", "caption", "光纤:", "Opt:"},
    {"Dove", "caption", "蓝牙:", "BT:"},
    {"Dove", "no source", "", "None"},
    {"Dove", "bridge", "", "BTL"},
    {"Dove", "bridge question", "", "Are you sure you want to set %1 and %2 to bridge mode?"},
    {"Dove", "link question", "", "Are you sure to copy %1 setting of EQ and Filter to %2?"},
    {"Osprey", "caption", "高电平:", "Hi Level:"},
    {"Osprey", "caption", "同轴:", "Coa:"},
    {"Osprey", "caption", "低电平:", "Lo Level:"},
    {"Skua", "bridge", "", "BTL"},
    {"Skua", "sub prompt", "", "Please select channels(Up to 4 channels)"},
    {"Skua", "sub ok", "", "Ok"},
    {"Kite", "phase", "", "0°"},
    {"Kite", "phase inverted", "", "180°"},
    {"Kite", "link", "", "Link"},
    {"Kite", "source caption", "", "Input:"},
    {"Kite", "source button", "", "Select"},
    {"Kite", "caption", "高电平:", "Hi Level:"},
    {"Kite", "no source", "", "None"},
    {"Kite", "source entry", "", "High Level"},
    {"Kite", "bridge", "", "BTL"},
    {"Kite", "sub ok", "", "Ok"},
    {"Osprey", "source entry", "", "High Level"},
    {"Ruff", "phase", "", "0°"},
    {"Ruff", "phase inverted", "", "180°"},
    {"Ruff", "link", "", "Link"},
    {"Ruff", "source button", "", "Select"},
    {"Ruff", "no source", "", "None"},
    {"Ruff", "source entry", "", "H/L Level"},
    {"Ruff", "bridge", "", "BTL"},
    {"Ruff", "input phase", "", "0°"},
    {"Ruff", "input phase inverted", "", "180°"},
    {"Smew", "phase", "", "0°"},
    {"Smew", "phase inverted", "", "180°"},
    {"Smew", "link", "", "Link"},
    {"Smew", "source button", "", "Select"},
    {"Smew", "no source", "", "None"},
    {"Smew", "source entry", "", "H/L Level"},
    {"Smew", "bridge", "", "BTL"},
    {"Puffin", "caption", "高/低:", "Hi/Lo:"},
    {"Puffin", "sub ok", "", "OK"},
};

// The English translation, installed for the life of the object.
struct EnglishTranslation
{
    QTranslator english;
    bool loaded = false;
    EnglishTranslation()
    {
        loaded = english.load(QStringLiteral(":/language/veltro_en.qm"));
        if (loaded)
            QCoreApplication::installTranslator(&english);
        QCoreApplication::processEvents();
    }
    ~EnglishTranslation()
    {
        QCoreApplication::removeTranslator(&english);
        QCoreApplication::processEvents();
    }
};

// The clear pixels a value keeps from each side of its field, inside the field's border: fewer reads
// as touching the cell beside it.
constexpr int kEditMargin = 3;
// Beside the side a value is set against, QLineEdit's own blank.
constexpr int kEditSideMargin = 2;

// Where edit draws its value: where it differs from itself drawn empty. Null when it draws none.
QRect editInk(QLineEdit* edit)
{
    const QSignalBlocker quiet(edit);
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const QImage full = edit->grab().toImage();
    edit->setText(QString());
    const QImage empty = edit->grab().toImage();
    edit->setText(text);
    edit->setCursorPosition(cursor);
    QRect ink;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            if (full.pixel(x, y) != empty.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A shown field whose value is cut, or touches its field's sides, measured inside the field's
// border and padding.
QStringList cutInEdits(QWidget* root)
{
    QStringList cut;
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(root) || edit->text().isEmpty() || edit->hasFocus())
            continue;
        const QString text = edit->text();
        const int need = edit->fontMetrics().horizontalAdvance(text);
        const QRect ink = editInk(edit);
        if (ink.isNull()) {
            cut << QStringLiteral("field \"%1\" not drawn").arg(text);
            continue;
        }
        const QStyleOptionFrame option = [edit] {
            QStyleOptionFrame o;
            o.initFrom(edit);
            o.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, edit) : 0;
            return o;
        }();
        const QRect inner = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const int left = ink.left() - std::max(inner.left(), 0);
        const int right = std::min(inner.right(), edit->width() - 1) - ink.right();
        // A value set against one side keeps there the blank QLineEdit gives every field.
        const Qt::Alignment side = QStyle::visualAlignment(edit->layoutDirection(), edit->alignment());
        const int leftNeed = side & Qt::AlignLeft ? kEditSideMargin : kEditMargin;
        const int rightNeed = side & Qt::AlignRight ? kEditSideMargin : kEditMargin;
        if (need > inner.width() || left < leftNeed || right < rightNeed)
            cut << QStringLiteral("field \"%1\" (%2 px) %3 px and %4 px from the sides of its %5 px field")
                       .arg(text)
                       .arg(need)
                       .arg(left)
                       .arg(right)
                       .arg(inner.width());
    }
    return cut;
}

// The cut texts of w, each named with what.
QStringList cutIn(QWidget* w, const QString& what)
{
    QStringList cut;
    for (const QString& c : CutTexts::in(w) + cutInEdits(w) + WordSpacing::in(w))
        cut << what + QStringLiteral(": ") + c;
    return cut;
}

// A button that shows one of several texts by its state, with each of them.
QStringList cutInEachText(
    QAbstractButton* b, const char* context, std::initializer_list<const char*> texts, const QString& what)
{
    QStringList cut;
    const QString shown = b->text();
    for (const char* t : texts) {
        b->setText(QCoreApplication::translate(context, t));
        cut << cutIn(b, what);
    }
    b->setText(shown);
    return cut;
}

// What a click on button opens (nothing for a button not shown), looked at while it is up, then
// closed; inside, when given, looks instead and may open popups of its own.
QStringList cutInPopup(
    QAbstractButton* button, const QString& what, const std::function<QStringList(QDialog*)>& inside = {})
{
    QStringList cut;
    if (!button || !button->isVisible())
        return cut;
    bool seen = false;
    // Closes a popup left open, so that it fails the test instead of hanging it. It waits while the
    // look runs, however long a loaded machine takes over it, and from the popup's close on only
    // for that close to end its loop.
    ModalCloser closer(60000);
    WidgetTest::whenModal<QDialog>([&](QDialog* popup) {
        seen = true;
        closer.timer.stop();
        QTest::qWait(150); // some popups place their texts when they paint
        cut << (inside ? inside(popup) : cutIn(popup, what));
        closer.timer.start(10000);
        popup->close();
    });
    button->click();
    if (!seen)
        cut << what + QStringLiteral(": nothing opened");
    else if (!closer.timer.isActive())
        cut << what + QStringLiteral(": still open");
    QCoreApplication::processEvents();
    return cut;
}

// The window with the phase of every strip turned over, then given back.
QStringList cutInTheOtherPhase(ModelWindow* window, int outputs)
{
    ModelAllChnPanel* panel = window->allChannelPanel();
    QVector<uint> phases;
    for (int c = 0; c < outputs; ++c) {
        ModelChnStrip* strip = panel->strip(c);
        phases << (strip && strip->phaseBtn()->isChecked() ? 1u << c : 0u);
        if (strip)
            strip->setPhase(phases.last() ? 0u : 1u << c);
    }
    const QStringList cut = cutIn(window, QStringLiteral("window, the other phase"));
    for (int c = 0; c < phases.size(); ++c) {
        if (ModelChnStrip* strip = panel->strip(c))
            strip->setPhase(phases[c]);
    }
    return cut;
}

// The input strips stand wholly in their area, which shows no scroll bar but the styled one it
// scrolls them with sideways.
QStringList stripsInSight(HighInputPanel* input)
{
    QStringList cut;
    QScrollArea* area = input->stripArea();
    QWidget* view = area->viewport();
    if (area->verticalScrollBar()->isVisibleTo(input))
        cut << QStringLiteral("input adjustment: a vertical scroll bar beside the strips");
    for (IbisInputChn* strip : input->strips()) {
        const QRect at(strip->mapTo(view, QPoint()), strip->size());
        if (at.top() < 0 || at.bottom() >= view->height())
            cut << QStringLiteral("input adjustment: strip %1 rows %2 to %3 in a view of %4 rows")
                       .arg(strip->channel() + 1)
                       .arg(at.top())
                       .arg(at.bottom())
                       .arg(view->height());
    }
    return cut;
}

// The input adjustment in both phases of its strips, both texts of its bypass, and its reset.
QStringList cutInInputAdjustment(QDialog* popup)
{
    auto* input = qobject_cast<HighInputPanel*>(popup);
    if (!input)
        return {QStringLiteral("input adjustment: not the input panel")};
    // A strip places its buttons when it paints, and those scrolled out of view have not.
    for (IbisInputChn* strip : input->strips())
        strip->grab();
    QStringList cut = cutIn(input, QStringLiteral("input adjustment"));
    cut << stripsInSight(input);
    for (IbisInputChn* strip : input->strips())
        strip->setChnPhase(1 << strip->channel());
    cut << cutIn(input, QStringLiteral("input adjustment, inverted"));
    for (IbisInputChn* strip : input->strips())
        strip->setChnPhase(0);
    cut << cutInEachText(
        input->bypassButton(), "HighInputPanel", {"直通均衡", "恢复均衡"}, QStringLiteral("input adjustment"));
    cut << cutInPopup(input->resetButton(), QStringLiteral("input adjustment: reset"));
    return cut;
}

// Each popup the window's buttons open, and the popups those open.
QStringList cutInPopups(ModelWindow* window, const WindowModel& model)
{
    QStringList cut;
    CCSceneAndMiscPanel* misc = window->miscPanel();
    cut << cutInPopup(misc->timeButton(), QStringLiteral("time"));
    cut << cutInPopup(misc->subSetupButton(), QStringLiteral("sub-woofer"));
    cut << cutInPopup(misc->inputVolumeButton(), QStringLiteral("input mix"));
    cut << cutInPopup(misc->inputSettingsButton(), QStringLiteral("input adjustment"), cutInInputAdjustment);
    if (auto* eq = window->findChild<CCEquilibriumBtns*>()) {
        cut << cutInPopup(eq->resetButton(), QStringLiteral("EQ reset"));
        cut << cutInEachText(
            eq->bypassButton(), "CCEquilibriumBtns", {"直通均衡", "恢复均衡"}, QStringLiteral("window"));
        cut << cutInEachText(eq->modeButton(), "CCEquilibriumBtns", {"图示均衡", "参数均衡"}, QStringLiteral("window"));
    }
    ModelAllChnPanel* panel = window->allChannelPanel();
    ModelChnStrip* strip = panel->strip(model.free.last());
    cut << cutInPopup(strip->srcSelectBtn(), QStringLiteral("strip: sources"));
    if (!strip->isActived() && !strip->linkBtn()->isChecked())
        cut << cutInPopup(strip->linkBtn(), QStringLiteral("strip: link question"));
    for (int k = 0; k < panel->pairCount(); ++k) {
        ModelChnPanel* pair = panel->pair(k);
        if (pair->isBridgeable() && !pair->bridgeButton()->isChecked()) {
            cut << cutInPopup(pair->bridgeButton(), QStringLiteral("pair: bridge question"));
            break;
        }
    }
    return cut;
}

} // namespace

void TestModelWindows::textsFitInEveryLanguage_data()
{
    QTest::addColumn<QString>("lang");
    for (const char* lang : {"cn", "en", "de", "fr", "it", "sp", "kr"})
        QTest::newRow(lang) << QString::fromLatin1(lang);
}

// Every text the window shows, in both phases of its strips, and every text of each popup its
// buttons open (and of the popups those open) fits its widget at the window's own size in
// every language, with a margin in its button or field and clear of its neighbours, and keeps
// its word spacing; the input strips stand whole in their area.
void TestModelWindows::textsFitInEveryLanguage()
{
    QFETCH(QString, lang);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)));
    QCoreApplication::installTranslator(&translator);
    const CutTexts::ProgramFont font;
    QApplication::setFont(programFont(QApplication::font())); // as the program sets it, until font ends
    ModelWindow* window = x.window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(100); // the bars place their labels when they paint
    // The strips fit their rows in the turns of the event loop after the window is laid out, which
    // take longer on a loaded machine: what is cut is what stays cut once they are done.
    (void)QTest::qWaitFor([&] { return cutIn(window, QStringLiteral("window")).isEmpty(); }, 5000);
    QStringList cut = cutIn(window, QStringLiteral("window"));
    cut << cutInTheOtherPhase(window, x.model.profile->outputs);
    cut << cutInPopups(window, x.model);
    window->hide();
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    for (const QString& c : qAsConst(cut))
        std::fprintf(stderr, "cut (%s): %s\n", qPrintable(lang), qPrintable(c));
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 texts cut in %2").arg(cut.size()).arg(lang)));
}

// In English each text reads as the model's own words.
void TestModelWindows::englishTexts_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("english");
    for (const EnglishText& t : kEnglishTexts) {
        if (x.model.name.compare(QLatin1String(t.model), Qt::CaseInsensitive) != 0)
            continue;
        const QString key = QString::fromUtf8(t.key);
        QTest::newRow(qPrintable(rowName(QLatin1String(t.what) + QLatin1Char(' ') + key)))
            << QString::fromLatin1(t.what) << key << QString::fromUtf8(t.english);
    }
}
void TestModelWindows::englishTexts()
{
    if (!QTest::currentDataTag())
        QSKIP("no English texts listed for this model");
    QFETCH(QString, what);
    QFETCH(QString, key);
    QFETCH(QString, english);
    const ModelProfile& p = *x.model.profile;
    ModelAllChnPanel* panel = x.window->allChannelPanel();
    QVERIFY(panel && !x.model.free.isEmpty());
    ModelChnStrip* strip = panel->strip(x.model.free.last());
    QVERIFY(strip);
    EnglishTranslation en;
    QVERIFY(en.loaded);
    QString shown;
    // The strip shows the device's phase and sources again afterwards.
    const uint phaseMask = strip->phaseBtn()->isChecked() ? 1u << strip->channel() : 0u;
    const uint sources = strip->srcFlags();
    if (what == QLatin1String("phase")) {
        strip->setPhase(0);
        shown = strip->phaseBtn()->text();
    } else if (what == QLatin1String("phase inverted")) {
        strip->setPhase(1u << strip->channel());
        shown = strip->phaseBtn()->text();
    } else if (what == QLatin1String("link")) {
        shown = strip->linkBtn()->text();
    } else if (what == QLatin1String("source caption")) {
        // Drawn in a narrow room it may be elided; its tool tip then holds the text.
        QLabel* head = strip->sourceHeadCaption();
        shown = head->toolTip().isEmpty() ? head->text() : head->toolTip();
    } else if (what == QLatin1String("source entry")) {
        shown = x.window->titleBar()->srcCombo()->itemText(0);
    } else if (what == QLatin1String("input phase") || what == QLatin1String("input phase inverted")) {
        IbisInputChn input;
        input.setChannel(0);
        input.setChnPhase(what == QLatin1String("input phase") ? 0 : 1);
        shown = input.phaseButton()->text();
    } else if (what == QLatin1String("source button")) {
        shown = strip->srcSelectBtn()->text();
    } else if (what == QLatin1String("caption")) {
        int i = 0;
        while (i < p.captions.size() && QString::fromUtf8(p.captions[i].text) != key)
            ++i;
        QVERIFY2(i < p.captions.size(), qPrintable(key));
        shown = strip->captionLabel(i)->text();
    } else if (what == QLatin1String("no source")) {
        // Read as shown: a hidden window keeps the widths another language's captions left.
        x.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(x.window.get()));
        strip->setSrc(0);
        QCoreApplication::processEvents();
        shown = strip->sourceLabel(0)->text();
        x.window->hide();
    } else if (what == QLatin1String("bridge") || what == QLatin1String("bridge question")) {
        ModelChnPanel* pair = nullptr;
        for (int k = 0; k < panel->pairCount() && !pair; ++k) {
            ModelChnPanel* c = panel->pair(k);
            if (c->isBridgeable() && !c->bridgeButton()->isChecked())
                pair = c;
        }
        QVERIFY(pair);
        if (what == QLatin1String("bridge")) {
            shown = pair->bridgeButton()->text();
        } else {
            english = english.arg(pair->leftName(), pair->rightName());
            WidgetTest::whenModal<CCBridgeBox>([&shown](CCBridgeBox* box) {
                shown = box->textLabel()->text();
                box->reject();
            });
            pair->bridgeButton()->click();
            QVERIFY(!pair->bridgeButton()->isChecked());
        }
    } else if (what == QLatin1String("link question")) {
        QVERIFY(!strip->isActived() && !strip->linkBtn()->isChecked());
        english = english.arg(outputChannelName(strip->curChn()), outputChannelName(strip->channel()));
        WidgetTest::whenModal<CCLinkBox>([&shown](CCLinkBox* box) {
            shown = box->textLabel()->text();
            box->reject();
        });
        strip->linkBtn()->click();
        QVERIFY(!strip->linkBtn()->isChecked());
    } else if (what == QLatin1String("sub prompt") || what == QLatin1String("sub ok")) {
        ModelBassSetting bass(p, 0);
        shown = what == QLatin1String("sub ok") ? bass.okButton()->text() : bass.promptLabel()->text();
    } else {
        QFAIL(qPrintable(what));
    }
    strip->setPhase(phaseMask);
    strip->setSrc(sources);
    QCOMPARE(shown, english);
}

// In English at the window's own size a caption keeps a gap before its value, and no caption
// or button text of a strip is cut.
void TestModelWindows::englishStripTextsFit()
{
    EnglishTranslation en;
    QVERIFY(en.loaded);
    x.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(x.window.get()));
    ModelChnStrip* strip = x.window->allChannelPanel()->strip(x.model.free.first());
    QVERIFY(strip);
    const auto room = [](QWidget* w, const QString& text) {
        return w->contentsRect().width() - w->fontMetrics().horizontalAdvance(text);
    };
    for (int i = 0; i < x.model.profile->captions.size(); ++i) {
        QLabel* caption = strip->captionLabel(i);
        QVERIFY2(room(caption, caption->text()) >= 3,
            qPrintable(QStringLiteral("%1 in %2 px").arg(caption->text()).arg(caption->width())));
    }
    QLabel* head = strip->sourceHeadCaption();
    QVERIFY2(room(head, head->text()) >= 0 && head->toolTip().isEmpty(), qPrintable(head->text()));
    for (QPushButton* b : {strip->phaseBtn(), strip->linkBtn(), strip->srcSelectBtn()})
        QVERIFY2(room(b, b->text()) >= 0, qPrintable(QStringLiteral("%1 in %2 px").arg(b->text()).arg(b->width())));
    x.window->hide();
}

void TestModelWindows::eqImportDialogSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("title");
    QTest::newRow("cn") << "cn" << QStringLiteral("打开文件");
    QTest::newRow("en") << "en" << QStringLiteral("Open File");
    QTest::newRow("de") << "de" << QStringLiteral("Datei öffnen");
    QTest::newRow("fr") << "fr" << QStringLiteral("Ouvrir un fichier");
    QTest::newRow("it") << "it" << QStringLiteral("Apri file");
    QTest::newRow("sp") << "sp" << QStringLiteral("Abrir archivo");
    QTest::newRow("kr") << "kr" << QStringLiteral("파일 열기");
}

// The file dialogs of the EQ import, the window's and the input adjustment's, are titled in the
// window's language.
void TestModelWindows::eqImportDialogSpeaksTheLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, title);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)));
    QCoreApplication::installTranslator(&translator);
    QStringList asked;
    FileChooser::replaceDialogs(
        [&asked](const QString& caption, const QString&, const QString&) {
            asked << caption;
            return QString();
        },
        {});
    ModelWindow* window = x.window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    int opened = 0;
    if (auto* eq = window->findChild<CCEquilibriumBtns*>()) {
        eq->importButton()->click();
        ++opened;
    }
    QAbstractButton* inputSettings = window->miscPanel()->inputSettingsButton();
    if (inputSettings && inputSettings->isVisible()) {
        ModalCloser closer(60000);
        WidgetTest::whenModal<HighInputPanel>([&](HighInputPanel* input) {
            input->importButton()->click();
            input->close();
        });
        inputSettings->click();
        ++opened;
    }
    window->hide();
    FileChooser::replaceDialogs({}, {});
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    if (opened == 0)
        QSKIP("the window imports no EQ file");
    QStringList expected;
    for (int i = 0; i < opened; ++i)
        expected << title;
    QCOMPARE(asked, expected);
}
