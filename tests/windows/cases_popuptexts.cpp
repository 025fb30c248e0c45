// What the text checks do not measure, looked at as drawn in every language: a crossover box's text
// against its arrow, the preset caption with a short name, the sub-woofer popup's buttons against
// their fill, and what the lock notice lies over.

#include "DialogTexts.h"
#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCCombox.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "controls/CCSourceInputSelectBox.h"
#include "device/DeviceTables.h"
#include "eq/CCFilter.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"
#include "models/common/ModelWindow.h"
#include "presets/CCWindowMask.h"
#include "shell/CCTitleBar.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// ---------------- a crossover box's face ----------------

// The columns, in the box, that two grabs of it differ in: [first, last], or first > last for none.
struct Columns
{
    int first = 1 << 20;
    int last = -1;
    void add(int x)
    {
        first = std::min(first, x);
        last = std::max(last, x);
    }
    bool none() const { return first > last; }
};

// The text of entry i on the closed face of box keeps kMargin from the face's left edge and from its
// arrow. The face is grabbed with the entry's text and with none: the text's ink is where the two
// differ, the arrow is what the empty face shows besides its fill.
QString faceFault(CCCombox* box, int i)
{
    const QSignalBlocker quiet(box);
    const int shown = box->currentIndex();
    const QString text = box->itemText(i);
    box->setCurrentIndex(i);
    const QImage full = box->grab().toImage();
    box->setItemText(i, QString());
    const QImage empty = box->grab().toImage();
    box->setItemText(i, text);
    box->setCurrentIndex(shown);

    const int mid = empty.height() / 2;
    const QRgb fill = empty.pixel(empty.width() / 3, mid);
    int left = -1;
    int right = -1;
    for (int x = 0; x < empty.width(); ++x) {
        if (empty.pixel(x, mid) == fill) {
            if (left < 0)
                left = x;
            right = x;
        }
    }
    // The face's rows: those whose pixel in the third of its width is the fill.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < empty.height(); ++y) {
        if (empty.pixel(empty.width() / 3, y) == fill) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    Columns ink;
    Columns arrow;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (full.pixel(x, y) != empty.pixel(x, y))
                ink.add(x);
            if (empty.pixel(x, y) != fill && x > left + (right - left) / 2)
                arrow.add(x);
        }
    }
    if (ink.none())
        return QStringLiteral("\"%1\" not drawn").arg(text);
    const int before = ink.first - left;
    const int after = (arrow.none() ? right + 1 : arrow.first) - ink.last - 1;
    if (before >= CutTexts::kMargin && after >= CutTexts::kMargin)
        return {};
    return QStringLiteral("\"%1\" %2 px from the left edge and %3 px from the arrow of its %4 px box")
        .arg(text)
        .arg(before)
        .arg(after)
        .arg(box->width());
}

WindowScenario crossoverTextsClearTheArrow()
{
    return {QStringLiteral("the crossover boxes show every entry clear of their arrow and edge in every language"),
        [](WindowFixture& f) {
            ModelWindow* w = f.window.get();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            const QList<CCFilter*> filters = w->findChildren<CCFilter*>();
            QVERIFY(!filters.isEmpty());
            QStringList faults;
            for (const QString& lang : DialogTexts::languages()) {
                const DialogTexts::Language language(lang);
                QVERIFY(language.loaded());
                // Every editor has the same boxes; the one in sight is measured at its own size.
                CCFilter* filter = filters.first();
                for (CCFilter* c : filters) {
                    if (c->isVisible()) {
                        filter = c;
                        break;
                    }
                }
                // The editor names the families again when the language's change reaches it.
                QTRY_COMPARE(filter->highpassTypeBox()->itemText(2), QCoreApplication::translate("CCFilter", "宁克"));
                filter->grab(); // places the boxes
                const QVector<QPair<CCCombox*, const char*>> boxes {{filter->highpassTypeBox(), "high-pass type"},
                    {filter->lowpassTypeBox(), "low-pass type"}, {filter->highpassOctBox(), "high-pass slope"},
                    {filter->lowpassOctBox(), "low-pass slope"}};
                for (const auto& b : boxes) {
                    for (int i = 0; i < b.first->count(); ++i) {
                        const QString fault = faceFault(b.first, i);
                        if (!fault.isEmpty())
                            faults << QStringLiteral("%1 %2: %3").arg(lang, QLatin1String(b.second), fault);
                    }
                }
            }
            w->hide();
            DIALOG_TEXTS_VERIFY(f.model.name, faults);
        }};
}

