#pragma once

// The input-settings popup of every model window: the input curve editor, the band table of the
// current input beside the import, reset and bypass buttons, and one strip per input channel. The
// window creates it with its input count (4 to 14), hands it the input records it shows (showInputs,
// again whenever the tuning changes under it), runs it modally and deletes it. The panel keeps its
// own copy: every change goes into that copy and leaves as a signal, on which the window stores it
// in the live record and sends it.

#include "device/EqBandCodes.h"
#include "device/PresetImage.h"
#include "shell/CCPopupFrameless.h"

#include <QList>
#include <vector>

class CCEqPanel_input10;
class CCSPlineEqPanel_input10;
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

    explicit HighInputPanel(int inputCount, QWidget* parent = nullptr);
    ~HighInputPanel() override;

    // The records of inputs 0 to count - 1 and the curve editor's input mask; shown at once when
    // the panel has loaded, else when it does.
    void showInputs(const InputChannelRecord* records, int count, int shownMask);
    // What the panel holds of input ch (ch within the input count).
    const InputChannelRecord& input(int ch) const { return m_inputs[size_t(ch)]; }
    int shownInputs() const { return m_shownMask; }

    const QList<IbisInputChn*>& strips() const { return m_inputChns; }
    const QList<CCEqPanel_input10*>& bandTables() const { return m_eqPanels; }
    CCSPlineEqPanel_input10* curveEditor() const { return m_spline; }
    QScrollArea* stripArea() const { return m_scroll; }
    QWidget* stripContainer() const { return m_container; }
    QPushButton* importButton() const { return m_importBtn; }
    QPushButton* resetButton() const { return m_resetBtn; }
    QPushButton* bypassButton() const { return m_bypassBtn; }
    int currentChannel() const { return m_currentCh; }

    // A band of input ch changed: all fields, the Q alone, or frequency and gain. Nothing is
    // reported when the panel already holds the values.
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
    // A change of input ch, already in input(ch): the window stores that field and sends it.
    void inputLevelChanged(int ch);
    void inputMuteChanged(int ch);
    void inputPhaseChanged(int ch);
    void inputDelayChanged(int ch);
    void inputNameChanged(int ch, QByteArray name); // the bytes kept, at most kNameBytes
    void inputBandChanged(int ch, int index);
    void inputBandsReset(int ch); // the bands of input ch, or of every input for -1, are the defaults
    void shownInputsChanged(int mask);
    void inputEqBypassed(bool bypassed);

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
    void showAll();

    QList<IbisInputChn*> m_inputChns;
    QList<CCEqPanel_input10*> m_eqPanels;
    CCSPlineEqPanel_input10* m_spline;
    QStackedWidget* m_eqStack;
    QScrollArea* m_scroll;
    QWidget* m_container;
    int m_currentCh = 0;
    int m_inputCount;
    std::vector<InputChannelRecord> m_inputs;
    int m_shownMask = 0;
    bool m_bypassed = false;
    bool m_loaded = false;
    QPushButton* m_importBtn;
    QPushButton* m_resetBtn;
    QPushButton* m_bypassBtn;
};
