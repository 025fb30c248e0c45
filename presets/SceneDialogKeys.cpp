#include "presets/SceneDialogKeys.h"

#include <QKeyEvent>

namespace SceneDialogKeys {

Kind classify(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Confirm;
    case Qt::Key_Tab:
        return NextFocus;
    case Qt::Key_Escape:
        return Escape;
    default:
        return Other;
    }
}

} // namespace SceneDialogKeys
