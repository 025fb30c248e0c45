#pragma once

// Finds the texts a window shows cut: a label, button or combo-box entry wider than the room its
// widget gives it, or elided (ending in "…"). Only the title bar's preset caption may be elided, as
// a preset name is the installer's own and its tool tip carries it whole. A button's text keeps a
// margin from both edges where its style draws it, and neither a label's nor a button's text runs past
// the edge of a parent that clips it; a label's text runs into no neighbour and stays inside its own
// height, and a wrapped label's words inside its width.

#include "controls/TextFit.h"
#include "shell/CCUiFont.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QWidget>

namespace CutTexts {

// The advance without the blank the first and last glyphs carry beside their ink.
inline int widestLine(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            continue;
        const int blank = std::max(0, fm.leftBearing(line.front())) + std::max(0, fm.rightBearing(line.back()));
        widest = std::max(widest, fm.horizontalAdvance(line) - blank);
    }
    return widest;
}

// The program's own font, as start-up sets it, for a test's time.
struct ProgramFont
{
    QFont saved = QApplication::font();
    ProgramFont() { QApplication::setFont(programFont(saved)); }
    ~ProgramFont() { QApplication::setFont(saved); }
};

// Measured and drawn widths may part by a pixel of rounding.
constexpr int kRounding = 1;

// The blank a button's text keeps from each edge of the button, in whole clear pixels: less reads as
// touching them. A label's text keeps at least kGap from a neighbouring widget.
constexpr int kMargin = 3;
constexpr int kGap = 1;
// A text set to one side of its button has no blank on the other to balance it: at 3 px from that
// edge it reads as touching it (a translation that lost its leading space), so it keeps more there.
constexpr int kSideMargin = 4;

inline QString describe(const QWidget* w, const QString& text, int need, int room)
{
    return QStringLiteral("%1 \"%2\" in %5: %3 px in %4 px")
        .arg(w->metaObject()->className(), text)
        .arg(need)
        .arg(room)
        .arg(w->parentWidget() ? w->parentWidget()->metaObject()->className() : "-");
}

// The one widget whose text may be elided.
inline const char* kPresetCaption = "presetCaption";

inline bool isElided(const QString& text)
{
    return text.endsWith(QChar(0x2026));
}

inline bool elidedWithTip(const QWidget* w, const QString& text)
{
    return isElided(text) && !w->toolTip().isEmpty() && w->objectName() == QLatin1String(kPresetCaption);
}

inline QString describeElided(const QWidget* w, const QString& text)
{
    const QString whole = w->toolTip().isEmpty() ? QString() : QStringLiteral(" (whole: \"%1\")").arg(w->toolTip());
    return QStringLiteral("%1 \"%2\": elided%3").arg(w->metaObject()->className(), text, whole);
}

// The ink is measured as the program measures it (controls/TextFit); tst_cutcheck holds a check of
// its own beside it, on what a widget's grab shows.

// Where a label would draw its plain text's ink, in its own coordinates, if its room did not clip it.
inline QRect textInkOf(const QLabel* label)
{
    return labelInk(label, label->font(), label->text());
}

inline QStringList ofLabel(const QLabel* label)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty() || Qt::mightBeRichText(text) || elidedWithTip(label, text))
        return {};
    if (isElided(text))
        return {describeElided(label, text)};
    const QRect room = labelRoom(label);
    const QRect ink = textInkOf(label);
    if (label->wordWrap()) {
        const int need = QFontMetrics(label->font())
                             .boundingRect(QRect(0, 0, room.width(), 100000), int(Qt::TextWordWrap), text)
                             .height();
        if (need > room.height() + 1)
            return {describe(label, text, need, room.height()) + QStringLiteral(" high")};
        // A word longer than a line is not broken: it is cut at the edge.
        if (!ink.isNull() && (ink.left() < room.left() - kRounding || ink.right() > room.right() + kRounding))
            return {describe(label, text, ink.width(), room.width()) + QStringLiteral(", a word wider than a line")};
        return {};
    }
    const int need = widestLine(label->fontMetrics(), text);
    if (need > room.width() + kRounding)
        return {describe(label, text, need, room.width())};
    // The label clips its text to its room: what stands out above or below is cut.
    if (!ink.isNull() && (ink.top() < room.top() || ink.bottom() > room.bottom()))
        return {describe(label, text, ink.height(), room.height()) + QStringLiteral(" high")};
    return {};
}

// Where a one-line label draws its text's ink, in the label's coordinates.
inline QRect inkOf(const QLabel* label)
{
    const QFontMetrics fm = label->fontMetrics();
    const QRect room
        = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const int need = widestLine(fm, label->text());
    const int lines = label->text().count(QLatin1Char('\n')) + 1;
    const int high = std::min(room.height(), lines * fm.height());
    const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    int left = room.left();
    if (a & Qt::AlignRight)
        left = room.right() + 1 - need;
    else if (a & Qt::AlignHCenter)
        left = room.left() + (room.width() - need) / 2;
    int top = room.top() + (room.height() - high) / 2;
    if (a & Qt::AlignTop)
        top = room.top();
    else if (a & Qt::AlignBottom)
        top = room.bottom() + 1 - high;
    return QRect(left, top, need, high);
}

