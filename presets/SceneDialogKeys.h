#pragma once

#include <functional>

class QDialog;
class QEvent;
class QObject;
class QPushButton;

// The keys of the preset dialogs, for the list and buttons they watch: mouse moves are swallowed (no drag from
// a child), Tab moves the focus between OK and the other button, Esc rejects, Return and Enter run OK when it
// has the focus; every other key is swallowed so the list does not move.
namespace SceneDialogKeys {

enum class ReturnElsewhere {
    Reject, // Return anywhere but on OK rejects the dialog
    OnOtherOnly, // only Return on the other button rejects; elsewhere it does nothing
};

// The dialog's event filter for one watched object; true when the event was handled.
bool filter(QDialog* dialog, QObject* watched, QEvent* event, QPushButton* ok, QPushButton* other,
    ReturnElsewhere elsewhere, const std::function<void()>& onOk);

} // namespace SceneDialogKeys