// ---------------- the preset caption ----------------

WindowScenario captionShowsAShortNameWhole()
{
    return {QStringLiteral("the title bar's caption shows a preset's default name whole in every language"),
        [](WindowFixture& f) {
            ModelWindow* w = f.window.get();
            CCTitleBar* bar = w->titleBar();
            QLabel* caption = bar->presetCaption();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            std::array<QString, 7> names;
            for (int n = 0; n < 7; ++n) {
                names[size_t(n)] = bar->sceneName(n);
                w->setSceneName(n, QStringLiteral("SCENE%1").arg(n));
            }
            const QString longName(19, QLatin1Char('W'));
            QStringList faults;
            for (const QString& lang : DialogTexts::languages()) {
                const DialogTexts::Language language(lang);
                for (int n = 0; n < 7; ++n) {
                    w->setCurPreset(n);
                    bar->repaint(); // the bar gives the caption its room when it paints
                    const QString what = QStringLiteral("%1 preset %2: ").arg(lang).arg(n);
                    if (CutTexts::isElided(caption->text()) || !caption->toolTip().isEmpty())
                        faults << what + QStringLiteral("\"%1\" elided").arg(caption->text());
                    for (const QString& c : CutTexts::ofLabel(caption) + CutTexts::ofLabelPlace(caption, bar))
                        faults << what + c;
                }
                // A name of the most bytes may be elided, but stays in the caption, clear of the update notice.
                w->setSceneName(3, longName);
                w->setCurPreset(3);
                bar->repaint();
                const int need = caption->fontMetrics().horizontalAdvance(caption->text());
                if (need > caption->width() || caption->geometry().right() >= bar->upgradeButton()->x())
                    faults << QStringLiteral("%1 long name: \"%2\" %3 px in %4 px, up to x %5, notice at %6")
                                  .arg(lang, caption->text())
                                  .arg(need)
                                  .arg(caption->width())
                                  .arg(caption->geometry().right())
                                  .arg(bar->upgradeButton()->x());
                if (CutTexts::isElided(caption->text())
                    && caption->toolTip() != QCoreApplication::translate("CCTitleBar", "预设 ") + longName)
                    faults << QStringLiteral("%1 long name: tool tip \"%2\"").arg(lang, caption->toolTip());
                w->setSceneName(3, QStringLiteral("SCENE3"));
            }
            for (int n = 0; n < 7; ++n)
                w->setSceneName(n, names[size_t(n)]);
            w->setCurPreset(LivePresetImage.header.currentSoundEffect);
            w->hide();
            DIALOG_TEXTS_VERIFY(f.model.name, faults);
        }};
}

// ---------------- the sub-woofer popup ----------------

double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The least contrast a text needs against its fill to be read.
constexpr double kReadable = 4.5;

// The contrast of a button's text with its fill, as drawn: the fill is taken beside the text, the
// text is its pixel that stands out most.
double textContrast(QPushButton* b)
{
    const QImage image = b->grab().toImage();
    const QRgb fill = image.pixel(b->width() / 10, b->height() / 2);
    // Inside the rounded corners, where only the fill and the text are drawn.
    const QRect inner = image.rect().adjusted(6, 3, -6, -3);
    double best = 1;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            best = std::max(best, contrast(fill, image.pixel(x, y)));
    return best;
}

