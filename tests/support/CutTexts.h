#pragma once

// Finds the texts a window shows cut: a label, button or combo-box entry wider than the room its
// widget gives it, or elided (ending in "…"). Only the title bar's preset caption may be elided, as
// a preset name is the installer's own and its tool tip carries it whole. A button's text keeps a
// margin from both edges, and a label's text neither runs into a neighbour nor past its parent's
// edge, where it would be drawn over or clipped.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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

// The program's own font (shell/Startup.cpp), set for a test's time.
struct ProgramFont
{
    QFont saved = QApplication::font();
    ProgramFont()
    {
        QFont font = saved;
        // Full hinting rounds each glyph's advance, so a text is a few pixels wider than without.
        font.setStyleStrategy(QFont::PreferAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        font.setFamily(QStringLiteral("Microsoft YaHei"));
        QApplication::setFont(font);
    }
    ~ProgramFont() { QApplication::setFont(saved); }
};

// Measured and drawn widths may part by a pixel of rounding.
constexpr int kRounding = 1;

// The blank a button's text keeps from each edge of the button: less reads as touching them. A
// label's text keeps at least kGap from a neighbouring widget.
constexpr int kMargin = 3;
constexpr int kGap = 1;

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

inline QStringList ofLabel(const QLabel* label)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty() || Qt::mightBeRichText(text) || elidedWithTip(label, text))
        return {};
    if (isElided(text))
        return {describeElided(label, text)};
    const QRect room
        = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (label->wordWrap()) {
        const int need = QFontMetrics(label->font())
                             .boundingRect(QRect(0, 0, room.width(), 100000), int(Qt::TextWordWrap), text)
                             .height();
        if (need > room.height() + 1)
            return {describe(label, text, need, room.height()) + QStringLiteral(" high")};
        return {};
    }
    const int need = widestLine(label->fontMetrics(), text);
    if (need > room.width() + kRounding)
        return {describe(label, text, need, room.width())};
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
    QRect drawn = ink;
    for (const QWidget* w = parent; !isViewport(w); w = w->parentWidget()) {
        if (!w->rect().contains(drawn)) {
            cut << describe(label, text, ink.width(), drawn.intersected(w->rect()).width())
                    + QStringLiteral(", clipped by %1").arg(w->metaObject()->className());
            break;
        }
        if (w == root || w->isWindow() || !w->parentWidget())
            break;
        drawn.translate(w->pos());
    }
    return cut;
}

inline QStringList ofButton(const QAbstractButton* button)
{
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    if (text.trimmed().isEmpty() || elidedWithTip(button, text))
        return {};
    if (isElided(text))
        return {describeElided(button, text)};
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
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
    int outer = button->width();
    if (!opt.icon.isNull())
        outer -= opt.iconSize.width() + 4;
    if (!check && need + 2 * kMargin > outer + kRounding)
        return {describe(button, text, need, outer) + QStringLiteral(", no %1 px margin").arg(kMargin)};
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
            cut << ofButton(button);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            cut << ofCombo(combo);
    }
    return cut;
}

} // namespace CutTexts
