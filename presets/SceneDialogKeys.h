#pragma once

class QKeyEvent;

// The keys the preset dialogs act on; every other key is swallowed so the list does not move.
namespace SceneDialogKeys {

enum Kind { Confirm, NextFocus, Escape, Other };

Kind classify(const QKeyEvent* event);

} // namespace SceneDialogKeys
