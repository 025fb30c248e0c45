#include "eq/BandValueEdit.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A field's pixels as painted once, for a size, look and device: painting them again is a copy.
struct ShownField
{
    QSize size;
    QRgb ground = 0;
    QRgb border = 0;
    QRgb ink = 0;
    int scale = 1;
    QImage::Format format = QImage::Format_Invalid;
    QImage image;
};

// A value laid out as the line edit lays out its text: one line, trailing spaces kept; with the
// height the line edit gives that line and the offset of its baseline from the font's.
struct LaidValue
{
    QTextLayout layout;
    int lineHeight = 0;
    int widthUsed = 0;
    int baselineShift = 0;
    std::vector<ShownField> shown;
};

// The values shown are few (a gain is one of 301): each is laid out once per font, for every field.
class LaidValues
{
public:
    LaidValue& of(const QFont& font, const QString& text)
    {
        auto byFont = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const Fonted& f) { return f.font == font; });
        if (byFont != m_fonts.end()) {
            auto known = byFont->values.constFind(text);
            if (known != byFont->values.constEnd())
                return *known.value();
        }
        // Bounded: past a few fonts, or a few thousand values of one, everything is laid out anew.
        if (byFont == m_fonts.end() ? m_fonts.size() >= kFonts : byFont->values.size() >= kValues) {
            m_fonts.clear();
            m_imageBytes = 0;
            byFont = m_fonts.end();
        }
        if (byFont == m_fonts.end()) {
            m_fonts.push_back(Fonted {font, {}});
            byFont = m_fonts.end() - 1;
        }
        auto& values = byFont->values;
        auto laid = std::make_shared<LaidValue>();
        QTextLayout& layout = laid->layout;
        layout.setCacheEnabled(true);
        layout.setFont(font);
        layout.setText(text);
        QTextOption option = layout.textOption();
        option.setTextDirection(Qt::LeftToRight);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QFontMetrics fm(font);
        laid->lineHeight = qMax(fm.boundingRect(text).height(), fm.height());
        laid->widthUsed = qRound(line.naturalTextWidth()) + 1;
        laid->baselineShift = qRound(line.ascent()) - fm.ascent();
        values.insert(text, laid);
        return *laid;
    }

    // The field's image for a look, painted by paint the first time it is asked for.
    template <typename Paint>
    const QImage& shown(LaidValue& laid, const QSize& size, QRgb ground, QRgb border, QRgb ink, int scale,
        QImage::Format format, Paint paint)
    {
        for (const ShownField& f : laid.shown) {
            if (f.size == size && f.ground == ground && f.border == border && f.ink == ink && f.scale == scale
                && f.format == format)
                return f.image;
        }
        if (m_imageBytes >= kImageBytes) {
            // Bounded: a few thousand values' images at 100 %, which a fader's drag reuses.
            for (Fonted& f : m_fonts)
                for (const auto& v : qAsConst(f.values))
                    v->shown.clear();
            m_imageBytes = 0;
        }
        QImage image(size * scale, format);
        image.setDevicePixelRatio(scale);
        paint(image);
        laid.shown.push_back(ShownField {size, ground, border, ink, scale, format, image});
        m_imageBytes += image.sizeInBytes();
        return laid.shown.back().image;
    }

    qsizetype imageBytes() const { return m_imageBytes; }
    static constexpr qsizetype kImageBytes = 8 << 20;

private:
    static constexpr int kFonts = 8;
    static constexpr int kValues = 2048;
    struct Fonted
    {
        QFont font;
        QHash<QString, std::shared_ptr<LaidValue>> values;
    };
    std::vector<Fonted> m_fonts;
    qsizetype m_imageBytes = 0;
};

LaidValues& laidValues()
{
    static LaidValues values;
    return values;
}

} // namespace

qsizetype BandValueEdit::keptImageBytes()
{
    return laidValues().imageBytes();
}

qsizetype BandValueEdit::keptImageLimit()
{
    return LaidValues::kImageBytes;
}

BandValueEdit::BandValueEdit(QWidget* parent)
    : QLineEdit(parent)
{ }

void BandValueEdit::paintEvent(QPaintEvent* event)
{
    m_paintedItself = paintShown();
    if (!m_paintedItself)
        QLineEdit::paintEvent(event);
}

bool BandValueEdit::paintShown()
{
    // Anything but a shown value in a plain look is the line edit's to paint.
    if (!m_paintsItself || !m_border.isValid() || hasFocus() || hasSelectedText() || !isEnabled()
        || echoMode() != Normal || !inputMask().isEmpty() || text().isEmpty() || alignment() != Qt::AlignCenter
        || layoutDirection() != Qt::LeftToRight || !textMargins().isNull())
        return false;
    // The style sheet's ground and colour, as its polish gave them to the palette.
    const QPalette& colours = palette();
    const QBrush& ground = colours.brush(QPalette::Base);
    if (ground.style() != Qt::SolidPattern || !ground.isOpaque())
        return false;
    LaidValue& laid = laidValues().of(font(), text());
    // Where the line edit puts its text: inside the one-pixel border, less its side margins of 2, centred.
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const int top = inside.y() + (inside.height() - laid.lineHeight + 1) / 2;
    const QRect line(inside.x() + 2, top, inside.width() - 4, laid.lineHeight);
    if (laid.widthUsed > line.width())
        return false; // scrolled: the line edit's own case
    const int hscroll = (laid.widthUsed - line.width()) / 2;
    const QPoint at = line.topLeft() - QPoint(hscroll, laid.baselineShift);

    QPainter p(this);
    // Scaled by a fraction, the line edit's border and text land on other device pixels than ours.
    const QTransform& device = p.deviceTransform();
    const auto whole = [](qreal v) { return v == std::floor(v); };
    if (device.type() > QTransform::TxScale || device.m11() != device.m22() || !whole(device.m11()) || device.m11() < 1
        || device.m11() > 8 || !whole(device.dx()) || !whole(device.dy())) {
        p.end();
        return false;
    }
    const QColor ink = colours.color(QPalette::Text);
    const auto paintSteps = [&](QPainter& to) {
        const int w = width(), h = height();
        to.fillRect(rect(), ground);
        to.fillRect(QRect(0, 0, w, 1), m_border);
        to.fillRect(QRect(0, h - 1, w, 1), m_border);
        to.fillRect(QRect(0, 1, 1, h - 2), m_border);
        to.fillRect(QRect(w - 1, 1, 1, h - 2), m_border);
        to.setClipRect(inside);
        to.setPen(ink);
        laid.layout.draw(&to, at, {}, QRectF(inside));
    };
    // Painted once into an image of the device's own format, which then is copied as it is.
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
    if (!engine || engine->type() != QPaintEngine::Raster || !target || target->devType() != QInternal::Image) {
        paintSteps(p);
        m_paintedFromImage = false;
        return true;
    }
    const QImage::Format format = static_cast<QImage*>(target)->format();
    bool painted = false;
    const QImage& image = laidValues().shown(
        laid, size(), ground.color().rgba(), m_border.rgba(), ink.rgba(), int(device.m11()), format, [&](QImage& into) {
            QPainter ip(&into);
            paintSteps(ip);
            painted = true;
        });
    p.drawImage(QPoint(0, 0), image);
    m_paintedFromImage = !painted;
    return true;
}
