#pragma once

// What a dialog shows beyond the widgets CutTexts measures: the rows of a list, the hint of an empty
// field, and a text set to the very edge of its box. Each language the program ships can be set for a
// test's time.

#include "CutTexts.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QStyleOptionViewItem>
#include <QTranslator>
#include <cstdio>

namespace DialogTexts {

// Every language of the program, as its translation files name them.
inline QStringList languages()
{
    return {QStringLiteral("cn"), QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"),
        QStringLiteral("it"), QStringLiteral("sp"), QStringLiteral("kr")};
}

// One language installed for a scope; the program's font with it.
class Language
{
public:
    explicit Language(const QString& lang)
    {
        m_loaded = m_translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~Language()
    {
        if (m_loaded)
            QCoreApplication::removeTranslator(&m_translator);
    }
    bool loaded() const { return m_loaded; }

private:
    CutTexts::ProgramFont m_font;
    QTranslator m_translator;
    bool m_loaded = false;
};

// The least blank between a text and the edge of the box it stands in; less reads as run into the frame.
constexpr int kEdgeMargin = 8;

// A label whose text comes nearer than kEdgeMargin to the left or right edge of its box.
inline QStringList atEdge(const QLabel* label, const QWidget* box)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty() || Qt::mightBeRichText(text))
        return {};
    const QRect room
        = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    int flags = int(label->alignment());
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    const QRect ink = label->fontMetrics().boundingRect(room, flags, text);
    const int left = label->mapTo(box, ink.topLeft()).x();
    const int right = box->width() - 1 - label->mapTo(box, ink.topRight()).x();
    if (left >= kEdgeMargin && right >= kEdgeMargin)
        return {};
    return {QStringLiteral("%1 \"%2\": %3 px and %4 px from the edges of its box")
                .arg(label->metaObject()->className(), text)
                .arg(left)
                .arg(right)};
}

// The rows of a list drawn by the list itself (a row with a widget of its own is measured as widgets).
inline QStringList ofList(const QListWidget* list)
{
    QStringList cut;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (list->itemWidget(const_cast<QListWidgetItem*>(item)) || item->text().trimmed().isEmpty())
            continue;
        QStyleOptionViewItem opt;
        opt.initFrom(list->viewport());
        opt.rect = list->visualItemRect(item);
        opt.text = item->text();
        opt.font = item->font().resolve(list->font());
        opt.fontMetrics = QFontMetrics(opt.font);
        opt.features = QStyleOptionViewItem::HasDisplay;
        if (item->flags() & Qt::ItemIsUserCheckable)
            opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        const int room = list->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, list).width();
        const int need = CutTexts::widestLine(opt.fontMetrics, item->text());
        if (CutTexts::isElided(item->text()) || need > room + CutTexts::kRounding)
            cut << QStringLiteral("QListWidget row \"%1\": %2 px in %3 px").arg(item->text()).arg(need).arg(room);
    }
    return cut;
}

// The hint an empty field shows in grey.
inline QStringList ofPlaceholder(const QLineEdit* edit)
{
    const QString text = edit->placeholderText();
    if (!edit->text().isEmpty() || text.isEmpty())
        return {};
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    const QMargins margins = edit->textMargins();
    const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).width() - margins.left()
        - margins.right() - 2 * 2; // QLineEdit's own horizontal margin on each side
    const int need = CutTexts::widestLine(edit->fontMetrics(), text);
    if (need > room + CutTexts::kRounding)
        return {QStringLiteral("QLineEdit hint \"%1\": %2 px in %3 px").arg(text).arg(need).arg(room)};
    return {};
}

// Every cut text of the box root, and every text that runs to its edge. Widgets of other windows
// (popups) are left to their own check.
inline QStringList in(QWidget* root)
{
    QStringList faults = CutTexts::in(root);
    for (QWidget* w : CutTexts::shownIn(root)) {
        if (auto* label = qobject_cast<QLabel*>(w))
            faults << atEdge(label, root);
        else if (auto* list = qobject_cast<QListWidget*>(w))
            faults << ofList(list);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            faults << ofPlaceholder(edit);
    }
    return faults;
}

// The faults of box, each named with what it is.
inline QStringList faultsOf(const QString& what, QWidget* box)
{
    QStringList faults;
    for (const QString& f : in(box))
        faults << what + QStringLiteral(": ") + f;
    return faults;
}

// Fails with every fault written out: a test message is cut short, and the program's debug lines can
// use up the test's allowance of messages, so the faults go straight to the error output.
#define DIALOG_TEXTS_VERIFY(lang, faults)                                                                              \
    do {                                                                                                               \
        for (const QString& fault : (faults))                                                                          \
            std::fprintf(stderr, "CUT %s %s\n", qPrintable(lang), fault.toUtf8().constData());                         \
        QVERIFY2((faults).isEmpty(),                                                                                   \
            qPrintable(QStringLiteral("%1: %2 texts cut or at an edge").arg(lang).arg((faults).size())));              \
    } while (false)

} // namespace DialogTexts
