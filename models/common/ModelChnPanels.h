#pragma once

#include "models/common/ModelChnStrip.h"
#include "models/common/ModelProfile.h"

#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

class ModelChnStrip;
class QPushButton;
class QScrollArea;

using StripMaker = std::function<ModelChnStrip*(QWidget* parent)>;

// The two strips of one output pair. Side numbers: 1 the left strip, 2 the right one; every other
// channel argument is the strips' 0-based output channel, passed on unchanged.
class ModelDoubleChn : public QWidget
{
    Q_OBJECT
public:
    ModelDoubleChn(const ModelProfile& profile, QWidget* parent, const StripMaker& makeStrip = {});

    ModelChnStrip* leftStrip() const { return m_left; }
    // In a pair that holds one output the right strip is bound past the model's outputs, hidden
    // and disabled: it takes the setters like any strip but is never shown or used.
    ModelChnStrip* rightStrip() const { return m_right; }
    bool holdsOne() const { return m_chn >= m_profile.outputs; }

    // n is the right strip's channel; the left strip gets n - 1.
    void setChannel(int n);
    void setLeftChnName(const QString& name);
    void setRightChnName(const QString& name);
    void setLeftActived();
    void setCurChn(int ch);
    void setBridge(bool on);
    void setUnit(int u);
    void setChnMute(uint mask);
    void setMuteSync(int ch, bool on);
    void setSoloSync(int ch, bool on);
    void setSoloFlash(bool on, bool reset);
    void setGroups(const int* groups);
    void setLinkFlag(const QVector<quint16>& words);
    void setPhase(uint mask);
    void setPhaseSync(int ch, bool on);
    void setSrcSync(int ch, uint flags);
    void setDelaySync(int ch, int samples);
    void setDbSync(int ch, double dB);
    void setSrc(uint left, uint right);
    void setDelay(int left, int right);
    void setDb(double left, double right);
    // Where the left or the right strip goes in a double strip of the given size.
    QRect stripRect(bool left, QSize size) const;

signals:
    void channelChange(int chn);
    void leftChannelDis();
    void rightChanelDis();
    void bridgeSignal(bool flg);
    void bridgeShow();
    void unitChange(int u);
    void MusicSrcChange(int index);
    void srcChange(int ch, int flgs);
    void phaseChange(int ch, int flg);
    void muteChange(int ch, int flg);
    void soloChange(int ch, int flg);
    void chNameEdit(char* name, int chn);
    void ChdBchangeForUsb(int ch, double dB);
    void delayChangeForUsb(int ch, int samples, int delt);
    void linkGroupChangeByUI(int sendch, const QVector<quint16>& words);

public slots:
    void onChannelChange();
    void onChNameEdit(char* name);
    void onDoubleChnDisActive();
    void onBridgeSlot(bool flg);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void wire(ModelChnStrip* strip, bool left);

    const ModelProfile& m_profile;
    int m_curChn = 0;
    ModelChnStrip* m_left = nullptr;
    ModelChnStrip* m_right = nullptr;
    int m_chn = 1;
};

// One output pair: its bridge button above the double strip, and the bridge question.
class ModelChnPanel : public QWidget
{
    Q_OBJECT
public:
    ModelChnPanel(const ModelProfile& profile, bool bridgeable, QWidget* parent, const StripMaker& makeStrip = {});

    ModelDoubleChn* doubleChn() const { return m_doubleChn; }
    QPushButton* bridgeButton() const { return m_btnBtl; }
    bool isBridgeable() const { return m_bridgeable; }
    // The pair that holds one output shows neither bridge button nor bracket.
    bool holdsOne() const { return m_doubleChn->holdsOne(); }
    QString leftName() const { return m_leftName; }
    QString rightName() const { return m_rightName; }

    void setChannel(int n);
    void setCurChn(int ch);
    void setLeftChnName(const QString& name);
    void setRightChnName(const QString& name);
    // The device's state: the button without a question and without a signal.
    void setBridge(bool on);
    // Asked by the bridge question.
    void setTuningChanges(const TuningChanges& ask);

