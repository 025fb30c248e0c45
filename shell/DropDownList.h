#pragma once

#include <QString>

class QComboBox;

// The look of a drop-down's list: declarations of the list itself, of each entry and of the
// selected entry (either of the last two may be empty), and the colour the popup fills with under
// a translucent list (empty for an opaque one): the popup is a window of its own, and nothing of
// the box's window shows through it.
struct DropDownListLook
{
    const char* list;
    const char* item;
    const char* selected;
    const char* backdrop = "";
};

// A drop-down list is styled through a sheet on its own view. Rules for "QComboBox
// QAbstractItemView" in the box's sheet do not reach the popup of a box whose ancestors carry a
// sheet of their own (the title bar, a dialog): the list then shows as a white system list.
namespace DropDownList {

// The sheet of a list view with the look.
QString sheet(const DropDownListLook& look);
// Keeps the look on the box and gives it to the box's list (made now if need be).
void setLook(QComboBox* box, const DropDownListLook& look);
// Only keeps the look, for a box that makes its list on the first popup and then calls apply().
void keepLook(QComboBox* box, const DropDownListLook& look);
// Gives the box's list the kept look; nothing when none is kept.
void apply(QComboBox* box);

} // namespace DropDownList
