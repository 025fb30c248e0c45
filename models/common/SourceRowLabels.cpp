#include "models/common/SourceRowLabels.h"

#include "controls/TextFit.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QVariant>
#include <climits>

namespace {

const char* const kFullText = "fullText";
// Least room between the end of a caption's text and its value.
constexpr int kCaptionGap = 4;

// A font that resolves nothing but its pixel size (none at 0): the rest comes from the strip.
QFont rowFont(int px)
{
    QFont f;
    if (px > 0)
        f.setPixelSize(px);
    return f;
}

} // namespace

void FittedLabel::setRowPixelSize(int px)
{
    if (px == m_rowPx)
        return;
    m_rowPx = px;
    refit();
}

QFont FittedLabel::ownFont() const
{
    return parentWidget() ? parentWidget()->font() : QFont();
}

QFont FittedLabel::ownFontAt(int px) const
{
    QFont f = ownFont();
    if (px > 0)
        f.setPixelSize(px);
    return f;
}

bool FittedLabel::wholeInHeight(const QFont& f) const
{
    const QString text = wholeText();
    const QRect room = labelRoom(this);
    if (text.isEmpty() || room.height() <= 0)
        return true;
    const QRect ink = labelInk(this, f, text);
    return ink.isNull() || (ink.top() >= room.top() && ink.bottom() <= room.bottom());
}

void FittedLabel::refit()
{
    // Fitting sets the label's own font, which must not start it again.
    if (m_fitting)
        return;
    m_fitting = true;
    fit();
    m_fitting = false;
    if (changed)
        changed();
}

void FittedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refit();
}

void FittedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        refit();
}

QSize FittedLabel::withOwnHeight(QSize s) const
{
    s.rheight() += QFontMetrics(ownFont()).height() - fontMetrics().height();
    return s;
}

void SourceNamesLabel::showNames(const QString& joined)
{
    m_word = false;
    setProperty(kFullText, joined);
    setToolTip(joined);
    refit();
}

void SourceNamesLabel::showWord(const QString& word)
{
    m_word = true;
    setProperty(kFullText, word);
    setText(word);
    setToolTip(QString());
    refit();
}

QString SourceNamesLabel::wholeText() const
{
    const QVariant full = property(kFullText);
    return full.isValid() ? full.toString() : text();
}

void SourceNamesLabel::fit()
{
    setFont(rowFont(rowPixelSize()));
    const QString full = wholeText();
    if (full.isEmpty())
        return;
    const int room = std::max(width(), 10);
    if (!m_word) {
        setText(fontMetrics().elidedText(full, Qt::ElideRight, room));
        return;
    }
    // Never larger than the rows, whose height may have asked for less than the least size.
    const int own = QFontInfo(font()).pixelSize();
    const FittedText fitted = fitText(font(), full, room, std::min(kLeastWordPx, own));
    if (fitted.pixelSize != own)
        setFont(rowFont(fitted.pixelSize));
    setText(fitted.text);
    setToolTip(fitted.elided ? full : QString());
}

void RowCaption::setCaption(const QString& text, int leastWidth)
{
    m_leastWidth = leastWidth;
    setText(text);
    refit();
}

int RowCaption::widthIn(const QFont& f) const
{
    // The text's own width: a label's size hint may hold more than its text.
    const QMargins m = contentsMargins();
    return std::max(m_leastWidth, QFontMetrics(f).horizontalAdvance(text()) + m.left() + m.right() + kCaptionGap);
}

void RowCaption::fit()
{
    // A caption never drawn smaller keeps the font it inherits untouched.
    if (rowPixelSize() > 0 || testAttribute(Qt::WA_SetFont))
        setFont(rowFont(rowPixelSize()));
    // The captions line the rows up; a translation longer than the profile's width widens its own.
    if (m_leastWidth > 0) {
        ensurePolished();
        setFixedWidth(widthIn(font()));
    }
}

void HeadCaption::setFullText(const QString& text)
{
    showWord(text);
    updateGeometry();
}

QSize HeadCaption::sizeHint() const
{
    QSize s = SourceNamesLabel::sizeHint();
    s.setWidth(QFontMetrics(ownFont()).horizontalAdvance(wholeText()) + 1);
    return s;
}

QSize HeadCaption::minimumSizeHint() const
{
    QSize s = SourceNamesLabel::minimumSizeHint();
    s.setWidth(std::min(s.width(), 10));
    return s;
}

int HeadCaption::roomForText() const
{
    return width() < sizeHint().width() ? width() : INT_MAX;
}
