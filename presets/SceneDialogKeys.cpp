/*
 * Decides whether an event of a watched child is swallowed or goes on, and turns some keys into
 * focus moves, a confirmation or a rejection. Mouse moves and key presses end here; other events
 * return false and reach the child.
 */
#include "presets/SceneDialogKeys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace SceneDialogKeys {

bool filter(QDialog* dialog, QObject* watched, QEvent* event, QPushButton* ok, QPushButton* other,
    ReturnElsewhere elsewhere, const std::function<void()>& onOk)
{
    if (!watched)
        return false;
    if (event->type() == QEvent::MouseMove)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // OK is tested first, so Return on it confirms in both modes.
        if (ok->hasFocus())
            onOk();
        else if (elsewhere == ReturnElsewhere::Reject || other->hasFocus())
            dialog->reject();
        break;
    // From the list, Tab lands on OK first, since the focus goes to the other button only from OK.
    case Qt::Key_Tab:
        (ok->hasFocus() ? other : ok)->setFocus();
        break;
    case Qt::Key_Escape:
        dialog->reject();
        break;
    default:
        break;
    }
    return true;
}

} // namespace SceneDialogKeys
