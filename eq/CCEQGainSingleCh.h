#pragma once

// One parametric EQ band in a narrow vertical row: number, kind, frequency, Q and gain fields, the
// band fader and the bypass indicator. The output row (31 per channel) highlights a band that differs
// from its default; the input row (10 per channel) has no highlight.

#include "device/EqBandCodes.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <QWidget>

class CCCombox;
class CCEQVolSlider;
class QLabel;
class QLineEdit;
class QRadioButton;

// The circular bypass indicator: white with a gold ring when bypassed, dark at 0 dB, orange otherwise.
class CCEQGainShootThrough : public QWidget
{
    Q_OBJECT
public:
    explicit CCEQGainShootThrough(QWidget* parent = nullptr);

    bool isBypassed() const { return m_bypass; }
    bool isZeroGain() const { return m_zeroGain; }
    QRadioButton* button() const { return m_btn; }

signals:
    void eqBypass(bool flg);

public slots:
    void onEqReset();
    void onScaleChange(double scale);
    void onGainChange(double gain);
    void onBypassChange(bool flg);

private slots:
    void onBtnClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    QRadioButton* m_btn;
    bool m_bypass = false;
    bool m_zeroGain = true;
    const char* m_look = nullptr; // the look restyle gave the button last
};

// A band of a table whose rows are not built yet: it takes the calls of the row setters and keeps
// what they would leave in the row, so that a row built from it later shows and sends the same.
class EqBandState
{
public:
    enum Field { FreqField, QField, GainField };
    explicit EqBandState(bool input)
        : m_input(input)
    { }

    const EqBandParam& params() const { return m_params; }
    bool savedBypass() const { return m_savedBypass; }
    void setSavedBypass(bool flg) { m_savedBypass = flg; }
    // Whether a setter changed a field's text (the output row marks such a change).
    bool textChanged(Field field) const { return m_textChanged[field]; }
    bool gainSet() const { return m_gainSet; }

    void setKind(int kind);
    void setFreq(int freq);
    void setQ(double q);
    void setGain(double gain);
    void setBypass(bool flg) { m_params.bypass = flg; }

private:
    void changeText(Field field, const QString& before, const QString& after);

    bool m_input;
    EqBandParam m_params {Peaking, 20, kDefaultQ, 0.0, false};
    bool m_savedBypass = false;
    bool m_gainSet = false;
    bool m_textChanged[3] = {false, false, false};
};

// What the output and input rows share; the two classes below state their differences.
class CCEQGainRowBase : public QWidget
{
    Q_OBJECT
public:
    ~CCEQGainRowBase() override;
    // Gives table the rows' style sheet; a table calls it before it builds its rows, which then
    // take their looks from it (a row built elsewhere sets the sheet on itself).
    static void shareStyleSheet(QWidget* table);
    const EqBandParam& params() const { return m_eqParams; }
    int bandNumber() const { return m_bandNo; }
    bool savedBypass() const { return m_savedBypass; }
    void setSavedBypass(bool flg) { m_savedBypass = flg; }

    // Makes the fields writable or read-only for kind and holds a shelf's Q within its range.
    void applyKindLimits(int kind, bool chosen);

    void setKind(int kind);
    void setFreq(int freq);
    void setQ(double q);
    void setGain(double gain);
    void setBypass(bool flg);
    virtual void setIndexText(const QString& text);
    // Takes over what a band's setters left before the row was built (a fresh row only).
    void takeOver(const EqBandState& band);

