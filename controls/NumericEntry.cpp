/*
 * Turns typed text, comma keys and wheel or arrow events into what a numeric field needs. The
 * functions keep no state, and a refused text leaves the caller's value untouched.
 */
#include "controls/NumericEntry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <cmath>

namespace NumericEntry {

bool parseNumber(const QString& text, double* value)
{
    bool ok = false;
    // QString reads in the C locale and refuses group separators.
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool replaceCommaKey(QLineEdit* edit, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Comma)
        return false;
    if (!edit->isReadOnly())
        edit->insert(QStringLiteral("."));
    // The key counts as handled in a read-only field too, where nothing is inserted.
    return true;
}

int stepOf(const QEvent* event)
{
    if (event->type() == QEvent::Wheel)
        return static_cast<const QWheelEvent*>(event)->angleDelta().y() > 0 ? 1 : -1;
    if (event->type() != QEvent::KeyPress)
        return 0;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Up ? 1 : key == Qt::Key_Down ? -1 : 0;
}

} // namespace NumericEntry
