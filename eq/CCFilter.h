#pragma once

// The crossover editor of one output channel: a high-pass and a low-pass section, each a family,
// a corner frequency and a slope. The widgets are the only store of the setting.

#include <QWidget>

class CCCombox;
class QLabel;
class QLineEdit;

class CCFilter : public QWidget
{
    Q_OBJECT
public:
    CCFilter(int chn, QWidget* parent = nullptr);
    ~CCFilter() override;

    int channel() const { return m_chn; }
    // Emits filterChange with the six current values.
    void toSendFilterAllParam();

    CCCombox* highpassTypeBox() const { return m_hpType; }
    CCCombox* highpassOctBox() const { return m_hpOct; }
    QLineEdit* highpassFreqEdit() const { return m_hpFreq; }
    CCCombox* lowpassTypeBox() const { return m_lpType; }
    CCCombox* lowpassOctBox() const { return m_lpOct; }
    QLineEdit* lowpassFreqEdit() const { return m_lpFreq; }

signals:
    void highpassChange(int chn, int type, int freq, int oct);
    void lowpassChange(int chn, int type, int freq, int oct);
    void filterChange(int htype, int hfreq, int hoct, int ltype, int lfreq, int loct);

public slots:
    void onHighpassType(int type);
    void onHighpassOct(int oct);
    void onHighpassFreq();
    void onLowpassType(int type);
    void onLowpassOct(int oct);
    void onLowpassFreq();
    void onFilterDragFreq(int chn, int index, int freq);
    void onFilterChange(int htype, int hfreq, int hoct, int ltype, int lfreq, int loct);
    void onFilterParamsFromEnv(int chn, int index, int type, int freq, int oct);
    void onBridgeSync(int chn);
    void onLinkSync(int chn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Section
    {
        CCCombox* type;
        CCCombox* oct;
        QLineEdit* freq;
        bool highpass;
    };
    Section section(bool highpass) const;
    void emitSection(const Section& s);
    void typeChosen(const Section& s, int type);
    void freqEdited(const Section& s);
    void stepFreq(const Section& s, int delta);
    static int editValue(const QLineEdit* edit);
    static void showOddSlopes(CCCombox* box, bool show);
    void translateTexts();

    CCCombox* m_hpType;
    CCCombox* m_hpOct;
    QLineEdit* m_hpFreq;
    CCCombox* m_lpType;
    CCCombox* m_lpOct;
    QLineEdit* m_lpFreq;
    QLabel* m_typeCaption;
    QLabel* m_freqCaption;
    QLabel* m_octCaption;
    int m_chn;
};
