#pragma once

// What a drop-down shows, as drawn: the text of its closed face and its open list.

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWidget>

namespace DropDownCheck {

// The brightest pixel of the box's text field (its arrow left out), as the box draws itself now.
inline QColor brightestText(QComboBox* box)
{
    box->ensurePolished();
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.subControls = QStyle::SC_All;
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const QImage image = box->grab(field).toImage();
    QColor best(Qt::black);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 0 && qGray(c.rgb()) > qGray(best.rgb()))
                best = c;
        }
    return best;
}

// Whether the brightest text pixel reaches 90 % of the colour's own brightness.
inline bool textReaches(QComboBox* box, const QColor& colour, QString* why)
{
    const QColor got = brightestText(box);
    const bool ok = qGray(got.rgb()) * 10 >= qGray(colour.rgb()) * 9;
    if (!ok)
        *why = QStringLiteral("\"%1\": brightest %2 for text %3").arg(box->currentText(), got.name(), colour.name());
    return ok;
}

// Whether two colours differ by little in every channel (an item view blends its selection).
inline bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 24 && qAbs(a.green() - b.green()) <= 24 && qAbs(a.blue() - b.blue()) <= 24;
}

// The open list as its popup draws it, with what its view holds; the list is closed again.
struct OpenList
{
    QImage image; // the whole popup
    QRect list; // the view, in the popup
    QRect currentRow; // the chosen entry, in the popup
    QRect otherRow; // another entry, in the popup
    QColor text;
    int fontPixels = 0;
    int rowHeight = 0;
    bool allShown = false; // every entry in sight, none behind a scroller

    QColor border() const { return image.pixelColor(list.left(), list.center().y()); }
    // A pixel inside an entry, clear of its border and of its centred text.
    static QPoint inside(const QRect& row) { return QPoint(row.left() + 3, row.center().y()); }
    QColor selectedFill() const { return image.pixelColor(inside(currentRow)); }
    QColor otherFill() const { return image.pixelColor(inside(otherRow)); }
    // The brightest pixel of the other entry: its text.
    QColor otherText() const
    {
        QColor best(Qt::black);
        for (int y = otherRow.top(); y <= otherRow.bottom(); ++y)
            for (int x = otherRow.left(); x <= otherRow.right(); ++x)
                if (qGray(image.pixel(x, y)) > qGray(best.rgb()))
                    best = image.pixelColor(x, y);
        return best;
    }
    // The other entry reads: its text reaches 90 % of the list's text colour, on a fill a third
    // as bright at most.
    bool otherEntryReads(QString* why) const
    {
        const int want = qGray(text.rgb());
        const bool ok = qGray(otherText().rgb()) * 10 >= want * 9 && qGray(otherFill().rgb()) * 3 <= want;
        if (!ok)
            *why = QStringLiteral("entry text %1 on %2 for text %3")
                       .arg(otherText().name(), otherFill().name(), text.name());
        return ok;
    }
};

inline OpenList openList(QComboBox* box)
{
    box->showPopup();
    QAbstractItemView* view = box->view();
    QWidget* popup = view->window();
    QTest::qWait(20);
    OpenList l;
    l.text = view->palette().color(QPalette::Text);
    l.fontPixels = view->font().pixelSize();
    l.rowHeight = view->sizeHintForRow(0);
    const auto inPopup = [&](const QRect& r) { return QRect(view->viewport()->mapTo(popup, r.topLeft()), r.size()); };
    const int current = view->currentIndex().row();
    l.currentRow = inPopup(view->visualRect(view->currentIndex()));
    // The entry beside the chosen one: a popup that scrolls shows the chosen entry and its neighbours.
    const int other = current + 1 < view->model()->rowCount() ? current + 1 : current - 1;
    l.otherRow = inPopup(view->visualRect(view->model()->index(other, 0)));
    l.list = QRect(view->mapTo(popup, QPoint()), view->size());
    const QRect shown = view->viewport()->rect();
    const QAbstractItemModel* model = view->model();
    l.allShown = shown.contains(view->visualRect(model->index(0, 0)))
        && shown.contains(view->visualRect(model->index(model->rowCount() - 1, 0)));
    l.image = popup->grab().toImage();
    box->hidePopup();
    return l;
}

// Every entry, chosen in turn, shows on the box's face in the colour (see textReaches()); the box
// is left on its last entry.
inline bool everyEntryReads(QComboBox* box, const QColor& colour, QString* why)
{
    for (int i = 0; i < box->count(); ++i) {
        box->setCurrentIndex(i);
        if (!textReaches(box, colour, why))
            return false;
    }
    return true;
}

// What an open list must look like. A count of 0 is not looked at.
struct ListLook
{
    QColor text;
    int fontPixels = 14;
    int rowHeight = 25;
    QColor border {0xEB, 0x61, 0x00};
    QColor selectedFill {Qt::black};
    bool selectionBlended = false; // the view blends its selection: the fill is only near selectedFill
    bool allShown = false; // every entry in sight on this opening
};

// Opens the box's list (see openList()) and compares it with the look; why names each difference.
inline bool listLooks(QComboBox* box, const ListLook& want, QString* why)
{
    const OpenList list = openList(box);
    QStringList wrong;
    const auto differs = [&wrong](const char* what, const QString& got, const QString& expected) {
        wrong << QStringLiteral("%1 %2, not %3").arg(QLatin1String(what), got, expected);
    };
    if (want.allShown && !list.allShown)
        wrong << QStringLiteral("not every entry in sight");
    if (want.fontPixels && list.fontPixels != want.fontPixels)
        differs("font", QString::number(list.fontPixels), QString::number(want.fontPixels));
    if (want.rowHeight && list.rowHeight != want.rowHeight)
        differs("row height", QString::number(list.rowHeight), QString::number(want.rowHeight));
    if (list.text != want.text)
        differs("text", list.text.name(), want.text.name());
    if (list.border() != want.border)
        differs("border", list.border().name(), want.border.name());
    QString unread;
    if (!list.otherEntryReads(&unread))
        wrong << unread;
    const QColor fill = list.selectedFill();
    if (want.selectionBlended ? !near(fill, want.selectedFill) : fill != want.selectedFill)
        differs("chosen entry on", fill.name(), want.selectedFill.name());
    *why = wrong.join(QStringLiteral("; "));
    return wrong.isEmpty();
}

} // namespace DropDownCheck