WindowScenario subWooferButtonsRead()
{
    return {
        QStringLiteral("the sub-woofer popup's buttons can be read, chosen or not"), [](WindowFixture& f) {
            CCSceneAndMiscPanel* misc = f.window->miscPanel();
            if (!misc->subSetupButton()->isVisibleTo(misc))
                QSKIP("the model has no sub-woofer popup");
            f.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
            QStringList faults;
            bool seen = false;
            WidgetTest::whenModal<ModelBassSetting>([&](ModelBassSetting* popup) {
                seen = true;
                for (QPushButton* b : popup->findChildren<QPushButton*>()) {
                    const bool was = b->isChecked();
                    for (bool on : {false, true}) {
                        if (b->isCheckable())
                            b->setChecked(on);
                        else
                            b->setDown(on);
                        const double ratio = textContrast(b);
                        if (ratio < kReadable)
                            faults << QStringLiteral("\"%1\" %2: contrast %3:1")
                                          .arg(b->text(), on ? QStringLiteral("chosen") : QStringLiteral("not chosen"))
                                          .arg(ratio, 0, 'f', 2);
                    }
                    if (b->isCheckable())
                        b->setChecked(was);
                    else
                        b->setDown(false);
                }
                popup->reject();
            });
            ModalCloser closer(10000);
            misc->subSetupButton()->click();
            f.window->hide();
            QVERIFY(seen);
            DIALOG_TEXTS_VERIFY(f.model.name, faults);
        }};
}

// ---------------- the mixer's margins ----------------

WindowScenario mixGridKeepsItsMargins()
{
    return {QStringLiteral("the input-mix popup's grid keeps a margin from its right border as from its left"),
        [](WindowFixture& f) {
            CCSceneAndMiscPanel* misc = f.window->miscPanel();
            if (!misc->inputVolumeButton()->isVisibleTo(misc))
                QSKIP("the model has no input-mix popup");
            f.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
            QString fault;
            bool seen = false;
            WidgetTest::whenModal<ModelInputVol>([&](ModelInputVol* popup) {
                seen = true;
                int right = 0;
                for (CCMixInputVolSlider* cell : popup->findChildren<CCMixInputVolSlider*>())
                    right = std::max(right, cell->geometry().right() + 1);
                // Clear pixels inside the popup's 1 px border, at least as many as the source labels keep
                // on the left on most models (10 px from the edge).
                const int clearRight = popup->contentSize().width() - 1 - right;
                if (clearRight < 9)
                    fault = QStringLiteral("%1 px clear right of the grid").arg(clearRight);
                popup->reject();
            });
            ModalCloser closer(10000);
            misc->inputVolumeButton()->click();
            f.window->hide();
            QVERIFY(seen);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }};
}

// ---------------- the source popup's check boxes ----------------

// Every check box of a strip's source popup has its full height, apart from its neighbours and above
// the buttons: a squeezed row cuts its boxes' lower border.
WindowScenario sourceBoxesStandWhole()
{
    return {QStringLiteral("the source popup's check boxes stand whole"), [](WindowFixture& f) {
                ModelChnStrip* strip = f.window->allChannelPanel()->strip(0);
                QVERIFY(strip);
                if (!strip->srcSelectBtn() || !strip->srcSelectBtn()->isVisibleTo(strip))
                    QSKIP("the model's strips choose no source");
                f.window->show();
                QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
                QStringList faults;
                bool seen = false;
                WidgetTest::whenModal<CCSourceInputSelectBox>([&](CCSourceInputSelectBox* popup) {
                    seen = true;
                    const QList<QCheckBox*>& boxes = popup->checkBoxes();
                    const int buttonsTop = std::min(popup->okButton()->y(), popup->cancelButton()->y());
                    for (QCheckBox* box : boxes) {
                        const QRect r = box->geometry();
                        if (r.height() < box->minimumSizeHint().height())
                            faults << QStringLiteral("\"%1\" %2 px high for %3")
                                          .arg(box->text())
                                          .arg(r.height())
                                          .arg(box->minimumSizeHint().height());
                        if (r.bottom() >= buttonsTop)
                            faults << QStringLiteral("\"%1\" runs into the buttons").arg(box->text());
                        for (QCheckBox* other : boxes)
                            if (other != box && other->geometry().intersects(r) && other->y() > box->y())
                                faults << QStringLiteral("\"%1\" overlaps \"%2\"").arg(box->text(), other->text());
                    }
                    popup->reject();
                });
                ModalCloser closer(10000);
                strip->srcSelectBtn()->click();
                f.window->hide();
                QVERIFY(seen);
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
            }};
}

