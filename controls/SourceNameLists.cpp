/*
 * Maps check-box types to a model's name lists, compares two sets of lists and orders short labels
 * for display. The pointers handed out lead into the object itself, so a change made through one
 * alters that object.
 */
#include "controls/SourceNameLists.h"

#include <algorithm>

QStringList* SourceNameLists::listOfType(int type)
{
    // The object is not const here, so the const added for the call may be cast away, and both
    // overloads share one switch.
    return const_cast<QStringList*>(static_cast<const SourceNameLists*>(this)->listOfType(type));
}

const QStringList* SourceNameLists::listOfType(int type) const
{
    switch (type) {
    case HighLevelType:
        return &highLevel;
    case AuxType:
        return &aux;
    case BluetoothType:
        return &bluetooth;
    case OpticalType:
        return &optical;
    case LowLevelType:
        return &lowLevel;
    case CoaxialType:
        return &coaxial;
    default:
        return nullptr;
    }
}

bool SourceNameLists::operator==(const SourceNameLists& other) const
{
    return highLevel == other.highLevel && lowLevel == other.lowLevel && aux == other.aux && optical == other.optical
        && bluetooth == other.bluetooth && coaxial == other.coaxial;
}

QStringList sortSourceNames(const QStringList& names)
{
    const QString left = QStringLiteral("左");
    const QString right = QStringLiteral("右");
    QStringList sorted = names;
    if (names.contains(left) || names.contains(right)) {
        // Only the left label moves: 右, 中, 左 becomes 左, 右, 中.
        std::stable_partition(sorted.begin(), sorted.end(), [&](const QString& s) { return s == left; });
    } else if (names.contains(QStringLiteral("L")) || names.contains(QStringLiteral("R"))) {
        std::stable_sort(
            sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    } else {
        // Comparing as numbers puts 2 before 10, which text order would not. A label that is no
        // number reads as 0.
        std::stable_sort(
            sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    }
    return sorted;
}
