#pragma once

// The input-settings popup of every model window: the input curve editor, the band table of the
// current input beside the import, reset and bypass buttons, and one strip per input channel. Every
// change is written into that input's record of LivePresetImage first and then sent through the
// window's DSPCommunicator. The window creates it with its protocol object and its input count
// (4 to 14), runs it modally and deletes it.

#include "device/EqBandCodes.h"
#include "shell/CCPopupFrameless.h"

#include <QList>

class CCEqPanel_input10;
class CCSPlineEqPanel_input10;
class DSPCommunicator;
class IbisInputChn;
class QPushButton;
class QScrollArea;
class QStackedWidget;

class HighInputPanel : public CCPopupFrameless
{
    Q_OBJECT
public:
    // The bytes an input name keeps in the record (the device takes 10).
    static constexpr int kNameBytes = 10;

    HighInputPanel(DSPCommunicator* comm, int inputCount, QWidget* parent = nullptr);
    ~HighInputPanel() override;

    const QList<IbisInputChn*>& strips() const { return m_inputChns; }
    const QList<CCEqPanel_input10*>& bandTables() const { return m_eqPanels; }
    CCSPlineEqPanel_input10* curveEditor() const { return m_spline; }
    QScrollArea* stripArea() const { return m_scroll; }
    QWidget* stripContainer() const { return m_container; }
    QPushButton* importButton() const { return m_importBtn; }
    QPushButton* resetButton() const { return m_resetBtn; }
    QPushButton* bypassButton() const { return m_bypassBtn; }
    int currentChannel() const { return m_currentCh; }

    // Store-and-send of band index of input ch: all fields, the Q alone, or frequency and gain.
    // Nothing is sent when the record already holds the values.
    void usbEqParams(int ch, int index, int kind, double freq, double q, double gain, bool bypass);
    void usbEqParams(int ch, int index, double q);
    void usbEqParams(int ch, int index, double freq, double gain);

    // The first name bytes of a UTF-8 name that fit the field, cut at a character boundary.
    static QByteArray fitName(const QByteArray& utf8, int maxBytes = kNameBytes);
    // The name held in a record field: up to its first zero byte, within the field only.
    static QString nameFromField(const char* field, int fieldBytes = kNameBytes);

    // Reads the file into the current input (what the import button does after its dialog).
    void importEqFile(const QString& fileName);

signals:
    void chnActive(int chnNum);
    void saveRestoreAllGain(bool flg);
    void resetChnEq(int flgs);
    void eqChange(int ch, int index, int kind, double freq, double q, double gain, bool bypass);
    void eqReset(int chn);
    void eqDragFreqAndGain(int chn, int index, double freq, double gain);
    void eqDragQVal(int chn, int i, double qval);
    void eqFromUsb(int chn, int index, int kind, int freq, double gain, double qval, bool bypass);
    void eqChAllFromUsb(int chn, void* p);

public slots:
    void onEqImportButtonClicked();
    void onResetButtonClicked();
    void onBypassButtonClicked();
    void onResetChnEq(int flgs);
    void onEqDragFreqAndGain(int index, double freq, double gain);
    void onEqDragQVal(int index, double qval);
    void onEqChange(int index, int kind, double freq, double q, double gain, bool bypass);
    void onChnAllBandEqForUsbAndBuf(int chn, void* p);
    void onChdBchangeForUsb(int ch, double dB);
    void onPhaseChangeForUsb(int ch, int flags);
    void onSplineActivedChnForUsb(int splineFlags);
    void onChMutechangeForUsb(int ch, int flags);
    void loadEq();

private slots:
    void highInputCreateEq(int i);
    void onChannelChange(int chn);
    void onChNameEdit(char* name);
    void onUnitChange(int u);
    void onDelayChange(int ch, int samples, int delt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool validBand(int ch, int index, const char* what) const;
    void pushChannelToViews(int ch);

    QList<IbisInputChn*> m_inputChns;
    QList<CCEqPanel_input10*> m_eqPanels;
    DSPCommunicator* m_comm;
    CCSPlineEqPanel_input10* m_spline;
    QStackedWidget* m_eqStack;
    QScrollArea* m_scroll;
    QWidget* m_container;
    int m_currentCh = 0;
    int m_inputCount;
    bool m_bypassed = false;
    bool m_loaded = false;
    QPushButton* m_importBtn;
    QPushButton* m_resetBtn;
    QPushButton* m_bypassBtn;
};