// The area a scroll area shows of its content, which is clipped by design.
inline bool isViewport(const QWidget* w)
{
    const auto* area = w->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

// The first parent of w, up to root or w's window, that does not hold all of drawn (in the
// coordinates of w's parent), said as ", clipped by <parent>: <px> of <px> shown"; empty when none.
// A scrolled area clips by design.
inline QString clippedBy(const QWidget* w, QRect drawn, const QWidget* root)
{
    for (const QWidget* p = w->parentWidget(); p && !isViewport(p); p = p->parentWidget()) {
        if (!p->rect().contains(drawn))
            return QStringLiteral(", clipped by %1: %2 of %3 px shown")
                .arg(p->metaObject()->className())
                .arg(drawn.intersected(p->rect()).width())
                .arg(drawn.width());
        if (p == root || p->isWindow())
            break;
        drawn.translate(p->pos());
    }
    return {};
}

// A label's text drawn over a neighbour, touching it, or past the edge of a parent that clips it.
// A sibling that holds the whole label is its backdrop; a scrolled area clips by design.
inline QStringList ofLabelPlace(const QLabel* label, const QWidget* root)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty() || Qt::mightBeRichText(text) || label->wordWrap() || isElided(text))
        return {};
    const QWidget* parent = label->parentWidget();
    if (!parent || label == root)
        return {};
    const QRect ink = inkOf(label).translated(label->pos());
    QStringList cut;
    for (const QObject* o : parent->children()) {
        const auto* n = qobject_cast<const QWidget*>(o);
        if (!n || n == label || n->isWindow() || !n->isVisibleTo(root) || n->geometry().contains(label->geometry()))
            continue;
        // A neighbouring label, button or box draws its own text with its own blank; a cell has none.
        // A list's text is in its rows; a hint may stand in the empty part below them.
        if (qobject_cast<const QLabel*>(n) || qobject_cast<const QComboBox*>(n)
            || qobject_cast<const QAbstractButton*>(n) || qobject_cast<const QAbstractItemView*>(n))
            continue;
        // A plain frame is a backdrop: what it draws are its children.
        if (n->metaObject() == &QWidget::staticMetaObject)
            continue;
        const QRect other = n->geometry();
        if (other.bottom() < ink.top() || other.top() > ink.bottom())
            continue;
        const int gap = other.left() > ink.right() ? other.left() - ink.right() - 1
            : other.right() < ink.left()           ? ink.left() - other.right() - 1
                                                   : -1;
        if (gap < kGap) {
            cut << describe(label, text, ink.width(), label->width())
                    + QStringLiteral(", %1 px from %2").arg(gap).arg(n->metaObject()->className());
            break;
        }
    }
    if (const QString clip = clippedBy(label, ink, root); !clip.isEmpty())
        cut << describe(label, text, ink.width(), label->width()) + clip;
    return cut;
}

// The option a button paints itself with.
inline QStyleOptionButton optionOf(const QAbstractButton* button)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        if (push->menu())
            opt.features |= QStyleOptionButton::HasMenu;
        if (push->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        if (!push->isFlat() && !push->isDown())
            opt.state |= QStyle::State_Raised;
    }
    if (button->isDown())
        opt.state |= QStyle::State_Sunken;
    opt.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    return opt;
}

// Where a push button, check box or radio button draws its text's ink, in its own coordinates, as
// its style places it (a style sheet may align it to a side); null for other buttons.
inline QRect textInkOf(const QAbstractButton* button)
{
    QStyleOptionButton opt = optionOf(button);
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    QStyle::ControlElement label = QStyle::CE_PushButtonLabel;
    if (qobject_cast<const QCheckBox*>(button)) {
        contents = QStyle::SE_CheckBoxContents;
        label = QStyle::CE_CheckBoxLabel;
    } else if (qobject_cast<const QRadioButton*>(button)) {
        contents = QStyle::SE_RadioButtonContents;
        label = QStyle::CE_RadioButtonLabel;
    } else if (!qobject_cast<const QPushButton*>(button)) {
        return {};
    }
    // The icon keeps its place beside the text but leaves no ink.
    if (!opt.icon.isNull()) {
        QSize size = opt.icon.actualSize(opt.iconSize);
        QPixmap clear(size.isEmpty() ? opt.iconSize : size);
        clear.fill(Qt::transparent);
        opt.icon = QIcon(clear);
    }
    opt.rect = button->style()->subElementRect(contents, &opt, button);
    const QFontMetrics fm = button->fontMetrics();
    const QSize pad(
        fm.horizontalAdvance(opt.text) + fm.height(), (opt.text.count(QLatin1Char('\n')) + 2) * fm.height());
    return inkDrawn(
        button->size(), pad,
        [&](QPainter& p) {
            p.setFont(button->font());
            button->style()->drawControl(label, &opt, &p, button);
        },
        button);
}

