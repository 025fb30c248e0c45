#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The boot loader of the virtual amplifier: answers the begin frame with a request for block 0
// (starting the image again when one was under way),
// each block with a request for the next, the end frame with 0xFFFF when the received bytes sum
// to its checksum byte (with a request for block 0 otherwise, starting again), and treats the
// host's final acknowledgement as the end of the upgrade.
//
// An image may name the identity the amplifier runs afterwards with the text
// "VFW:<model>:<firmware version>;" anywhere in its data, e.g. "VFW:Kite:V4.3.1;".
class VirtualBootLoader
{
public:
    enum class State { WaitingBegin, Receiving, Accepted, Finished };

    // Handles one report the host wrote (65 bytes: report id 0, then the frame) and returns the
    // 64-byte reports the loader answers with (none for a report it ignores).
    QList<QByteArray> write(const QByteArray& report);

    State state() const { return m_state; }
    bool finished() const { return m_state == State::Finished; }
    // Image bytes received so far (whole blocks, so the last may end in padding zeros).
    const QByteArray& received() const { return m_data; }
    int blocksReceived() const { return m_expected; }
    // Back to waiting for the begin frame, as after a power cycle.
    void reset();

    // The identity an image names, when it names one.
    static bool imageIdentity(const QByteArray& image, QString* model, QString* version);
    // Builds a valid image of the given size (checksum last) naming this identity; for tests.
    static QByteArray makeImage(int size, const QString& model = QString(), const QString& version = QString());

private:
    State m_state = State::WaitingBegin;
    QByteArray m_data;
    int m_expected = 0;
};
