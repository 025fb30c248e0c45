// The solo: the outputs that play while the window mutes every other one. It is the window's view;
// the unit hears of it only as mutes, so whatever makes the unit keep its state (a store, a
// factory reset, a firmware update, the window's end) first gives it the installer's own mutes
// back, and a solo the link lost is undone at the next opening of that unit.

#include "controls/CCSceneAndMiscPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceFrame.h"
#include "device/DeviceTables.h"
#include "device/RequestFrames.h"
#include "models/common/ModelWindow.h"
#include "models/common/SoloState.h"
#include "presets/LiveDeviceTexts.h"
#include "presets/UpdateService.h"
#include "shell/SettingsStore.h"

#include <QDebug>
#include <QEventLoop>
#include <QSettings>
#include <QTimer>

namespace {
// A unit answers each write within a few poll steps; the window's end waits no longer than this.
constexpr int kSoloAnswerWaitMs = 2000;
// A mute request: "A5 5A LL LL 02 21 selector in out flag".
constexpr int kRequestFlag = 9;

// Bit n when frame is a mute write of output n, or its answer (answer tells which); else 0.
uint32_t outputMuteOf(const unsigned char* frame, bool answer)
{
    const AnswerKey key = answerKey(frame);
    if (key.direction != FrameWrite || key.command != Cmd::Mute || ((frame[4] & 0x80) != 0) != answer)
        return 0;
    const int out = key.bytes[2];
    return key.bytes[1] == 0 && out >= 1 && out <= 32 ? 1u << (out - 1) : 0;
}
} // namespace

void ModelWindow::connectSolo()
{
    connect(m_solo, &SoloState::changed, this, &ModelWindow::showSolo);
    connect(m_solo, &SoloState::blink, this, [this](bool phase) {
        for (int n = 0; n < std::min(outputs(), kMaxOutputs); ++n) {
            if (!m_solo->contains(n))
                emit soloFlash(n, phase, false);
        }
        m_miscPanel->onSoloFlash(phase);
    });
}

bool ModelWindow::mutedShown(int ch) const
{
    // A strip shows a mute the solo keeps playing unmuted.
    return wordFlag(LivePresetImage.out[ch].muteVolume) && !m_solo->contains(ch);
}

void ModelWindow::showSolo(uint32_t mask, uint32_t was)
{
    const int outs = std::min(outputs(), kMaxOutputs);
    if (was == 0) {
        for (int i = 0; i < outs; ++i)
            emit soloFlash(i, false, true);
    }
    // Every view of every output: the one clicked as its followers.
    for (int n = 0; n < outs; ++n)
        emit soloShown(n, m_solo->contains(n));
    m_miscPanel->setSoloChannels(int(mask));
    for (int n = 0; n < outs; ++n) {
        const bool show = mutedShown(n);
        emit muteShown(n, show);
        m_miscPanel->onMuteSync(n, show);
    }
}

int ModelWindow::sendSoloMutes()
{
    const int outs = std::min(outputs(), kMaxOutputs);
    if (m_soloAnswersDue == 0)
        m_soloAnswerLost = false;
    for (int n = 0; n < outs; ++n) {
        const bool send = m_solo->active() ? !m_solo->contains(n) : wordFlag(LivePresetImage.out[n].muteVolume);
        qDebug().noquote() << where("onSoloChange") << "ch:" << n + 1 << " mute:" << send;
        m_dsp->dsp_send_solo_mute_para(0, n + 1, send ? 1 : 0);
        const uint32_t bit = 1u << n;
        m_soloAnswersDue |= bit;
        m_soloFramesOut &= ~bit;
        m_soloFlagsSent = send ? m_soloFlagsSent | bit : m_soloFlagsSent & ~bit;
    }
    return outs;
}

void ModelWindow::onSoloChange(int ch, int flags)
{
    qDebug().noquote() << where("onSoloChange") << ch << flags;
    if (ch < 0 || ch >= outputs() || ch >= 32) {
        qDebug().noquote() << where("onSoloChange") << "error!!!!";
        return;
    }
    if (!sendingAllowed("onSoloChange"))
        return;
    // A bridged pair drives one speaker: its halves go into solo and out of it together.
    uint32_t bits = 1u << ch;
    for (int p : ties().followers(TieEdit::Solo, ch))
        bits |= 1u << p;
    const uint32_t mask = m_solo->mask();
    m_solo->setMask(flags != 0 ? mask | bits : mask & ~bits);
    // Kept before the unit hears of the solo, and until it has answered the mutes sent back.
    if (m_solo->active())
        keepInstallerMutes();
    sendSoloMutes();
}

void ModelWindow::onSoloSyncByUI(int ch, int flags)
{
    onSoloChange(ch, flags);
}

void ModelWindow::onSoloFlashTimeout()
{
    m_solo->blinkStep();
}