// Where a check box or radio button draws its mark, in its own coordinates; null when it draws
// none. A style sheet's margin around the mark is part of the mark's place, not of what it draws.
inline QRect markInkOf(const QAbstractButton* button)
{
    const bool radio = qobject_cast<const QRadioButton*>(button);
    QStyleOptionButton opt = optionOf(button);
    opt.rect = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, button);
    return inkDrawn(
        button->size(), opt.rect.size(),
        [&](QPainter& p) {
            button->style()->drawPrimitive(
                radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &opt, &p, button);
        },
        button);
}

// The side a button's own style sheet sets its text to, "left" or "right"; empty for a centred text.
inline QString sideOf(const QAbstractButton* button)
{
    static const QRegularExpression align(QStringLiteral("text-align\\s*:\\s*(left|right)"));
    const QRegularExpressionMatch m = align.match(button->styleSheet());
    return m.hasMatch() ? m.captured(1) : QString();
}

inline QStringList ofButton(const QAbstractButton* button, const QWidget* root = nullptr)
{
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    if (text.trimmed().isEmpty() || elidedWithTip(button, text))
        return {};
    if (isElided(text))
        return {describeElided(button, text)};
    const QStyleOptionButton opt = optionOf(button);
    int room = button->contentsRect().width();
    if (qobject_cast<const QPushButton*>(button)) {
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button).width();
        if (!opt.icon.isNull())
            room -= opt.iconSize.width() + 4;
    } else if (qobject_cast<const QCheckBox*>(button)) {
        room = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, button).width();
    } else if (qobject_cast<const QRadioButton*>(button)) {
        room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, button).width();
    }
    const int need = widestLine(button->fontMetrics(), text);
    if (need > room + kRounding)
        return {describe(button, text, need, room)};
    // A button standing out of its dialog is cut there, whatever room it has itself.
    const QWidget* parent = button->parentWidget();
    if (parent && parent->isWindow() && !parent->rect().contains(button->geometry()))
        return {describe(button, text, need, parent->rect().intersected(button->geometry()).width())
            + QStringLiteral(", past the edge of %1").arg(parent->metaObject()->className())};
    // A flat button (a link) draws no edge for its text to touch.
    const auto* push = qobject_cast<const QPushButton*>(button);
    const bool check = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)
        || (push && push->isFlat());
    const QRect ink = textInkOf(button);
    // What must be seen whole: a push button's face, or the mark and text of a check box or link.
    QRect shown = button->rect();
    if (check && !ink.isNull()) {
        shown = ink;
        if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
            shown |= markInkOf(button);
    }
    if (const QString clip = clippedBy(button, shown.translated(button->pos()), root); !clip.isEmpty())
        return {describe(button, text, need, room) + clip};
    if (check)
        return {};
    // The blank on each side where the text is drawn; a button whose style is not measured here is
    // taken to centre it.
    int left = ink.left();
    int right = button->width() - 1 - ink.right();
    if (ink.isNull()) {
        int outer = button->width();
        if (!opt.icon.isNull())
            outer -= opt.iconSize.width() + 4;
        left = (outer - need) / 2;
        right = outer - need - left;
    }
    if (std::min(left, right) < kMargin)
        return {describe(button, text, need, button->width())
            + QStringLiteral(", %1 px and %2 px from its edges, no %3 px margin").arg(left).arg(right).arg(kMargin)};
    const QString side = sideOf(button);
    const int blank = side == QLatin1String("left") ? left : right;
    if (!side.isEmpty() && blank < kSideMargin)
        return {describe(button, text, need, button->width())
            + QStringLiteral(", set to its %1 %2 px from that edge, no %3 px margin")
                  .arg(side)
                  .arg(blank)
                  .arg(kSideMargin)};
    return {};
}

// Every entry, as any can become the one shown.
inline QStringList ofCombo(const QComboBox* combo)
{
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    const int room
        = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo).width();
    QStringList cut;
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        if (isElided(text) && !elidedWithTip(combo, text)) {
            cut << describeElided(combo, text);
            continue;
        }
        const int need = widestLine(combo->fontMetrics(), text);
        if (need > room + kRounding && !elidedWithTip(combo, text))
            cut << describe(combo, text, need, room);
    }
    return cut;
}

// root and its children that are visible with it, in root's own window (popups apart), polished.
inline QList<QWidget*> shownIn(QWidget* root)
{
    QList<QWidget*> shown {root};
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->window() == root->window() && w->isVisibleTo(root))
            shown << w;
    }
    for (QWidget* w : qAsConst(shown))
        w->ensurePolished();
    return shown;
}

// The texts cut in root and its children that are visible with it.
inline QStringList in(QWidget* root)
{
    QStringList cut;
    for (QWidget* w : shownIn(root)) {
        if (auto* label = qobject_cast<QLabel*>(w))
            cut << ofLabel(label) << ofLabelPlace(label, root);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            cut << ofButton(button, root);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            cut << ofCombo(combo);
    }
    return cut;
}

} // namespace CutTexts
