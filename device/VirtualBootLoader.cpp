/*
 * Plays the receiving end of a firmware upgrade, one report at a time. write() drops malformed
 * reports, then lets the command and m_state decide the reply. m_data and m_expected advance and
 * restart together, so the data held is m_expected whole blocks. The static helpers use none of
 * this state: one finds an identity tag, the other builds images carrying it.
 */
#include "device/VirtualBootLoader.h"

#include "device/DeviceFrame.h"
#include "device/LoaderFrame.h"

#include <QDebug>
#include <QRegularExpression>

QList<QByteArray> VirtualBootLoader::write(const QByteArray& report)
{
    if (report.size() < 3)
        return {};
    QByteArray frameBytes = report.mid(1, LoaderFrame::reportSize); // after the report id
    // A short report is zero-filled to full length, so the fixed offsets read below stay inside
    // the buffer.
    frameBytes.append(QByteArray(LoaderFrame::reportSize - frameBytes.size(), '\0'));
    const auto* frame = reinterpret_cast<const uint8_t*>(frameBytes.constData());
    if (!isLoaderReport(frame))
        return {};
    const int n = frame[0];
    const uint8_t command = frame[1];

    switch (command) {
    case LoaderFrame::Begin:
        // A begin frame (re)starts the image from block 0.
        if (m_state == State::Finished)
            return {};
        // Begin also restarts an Accepted image; after Finished only reset() leads back.
        m_state = State::Receiving;
        m_data.clear();
        m_expected = 0;
        return {LoaderFrame::requestReport(0)};
    case LoaderFrame::Block: {
        if (m_state != State::Receiving || n != 1 + 2 + LoaderFrame::blockDataSize)
            return {};
        const int block = frame[2] << 8 | frame[3];
        // A repeated or early block is not stored, but still answered: block 3 sent twice gets a
        // request for 4 both times.
        if (block == m_expected) {
            m_data.append(reinterpret_cast<const char*>(frame + 4), LoaderFrame::blockDataSize);
            ++m_expected;
        }
        return {LoaderFrame::requestReport(m_expected)};
    }
    case LoaderFrame::End: {
        if (m_state != State::Receiving || n != 2)
            return {};
        const auto* data = reinterpret_cast<const uint8_t*>(m_data.constData());
        if (LoaderFrame::sum8(data, m_data.size()) != frame[2]) {
            qDebug() << "VirtualBootLoader::write checksum mismatch, starting again";
            // The state stays Receiving, so the host can resend from block 0 without another
            // begin.
            m_data.clear();
            m_expected = 0;
            return {LoaderFrame::requestReport(0)};
        }
        m_state = State::Accepted;
        return {LoaderFrame::requestReport(LoaderFrame::acceptedBlock)};
    }
    case LoaderFrame::Request:
        // The host's final acknowledgement 01 FF FF.
        if (m_state == State::Accepted && n == 1)
            m_state = State::Finished;
        return {};
    default:
        return {};
    }
}

void VirtualBootLoader::reset()
{
    m_state = State::WaitingBegin;
    m_data.clear();
    m_expected = 0;
}

bool VirtualBootLoader::imageIdentity(const QByteArray& image, QString* model, QString* version)
{
    static const QRegularExpression tag(QStringLiteral("VFW:([A-Za-z0-9]{1,8}):([A-Za-z0-9.]{1,16});"));
    // The explicit size keeps zero bytes in the image from ending the search.
    const QRegularExpressionMatch match = tag.match(QString(QLatin1String(image.constData(), image.size())));
    if (!match.hasMatch())
        return false;
    if (model)
        *model = match.captured(1);
    if (version)
        *version = match.captured(2);
    return true;
}

QByteArray VirtualBootLoader::makeImage(int size, const QString& model, const QString& version)
{
    if (size <= 0)
        return QByteArray();
    QByteArray data;
    // Leaves one byte for the checksum.
    for (int i = 0; i < size - 1; ++i)
        data.append(static_cast<char>((i * 31 + 7) & 0x7F));
    if (!model.isEmpty()) {
        const QByteArray tag = QStringLiteral("VFW:%1:%2;").arg(model, version).toLatin1();
        // A tag that does not fit is left out: "VFW:Kite:V4.3.1;" takes 16 bytes, so size must be
        // at least 17.
        if (tag.size() <= data.size())
            data.replace(0, tag.size(), tag);
    }
    // Summed last because it must cover the tag.
    data.append(static_cast<char>(LoaderFrame::sum8(reinterpret_cast<const uint8_t*>(data.constData()), data.size())));
    return data;
}
