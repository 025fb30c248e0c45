/*
 * Fits text into a given width by shrinking and then eliding it, and measures where drawn text
 * leaves ink. setFittedText applies the result of fitText to a widget through its style sheet.
 * labelInk repeats a label's own drawing through inkDrawn, which paints on a transparent image and
 * scans its alpha values.
 */
#include "controls/TextFit.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>

FittedText fitText(QFont font, const QString& text, int room, int minPixelSize)
{
    FittedText fitted;
    // The size the font is drawn at, also where it is given in points.
    int size = QFontInfo(font).pixelSize();
    fitted.pixelSize = size;
    fitted.text = text;
    // A text that fits at the font's own size keeps that size, even one below minPixelSize.
    if (QFontMetrics(font).horizontalAdvance(text) <= room)
        return fitted;
    // From 16 pixels with a floor of 12, the sizes 15, 14, 13 and 12 are measured before anything
    // is cut.
    for (--size; size >= minPixelSize; --size) {
        font.setPixelSize(size);
        fitted.pixelSize = size;
        if (QFontMetrics(font).horizontalAdvance(text) <= room)
            return fitted;
    }
    fitted.pixelSize = std::max(minPixelSize, 1);
    font.setPixelSize(fitted.pixelSize);
    fitted.text = QFontMetrics(font).elidedText(text, Qt::ElideRight, room);
    fitted.elided = fitted.text != text;
    return fitted;
}

FittedText setFittedText(QWidget* widget, const QString& text, int room, int minPixelSize, const QString& extraStyle)
{
    // The size the parents' style sheets give, without a smaller size set here before.
    widget->setStyleSheet(extraStyle);
    // font() reflects the style sheets only once the widget is polished, so this comes between
    // dropping the old size and measuring.
    widget->ensurePolished();
    const FittedText fitted = fitText(widget->font(), text, room, minPixelSize);
    // The rule is appended directly, so a non-empty extraStyle has to end with a semicolon.
    if (fitted.pixelSize != QFontInfo(widget->font()).pixelSize())
        widget->setStyleSheet(extraStyle + QStringLiteral("font-size:%1px;").arg(fitted.pixelSize));
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(fitted.text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(fitted.text);
    // An empty tool tip clears the one an earlier, elided text left behind.
    widget->setToolTip(fitted.elided ? text : QString());
    return fitted;
}

QRect inkDrawn(
    const QSize& size, const QSize& pad, const std::function<void(QPainter&)>& paint, const QPaintDevice* like)
{
    // An empty size still gets one pixel, as an image without area cannot be painted on.
    QImage image(size.expandedTo(QSize(1, 1)) + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    // An inch is 0.0254 m, so 96 dpi becomes 3780 dots per metre.
    if (like) {
        // A size in points is drawn as the widget draws it.
        image.setDotsPerMeterX(qRound(like->logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(like->logicalDpiY() / 0.0254));
    }
    image.fill(Qt::transparent);
    {
        // The scope ends the painter before the pixels are read.
        QPainter p(&image);
        p.translate(pad.width(), pad.height());
        paint(p);
    }
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, qAlpha(line[x]));
    }
    if (strongest == 0)
        return {};
    // With a strongest alpha of 255, pixels below 63 are ignored as faint edges. The minimum of 1
    // keeps clear pixels out when the strongest is under 4.
    const int least = std::max(1, strongest / 4);
    // The box starts inverted, so the first counted pixel sets all four edges. The strongest pixel
    // passes the threshold, so there is one.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < least)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Takes the padding off again: with a pad of 20, ink at image column 5 is at -15 for paint.
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(-pad.width(), -pad.height());
}

QRect labelRoom(const QLabel* label)
{
    const int m = label->margin();
    return label->contentsRect().adjusted(m, m, -m, -m);
}

QRect labelInk(const QLabel* label, const QFont& f, const QString& text)
{
    const QRect room = labelRoom(label);
    int flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment())) | Qt::TextDontClip;
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    const QFontMetrics fm(f, const_cast<QLabel*>(label));
    // The great height leaves a wrapped text room for all its lines, so the block has its full
    // height.
    const QRect block = fm.boundingRect(QRect(0, 0, std::max(1, room.width()), 100000), flags, text);
    const QSize pad(fm.horizontalAdvance(text) + fm.height(), block.height() + fm.height());
    return inkDrawn(
        label->size(), pad,
        [&](QPainter& p) {
            p.setFont(f);
            QPalette palette = label->palette();
            // Opaque black makes alpha measure the glyphs alone, whatever transparency the label's
            // own colour has.
            palette.setColor(label->foregroundRole(), Qt::black);
            label->style()->drawItemText(&p, room, flags, palette, true, text, label->foregroundRole());
        },
        label);
}