// ---------------- the lock notice ----------------

// What the notice must leave in sight: a text, a picture, a control, or a widget that draws itself
// (a meter, a value), unless that widget is large enough to be the notice's backdrop (a chart's grid).
bool mustStayInSight(const QWidget* w, const QRect& seen, const QRect& notice)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().trimmed().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull();
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSlider*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    if (w->metaObject() == &QWidget::staticMetaObject || w->inherits("QFrame"))
        return false;
    for (const QObject* o : w->children()) {
        if (o->isWidgetType())
            return false;
    }
    return !seen.contains(notice);
}

WindowScenario lockNoticeCoversNothing()
{
    return {
        QStringLiteral("the lock notice lies over nothing the window shows, in every language"), [](WindowFixture& f) {
            ModelWindow* w = f.window.get();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QStringList faults;
            for (const QString& lang : {QStringLiteral("cn"), QStringLiteral("de")}) {
                const DialogTexts::Language language(lang);
                delete w->findChild<CCWindowMask*>();
                w->onTrigleWindowMask(0, true);
                auto* mask = w->findChild<CCWindowMask*>();
                QVERIFY(mask);
                QTest::qWait(50); // the window and its panels place their children when they paint
                mask->repaint();
                auto* notice = mask->findChild<QWidget*>(QStringLiteral("toastWidget"));
                QVERIFY(notice);
                const QRect drawn(notice->mapTo(w, QPoint()), notice->size());
                if (!QRect(mask->mapTo(w, QPoint()), mask->size()).contains(drawn))
                    faults << QStringLiteral("%1: the notice %2,%3 %4x%5 stands out of the mask")
                                  .arg(lang)
                                  .arg(drawn.x())
                                  .arg(drawn.y())
                                  .arg(drawn.width())
                                  .arg(drawn.height());
                for (QWidget* under : w->findChildren<QWidget*>()) {
                    if (under == mask || mask->isAncestorOf(under) || !under->isVisibleTo(w))
                        continue;
                    // Only what is in sight counts: a child scrolled or clipped out of its parent is not.
                    QRect seen(under->mapTo(w, QPoint()), under->size());
                    for (QWidget* p = under->parentWidget(); p && p != w; p = p->parentWidget())
                        seen &= QRect(p->mapTo(w, QPoint()), p->size());
                    if (seen.intersects(drawn) && mustStayInSight(under, seen, drawn))
                        faults << QStringLiteral("%1: the notice lies over %2 \"%3\" at %4,%5 %6x%7")
                                      .arg(lang, QLatin1String(under->metaObject()->className()),
                                          qobject_cast<QLabel*>(under) ? qobject_cast<QLabel*>(under)->text()
                                              : qobject_cast<QAbstractButton*>(under)
                                              ? qobject_cast<QAbstractButton*>(under)->text()
                                              : under->objectName())
                                      .arg(seen.x())
                                      .arg(seen.y())
                                      .arg(seen.width())
                                      .arg(seen.height());
                }
                for (const QString& c : DialogTexts::in(mask))
                    faults << lang + QStringLiteral(": ") + c;
                w->onTrigleWindowMask(0, false);
            }
            w->hide();
            DIALOG_TEXTS_VERIFY(f.model.name, faults);
        }};
}

QVector<WindowScenario> popupTextScenarios(const WindowModel&)
{
    return {crossoverTextsClearTheArrow(), captionShowsAShortNameWhole(), subWooferButtonsRead(),
        mixGridKeepsItsMargins(), sourceBoxesStandWhole(), lockNoticeCoversNothing()};
}

} // namespace

DSP_WINDOW_SCENARIOS(PopupTexts, "*", popupTextScenarios)
