#pragma once

// Finds texts drawn with broken word spacing: a space between two words narrower than a gap between
// the letters of one word ("Charger u n preset"). A text is looked at as its
// widget draws it: the ink is where the widget differs from itself drawn without the text.

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTextDocument>
#include <QVector>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace WordSpacing {

// The columns of a drawing that hold ink.
using Columns = QVector<bool>;

// The columns where two drawings of the same size differ by at least a quarter of their largest
// difference: the faint edge a glyph's antialiasing spreads into a gap is not ink.
inline Columns difference(const QImage& drawn, const QImage& blank)
{
    Columns ink(drawn.width(), false);
    if (drawn.size() != blank.size())
        return ink;
    const auto apart = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
            std::abs(qAlpha(a) - qAlpha(b))});
    };
    int most = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            most = std::max(most, apart(drawn.pixel(x, y), blank.pixel(x, y)));
    if (most == 0)
        return ink;
    for (int x = 0; x < drawn.width(); ++x)
        for (int y = 0; y < drawn.height() && !ink[x]; ++y)
            ink[x] = 4 * apart(drawn.pixel(x, y), blank.pixel(x, y)) >= most;
    return ink;
}

// The fault of text whose ink lies in ink, set in font, or an empty string. The text's origin is
// placed from its first ink column; a blank run is a word space when the middle of a space
// character falls in it.
inline QString fault(const Columns& ink, const QString& text, const QFont& font)
{
    int first = 0;
    while (first < ink.size() && !ink[first])
        ++first;
    int lead = 0;
    while (lead < text.size() && text[lead] == QLatin1Char(' '))
        ++lead;
    if (first == ink.size() || !text.trimmed().contains(QLatin1Char(' ')))
        return {};
    const QFontMetricsF fm(font);
    const double origin = first - std::max(0.0, fm.leftBearing(text[lead])) - fm.horizontalAdvance(text.left(lead));
    QVector<double> spaces;
    for (int i = lead; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(' '))
            spaces << origin + (fm.horizontalAdvance(text.left(i)) + fm.horizontalAdvance(text.left(i + 1))) / 2;
    }
    int narrowestSpace = 1 << 20;
    int widestInWord = 0;
    int widestAt = 0;
    int x = first;
    while (x < ink.size()) {
        while (x < ink.size() && ink[x])
            ++x;
        const int start = x;
        while (x < ink.size() && !ink[x])
            ++x;
        if (x >= ink.size())
            break;
        const bool space
            = std::any_of(spaces.begin(), spaces.end(), [&](double s) { return s >= start - 0.5 && s <= x + 0.5; });
        if (space) {
            narrowestSpace = std::min(narrowestSpace, x - start);
        } else if (x - start > widestInWord) {
            widestInWord = x - start;
            widestAt = start - first;
        }
    }
    if (narrowestSpace == 1 << 20 || narrowestSpace >= widestInWord)
        return {};
    return QStringLiteral("\"%1\": a word space of %2 px, a gap of %3 px inside a word %4 px into the text")
        .arg(text)
        .arg(narrowestSpace)
        .arg(widestInWord)
        .arg(widestAt);
}

// The text of w (a push button or a one-line plain label) as w draws it.
inline QString faultOf(QWidget* w)
{
    QString text;
    QFont font = w->font();
    std::function<void(const QString&)> setText;
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        text = button->text();
        setText = [button](const QString& t) { button->setText(t); };
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return {};
        text = label->text();
        setText = [label](const QString& t) { label->setText(t); };
    } else {
        return {};
    }
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('&'))
        || !text.trimmed().contains(QLatin1Char(' ')))
        return {};
    const QSignalBlocker quiet(w);
    const QSize size = w->size();
    const QImage drawn = w->grab().toImage();
    setText(QString());
    w->resize(size);
    const QImage blank = w->grab().toImage();
    setText(text);
    w->resize(size);
    return fault(difference(drawn, blank), text, font);
}

// Each text in root and its shown children drawn with broken word spacing.
inline QStringList in(QWidget* root)
{
    QStringList faults;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : qAsConst(all)) {
        if (w != root && !w->isVisibleTo(root))
            continue;
        const QString f = faultOf(w);
        if (!f.isEmpty())
            faults << f;
    }
    return faults;
}

} // namespace WordSpacing