    static QString unbridgedStyle();
    static QString bridgedStyle();
    static QString fixedStyle();

signals:
    void channelChange(int chn);
    void doubleChnDisActive();
    void bridgeSignal(bool flg);
    void unitChange(int u);
    void MusicSrcChange(int index);
    void srcChange(int ch, int flgs);
    void phaseChange(int ch, int flg);
    void muteChange(int ch, int flg);
    void soloChange(int ch, int flg);
    void chNameEdit(char* name, int chn);
    void ChdBchangeForUsb(int ch, double dB);
    void delayChangeForUsb(int ch, int samples, int delt);
    void linkGroupChangeByUI(int sendch, const QVector<quint16>& words);

public slots:
    void onChannelChange(int chn);
    void onChnPanelDisActive();
    void onBtnBtlClicked(bool flg);
    void onChNameEdit(char* name, int chn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showBridged(bool on);

    const ModelProfile& m_profile;
    bool m_bridgeable;
    int m_curChn = 0;
    ModelDoubleChn* m_doubleChn;
    QPushButton* m_btnBtl;
    QString m_leftName;
    QString m_rightName;
    int m_chn = 1;
    TuningChanges m_tuningChanges;
};

// Every output pair of a model in one row. channelChange and chNameEdit leave it with 1-based
// output numbers; every other channel argument is 0-based. bridgeSignal carries 1 << pair.
class ModelAllChnPanel : public QWidget
{
    Q_OBJECT
public:
    ModelAllChnPanel(const ModelProfile& profile, QWidget* parent, const StripMaker& makeStrip = {});

    const ModelProfile& profile() const { return m_profile; }
    int pairCount() const { return m_pairs.size(); }
    ModelChnPanel* pair(int k) const { return m_pairs.value(k); }
    // The strip of 0-based output ch, or null.
    ModelChnStrip* strip(int ch) const;
    int curChn() const { return m_curChn; }
    QScrollArea* scrollArea() const { return m_scroll; }

    void setChnName(const char* name, int n);
    void setCurChn(int ch);
    void setTuningChanges(const TuningChanges& ask);
    // Painted columns: the rectangle of each pair in a panel of that size.
    static QVector<QRect> pairColumns(const ModelProfile& profile, int width, int height);

signals:
    void enterSignal();
    void channelChange(int chn);
    void chNameEdit(char* name, int chn);
    void unitChange(int u);
    void bridgeSignal(int sn, bool flg);
    void MusicSrcChange(int index);
    void srcChange(int ch, int flgs);
    void phaseChange(int ch, int flg);
    void muteChange(int ch, int flg);
    void soloChange(int ch, int flg);
    void ChdBchangeForUsb(int ch, double dB);
    void delayChangeForUsb(int ch, int samples, int delt);
    void linkGroupChangeByUI(int chn, const QVector<quint16>& words);

public slots:
    void onUnitChange(int u);
    void onLinkGroupChangeByUI(int ch, const QVector<quint16>& words);
    void onLinkFromEnvSlots(int chn, const QVector<quint16>& words);
    void onBridgeFromEnvSlots(int flgs);
    // One value per output channel, in channel order.
    void onChnVol(const QVector<double>& dB);
    void onChnDbSync(int ch, double v);
    void onChnDelay(const QVector<int>& samples);
    void onChnDelaySync(int ch, int delay);
    void onChnPhase(int flags);
    void onPhaseSync(int ch, bool flg);
    void onChnSrcSwFromEnv(const QVector<uint>& flags);
    void onChnSrcSwSync(int ch, int flags);
    void onChnMute(int flags);
    void onMuteSync(int ch, bool flg);
    void onSoloSync(int ch, bool flg);
    void onSoloFlash(int ch, bool flg, bool reset);
    void onSoloBlink(int ch, bool flg) { onSoloFlash(ch, flg, false); }
    // 17 ints: the sub-woofer mask, then the 16 delay-group masks.
    void onGroupsChange(int* groups);
    // The same as 17 big-endian 16-bit words.
    void onGroupsChangeEnv(unsigned char* groups);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePairs();
    void onPairChannelChange(int k, int chn);
    void onPairBridge(int k, bool flg);
    void deactivateOthers(int k, bool bridgeableOnly);
    bool moveFocus(int k, bool right);
    QString logName(const char* method) const;

    const ModelProfile& m_profile;
    int m_curChn = 0;
    QVector<ModelChnPanel*> m_pairs;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_row = nullptr;
};
