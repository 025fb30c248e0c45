#pragma once

#include <QString>

class QEvent;
class QLineEdit;

// Shared rules of the numeric entry fields.
namespace NumericEntry {

// Reads a typed text as a number with a decimal point, whatever the system's locale. Texts that are
// not finite numbers are refused.
bool parseNumber(const QString& text, double* value);

// A typed comma is entered as a point: true when the event was such a key and the point went in.
bool replaceCommaKey(QLineEdit* edit, QEvent* event);

// The step a value field takes for the event: +1 for the Up key or a wheel turned away from the user,
// -1 for the Down key or a wheel turned the other way, 0 for any other event.
int stepOf(const QEvent* event);

} // namespace NumericEntry