void ModelWindow::endSoloShown()
{
    if (!m_solo->active())
        return;
    // The unit now holds the new preset's own mutes: the solo ends on the screen, nothing is sent.
    m_solo->setMask(0);
    forgetInstallerMutes();
}

bool ModelWindow::endSoloOnUnit(const char* why)
{
    if (!m_solo->active())
        return false;
    qDebug().noquote() << where("endSoloOnUnit") << why;
    m_solo->setMask(0);
    sendSoloMutes();
    return true;
}

bool ModelWindow::awaitSoloAnswers()
{
    if (m_soloAnswersDue == 0)
        return !m_soloAnswerLost;
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (m_soloAnswersDue == 0)
            loop.quit();
    });
    QTimer::singleShot(kSoloAnswerWaitMs, &loop, &QEventLoop::quit);
    poll.start(5);
    loop.exec();
    qDebug().noquote() << where("awaitSoloAnswers") << "unanswered:" << QString::number(m_soloAnswersDue, 16)
                       << "lost:" << m_soloAnswerLost;
    return m_soloAnswersDue == 0 && !m_soloAnswerLost;
}

void ModelWindow::soloFrameWritten(const unsigned char* frame)
{
    // One request is out at a time: an answer after this write is this write's, not that of an
    // earlier mute of the output still on its way.
    const uint32_t bit = outputMuteOf(frame, false) & m_soloAnswersDue & ~m_soloFramesOut;
    if (bit != 0 && (frame[kRequestFlag] != 0) == ((m_soloFlagsSent & bit) != 0))
        m_soloFramesOut |= bit;
}

void ModelWindow::takeSoloAnswer(const unsigned char* frame, bool answered)
{
    const uint32_t bit = outputMuteOf(frame, answered) & (answered ? m_soloFramesOut : m_soloAnswersDue);
    if (bit == 0)
        return;
    m_soloAnswersDue &= ~bit;
    m_soloFramesOut &= ~bit;
    // A mute given up may not have reached the unit: the kept ones then wait for the next opening.
    m_soloAnswerLost = m_soloAnswerLost || !answered;
    if (m_soloAnswersDue == 0 && !m_soloAnswerLost && !m_solo->active())
        forgetInstallerMutes();
}

QString ModelWindow::soloKey() const
{
    return liveUnitSettingsKey(QStringLiteral("SoloMutes"), windowClass());
}

void ModelWindow::keepInstallerMutes()
{
    uint32_t mutes = 0;
    for (int n = 0; n < std::min(outputs(), kMaxOutputs); ++n) {
        if (wordFlag(LivePresetImage.out[n].muteVolume))
            mutes |= 1u << n;
    }
    const QString kept = QStringLiteral("%1 %2").arg(m_solo->mask(), 0, 16).arg(mutes, 0, 16);
    if (kept == m_keptMutes)
        return;
    m_keptMutes = kept;
    SettingsStore::write(soloKey(), kept);
}

void ModelWindow::forgetInstallerMutes()
{
    if (m_keptMutes.isEmpty())
        return;
    m_keptMutes.clear();
    SettingsStore::remove(soloKey());
}

void ModelWindow::putBackInstallerMutes()
{
    QSettings settings(UpdateService::settingsOrganization(), UpdateService::settingsApplication());
    const QString key = soloKey();
    const QStringList kept = settings.value(key).toString().split(QLatin1Char(' '));
    if (kept.size() != 2)
        return;
    SettingsStore::remove(key);
    bool soloRead = false;
    bool mutesRead = false;
    const uint32_t solo = kept[0].toUInt(&soloRead, 16);
    const uint32_t mutes = kept[1].toUInt(&mutesRead, 16);
    if (!soloRead || !mutesRead || solo == 0)
        return;
    const int outs = std::min(outputs(), kMaxOutputs);
    // Only a unit that still holds that solo's mutes: otherwise it was tuned since.
    for (int n = 0; n < outs; ++n) {
        if (wordFlag(LivePresetImage.out[n].muteVolume) == (((solo >> n) & 1u) != 0)) {
            qDebug().noquote() << where("putBackInstallerMutes") << "the unit was tuned since the solo";
            return;
        }
    }
    qDebug().noquote() << where("putBackInstallerMutes") << "solo" << QString::number(solo, 16) << "mutes"
                       << QString::number(mutes, 16);
    for (int n = 0; n < outs; ++n) {
        const bool m = (mutes >> n) & 1u;
        OutputChannelRecord& out = LivePresetImage.out[n];
        if (wordFlag(out.muteVolume) == m)
            continue;
        out.muteVolume = withWordFlag(out.muteVolume, m);
        m_dsp->dsp_send_mute_para(0, n + 1);
        emit muteShown(n, m);
        m_miscPanel->onMuteSync(n, m);
    }
}
