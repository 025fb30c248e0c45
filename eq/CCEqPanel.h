#pragma once

// The parametric band tables: CCEqPanel (header column and CCEQGainAllCh, the 31 rows of one output
// channel) and CCEqPanel_input10 (header and 10 rows of one input channel in one class).
//
// The whole-table members pass `void* param`: an array of EqBandParam (31 for an output, 10 for an
// input table) and `void* g`: one bool bypass flag per band. Both belong to the sender and live only
// while the signal is delivered; every connection is direct and a receiver copies what it keeps.

#include "device/EqBandCodes.h"
#include "eq/CCEQGainSingleCh.h"

#include <QList>
#include <QVector>
#include <QWidget>

class QLabel;

// What both tables do with their rows.
namespace EqBandRows {
QVector<EqBandParam> params(const QList<CCEQGainRowBase*>& rows);
// Moves the focus to the same edit of the neighbouring band; false when no edit of row has it.
bool moveFocus(const QList<CCEQGainRowBase*>& rows, int row, bool right);
// A key press on one of the rows: the left and right arrows move the focus as above.
bool arrowKey(const QList<CCEQGainRowBase*>& rows, QObject* watched, QEvent* event, const char* owner);
} // namespace EqBandRows

// The 31 band rows are built when the table is first polished (before it is first shown or drawn)
// or when rows() is first asked: a window's tables of the channels not shown wait. Until then the
// table keeps what the row setters would leave (EqBandState), and every slot works on that.
class CCEQGainAllCh : public QWidget
{
    Q_OBJECT
public:
    CCEQGainAllCh(int chn, QWidget* parent = nullptr);

    const QList<CCEQGainSingleCh*>& rows() const;
    bool rowsBuilt() const { return !m_list.isEmpty(); }
    int channel() const { return m_chn; }
    void sendEqAllParam();
    void setEqAllParam(void* param);
    // What the table shows, its rows built or not.
    QVector<EqBandParam> shownBands();

signals:
    void eqChange(int index, int kind, double freq, double q, double gain, bool bypass);
    void eqReset(int chn);
    void eqAllParam(int chn, void* param);
    void saveRestoreAllGain(bool flg);
    void graphOrParamEq(bool flg);
    void eqAllParamForUsbAndBuf(int chn, void* param);
    void allEqGain(int ch, void* g);
    void eqAllGainIsZero(bool flg);
    void allBypass(int ch, bool flg);
    // After a bypass-all (true) or its restore (false): the window keeps it in the record's flags.
    void bypassAllChanged(bool bypassed);

public slots:
    void onEqReset(int chn);
    void onEqDragFreqAndGain(int ch, int index, double freq, double gain);
    void onEqDragQVal(int ch, int index, double qval);
    void onEqFromUsb(int chn, int index, int kind, int freq, double gain, double qval, bool bypass);
    void onBridgeSync(int chn);
    void onLinkSync(int chn);
    void onEqParamsChange(int kind, double freq, double q, double gain, bool bypass);
    void onSaveRestoreAllGain(bool flg);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildRows();
    QList<CCEQGainRowBase*> baseRows() const;
    QVector<EqBandState*> waitingBands();
    // Runs f on the rows once they are built, else on the bands they will take over.
    template <typename F> auto withBands(F f) { return rowsBuilt() ? f(baseRows()) : f(waitingBands()); }
    void layoutRows();

    QList<CCEQGainSingleCh*> m_list;
    QVector<EqBandState> m_waiting; // the bands until the rows are built
    int m_chn;
    bool m_allBypassed = false;
    bool m_graphMode = false;
};

class CCEqPanel : public QWidget
{
    Q_OBJECT
public:
    CCEqPanel(int chn, QWidget* parent = nullptr, int bands = kOutputBands);

    CCEQGainAllCh* bandList() const { return m_list; }
    int channel() const { return m_chn; }

signals:
    void eqChange(int index, int kind, double freq, double q, double gain, bool bypass);
    void eqReset(int chn);
    void eqDragFreqAndGain(int chn, int index, double freq, double gain);
    void eqDragQVal(int chn, int i, double qval);
    void eqFromUsb(int chn, int index, int kind, int freq, double gain, double qval, bool bypass);
    void eqAllParam(int chn, void* param);
    void saveRestoreAllGain(bool flg);
    void graphOrParamEq(bool flg);
    void bridgeSync(int chn);
    void linkSync(int chn);
    void eqAllParamForUsbAndBuf(int chn, void* param);
    void allEqGain(int ch, void* g);
    void eqAllGainIsZero(bool flg);
    void bypassAllChanged(bool bypassed); // the list's, passed on

public slots:
    void onEqAllParam(int chn, void* param);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void translateLabels();

    int m_chn;
    int m_bands;
    CCEQGainAllCh* m_list;
    QList<QLabel*> m_labels;
};

class CCEqPanel_input10 : public QWidget
{
    Q_OBJECT
public:
    CCEqPanel_input10(int chn, int bandCount = kInputBands, QWidget* parent = nullptr);

    const QList<CCEQGainSingleCh_input*>& rows() const { return m_list; }
    int channel() const { return m_chn; }

signals:
    void eqChange(int index, int kind, double freq, double q, double gain, bool bypass);
    void eqReset(int chn);
    void eqDragFreqAndGain(int chn, int index, double freq, double gain);
    void eqDragQVal(int chn, int i, double qval);
    void eqFromUsb(int chn, int index, int kind, int freq, double gain, double qval, bool bypass);
    void eqAllParam(int chn, void* param);
    void eqAllGainIsZero(bool flg);
    void saveRestoreAllGain(bool flg);
    void graphOrParamEq(bool flg);
    void eqAllParamForUsbAndBuf(int chn, void* param);
    void allEqGain(int ch, void* g);
    // After a bypass-all (true) or its restore (false).
    void bypassAllChanged(bool bypassed);

public slots:
    void onEqAllParam(int chn, void* param);
    void onEqReset(int chn);
    void onEqDragFreqAndGain(int ch, int index, double freq, double gain);
    void onEqDragQVal(int ch, int index, double qval);
    void onEqFromUsb(int chn, int index, int kind, int freq, double gain, double qval, bool bypass);
    void onEqParamsChange(int kind, double freq, double q, double gain, bool bypass);
    void onSaveRestoreAllGain(bool flg);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QList<CCEQGainRowBase*> baseRows() const;
    void translateLabels();
    void layoutChildren();
    void sendEqAllParam();

    QList<CCEQGainSingleCh_input*> m_list;
    QList<QLabel*> m_labels;
    int m_chn;
    int m_bands;
    bool m_allBypassed = false;
};
