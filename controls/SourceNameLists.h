#pragma once

#include <QStringList>

// The source names of a model, one list per kind of input, as a channel strip hands them to the
// input-source box and gets the selected ones back.
struct SourceNameLists
{
    QStringList highLevel;
    QStringList lowLevel;
    QStringList aux;
    QStringList optical;
    QStringList bluetooth;
    QStringList coaxial;

    // Check-box types of the input-source box.
    enum Type { HighLevelType = 0, AuxType = 1, BluetoothType = 2, OpticalType = 3, LowLevelType = 4, CoaxialType = 5 };

    // The list of a check-box type, or null for an unknown type.
    QStringList* listOfType(int type);
    const QStringList* listOfType(int type) const;

    bool operator==(const SourceNameLists& other) const;
    bool operator!=(const SourceNameLists& other) const { return !(*this == other); }
};

// Sorts the short labels of one group for display: "左" first when a side is named in Chinese,
// else by lower-case text when "L"/"R" appear, else by number. Equal keys keep their order.
QStringList sortSourceNames(const QStringList& names);
