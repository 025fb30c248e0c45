#pragma once

// The crossover editor of one output channel: a high-pass and a low-pass section, each a family,
// a corner frequency and a slope. The widgets are the store of the setting once they are built:
// when the editor is first polished (before it is first shown or drawn) or a field is asked for.
// Until then the editor keeps the values they would hold, and every slot works on those (a
// window's editors of the channels not shown wait).

#include "device/EqBandCodes.h"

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
    // What a section shows, its fields built or not.
    PassFilterParam shown(bool highpass) const
    {
        return {typeIndex(highpass), freqText(highpass).toInt(), octIndex(highpass)};
    }
    // Whether a section shows a record's values as the boxes and the field can show them.
    bool shows(bool highpass, int type, int freq, int oct) const;

    bool fieldsBuilt() const { return m_hpType != nullptr; }
    CCCombox* highpassTypeBox() const { return built()->m_hpType; }
    CCCombox* highpassOctBox() const { return built()->m_hpOct; }
    QLineEdit* highpassFreqEdit() const { return built()->m_hpFreq; }
    CCCombox* lowpassTypeBox() const { return built()->m_lpType; }
    CCCombox* lowpassOctBox() const { return built()->m_lpOct; }
    QLineEdit* lowpassFreqEdit() const { return built()->m_lpFreq; }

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
    bool event(QEvent* event) override;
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
    // What a section's fields hold until they are built: the boxes' current indexes (-1 for
    // none, as a box has after an index outside its list) and the frequency's text.
    struct Values
    {
        int type;
        QString freq;
        int oct;
    };
    Section section(bool highpass) const;
    // A section's values, from its fields or from what waits for them. A new index reports
    // itself as the box's currentIndexChanged does, unless quiet.
    int typeIndex(bool highpass) const;
    int octIndex(bool highpass) const;
    QString freqText(bool highpass) const;
    void setBoxIndex(bool highpass, bool slope, int index, bool quiet);
    void setTypeIndex(bool highpass, int index, bool quiet) { setBoxIndex(highpass, false, index, quiet); }
    void setOctIndex(bool highpass, int index, bool quiet) { setBoxIndex(highpass, true, index, quiet); }
    void setFreqText(bool highpass, const QString& text);
    void showOddSlopes(bool highpass, bool show);
    void emitSection(bool highpass);
    void typeChosen(bool highpass, int type);
    void slopeChosen(bool highpass, int oct);
    void freqEdited(const Section& s);
    void stepFreq(const Section& s, int delta);
    static int editValue(const QLineEdit* edit);
    void buildFields();
    const CCFilter* built() const;
    void translateTexts();

    CCCombox* m_hpType = nullptr;
    CCCombox* m_hpOct = nullptr;
    QLineEdit* m_hpFreq = nullptr;
    CCCombox* m_lpType = nullptr;
    CCCombox* m_lpOct = nullptr;
    QLineEdit* m_lpFreq = nullptr;
    QLabel* m_typeCaption = nullptr;
    QLabel* m_freqCaption = nullptr;
    QLabel* m_octCaption = nullptr;
    Values m_waiting[2]; // high-pass, low-pass, until the fields are built
    Values& waiting(bool highpass) { return m_waiting[highpass ? 0 : 1]; }
    const Values& waiting(bool highpass) const { return m_waiting[highpass ? 0 : 1]; }
    int m_chn;
};
