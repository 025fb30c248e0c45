#pragma once

// Which presets of a unit a cut all-presets write left half written, kept in the settings per
// unit (its serial) so that the next opening of that unit names them again, once, until each is
// written whole again (a complete all-presets write or a store to it) or deleted.

#include <QObject>
#include <QString>

class DSPCommunicator;

class HalfWrittenPresets : public QObject
{
    Q_OBJECT
public:
    // windowClass tells models apart whose serials might meet; the marks follow dsp's transfers.
    HalfWrittenPresets(DSPCommunicator* dsp, const QString& windowClass, QObject* parent = nullptr);

    // The settings key of the unit that is open.
    QString key() const;
    // The kept presets of that unit, bit id - 1 for preset id.
    int kept() const;

private:
    void mark(int presets, bool halfWritten);
    void tellKept();

    QString m_windowClass;
};
