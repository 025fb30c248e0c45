#include "shell/DropDownList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QVariant>

namespace {
const char* const kSheetProperty = "dropDownListSheet";
const char* const kBackdropProperty = "dropDownListBackdrop";

QString rule(const char* selector, const char* declarations)
{
    if (!declarations || !*declarations)
        return QString();
    return QLatin1String(selector) + QLatin1Char('{') + QLatin1String(declarations) + QLatin1Char('}');
}

void setSheet(QWidget* w, const QString& sheet)
{
    if (w->styleSheet() != sheet)
        w->setStyleSheet(sheet);
}
} // namespace

namespace DropDownList {

QString sheet(const DropDownListLook& look)
{
    return rule("QAbstractItemView", look.list) + rule("QAbstractItemView::item", look.item)
        + rule("QAbstractItemView::item:selected", look.selected);
}

void keepLook(QComboBox* box, const DropDownListLook& look)
{
    box->setProperty(kSheetProperty, sheet(look));
    box->setProperty(kBackdropProperty, QString::fromLatin1(look.backdrop));
}

void setLook(QComboBox* box, const DropDownListLook& look)
{
    keepLook(box, look);
    apply(box);
}

void apply(QComboBox* box)
{
    const QString kept = box->property(kSheetProperty).toString();
    if (kept.isEmpty())
        return;
    QAbstractItemView* view = box->view();
    setSheet(view, kept);
    // A view made for this popup is sized by the popup before it is first shown: it must have its
    // look by then.
    view->ensurePolished();
    // The popup's frame, the view's parent, is what a translucent list is drawn over.
    const QString backdrop = box->property(kBackdropProperty).toString();
    if (QWidget* popup = view->parentWidget(); popup && !backdrop.isEmpty())
        setSheet(popup, QStringLiteral("QComboBoxPrivateContainer{background-color:%1;}").arg(backdrop));
}

} // namespace DropDownList