    QLineEdit* freqEdit() const { return m_freqEdit; }
    QLineEdit* qEdit() const { return m_qEdit; }
    QLineEdit* gainEdit() const { return m_gainEdit; }
    CCCombox* kindBox() const { return m_kindBox; }
    CCEQVolSlider* slider() const { return m_slider; }
    CCEQGainShootThrough* indicator() const { return m_bypassBtn; }
    QLabel* indexLabel() const { return m_indexLabel; }

signals:
    void eqChange(int kind, double freq, double q, double gain, bool bypass);
    void eqReset();
    void gainChange(double gain);
    void bypassChange(bool flg);

public slots:
    void onScaleChange(double scale);
    void onEqReset(int flgs);
    void onGraphOrParamEq(bool flg);
    void onKindIndexChanged(int index);
    void onByPassChanged(bool flg);

private slots:
    void onLineEditGainChange();
    void onLineEditQchange();
    void onLineEditFreqChange();

protected:
    using Field = EqBandState::Field;
    static constexpr Field FreqField = EqBandState::FreqField;
    static constexpr Field QField = EqBandState::QField;
    static constexpr Field GainField = EqBandState::GainField;
    CCEQGainRowBase(bool input, QWidget* parent);
    // A focused edit reports the end of its editing while it is destroyed, when the row is gone.
    void detachEdits();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The output row highlights its number; the input row does nothing.
    virtual void setTextHighlight(bool) { }
    // Consumes the text-changed mark of a field (the output row keeps them).
    virtual bool takeMark(Field) { return false; }
    virtual void putMark(Field, bool) { }
    virtual void layoutChildren() = 0;
    const char* className() const;

    int defaultFreq() const;
    void emitEqChange();
    // Fills the kind list (codes shown, long names as data and tooltip), then connects the list and
    // installs the row as event filter on its fields.
    void finishSetup(const QStringList& codes, const QStringList& names);
    void retranslateKinds(const QStringList& codes, const QStringList& names);

    CCEQVolSlider* m_slider;
    CCEQGainShootThrough* m_bypassBtn;
    QLineEdit* m_gainEdit;
    QLineEdit* m_qEdit;
    QLineEdit* m_freqEdit;
    CCCombox* m_kindBox;
    QLabel* m_indexLabel;
    int m_bandNo = 1;
    EqBandParam m_eqParams {Peaking, 20, kDefaultQ, 0.0, false};
    bool m_savedBypass = false;

private:
    void commitFreq(double value, bool parsed, bool fromStep);
    void commitQ(double value, bool parsed, bool fromStep);
    void commitGain(double value, bool parsed, bool fromStep, bool selectAfter);
    bool keyOrWheelOnEdit(QLineEdit* edit, Field field, QEvent* event);
    bool writable(const QLineEdit* edit) const;
    void restyleEdits();
    // The gain's text as the field shows it: whole, or at the band's range where it cannot be.
    QString shownGainText() const;
    // The field's look for its state and for the width of its value.
    void restyleEdit(QLineEdit* edit);
    // Whether the field's value is too wide for it, each text measured once for the field's width
    // and font: every step of a drag and every paint of the row asks.
    bool tooWideForField(const QLineEdit* edit);

    struct FieldFit
    {
        // Whether each text shown so far is too wide, for the field's width and font.
        QHash<QString, bool> tooWide;
        int width = -1;
        QFont font;
        const char* look = nullptr;
    };
    FieldFit m_fits[3]; // gain, Q, frequency
    FieldFit& fitOf(const QLineEdit* edit); // the field's own
    const bool m_input;
    bool m_graphMode = false;
};

class CCEQGainSingleCh : public CCEQGainRowBase
{
    Q_OBJECT
public:
    explicit CCEQGainSingleCh(QWidget* parent = nullptr);
    ~CCEQGainSingleCh() override;

    bool isHighlighted() const;
    void setIndexText(const QString& text) override;

public slots:
    // The row's share of bypass-all: false saves the bypass and bypasses, true restores.
    void onSaveRestoreAllGain(bool flg);
    void onLineEditTextChanged(QString str);

protected:
    void changeEvent(QEvent* event) override;
    void setTextHighlight(bool on) override;
    bool takeMark(Field field) override;
    void putMark(Field field, bool on) override { m_marks[field] = on; }
    void layoutChildren() override;

private:
    static QStringList kindCodes();
    static QStringList kindNames();
    bool m_marks[3] = {false, false, false};
    bool m_textLit = false; // the TextHL property, as set last
};

class CCEQGainSingleCh_input : public CCEQGainRowBase
{
    Q_OBJECT
public:
    explicit CCEQGainSingleCh_input(QWidget* parent = nullptr);
    ~CCEQGainSingleCh_input() override;

protected:
    void changeEvent(QEvent* event) override;
    void layoutChildren() override;

private:
    static QStringList kindCodes();
    static QStringList kindNames();
};
