#pragma once

// The response-curve editor family: a panel with dB and frequency labels, channel buttons, a chart of
// the CCSPlineChart family and draggable handles: one band handle per EQ band, a high-pass and a
// low-pass handle (editors with crossovers) and two Q handles beside the selected band.
//
// CCSPlineEqPanelBase does the work for every variant. A variant passes its chart (whose
// CurveEditorConfig gives channel count, bands, band frequencies, pairs, links and crossovers) and
// a PanelOptions with its own few differences; the 8-output editor (CCSPlineEqPanel) and the 10-band
// input editor (CCSPlineEqPanel_input10) are such variants, and so are the model interfaces' editors.
//
// `void* p` is an array of the chart's band count of EqBandParam and `void* g` one byte per band;
// both belong to the sender, live only during the call and are copied by the chart.

#include "eq/CCSPlineChart.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QTextLayout>
#include <QWidget>

class QPushButton;

// Styles one channel button of a curve editor: text index+1, tooltip "CH<index+1>", checkable, in the
// channel's colour. Index 0 to 15.
void initChnButton(QPushButton* button, int index);

// A handle's text, kept laid out while its text and font stay: a band drag repaints the handles over
// every part of the chart it changes, and shaping the text again each time cost more than drawing it.
class HandleText
{
public:
    void paint(QWidget* w, const QString& text, bool hover);
    // Off, the text is laid out on every paint (the tests compare both).
    void setKept(bool on)
    {
        m_kept = on;
        m_layout.clearLayout();
    }
    bool kept() const { return m_kept; }

private:
    QTextLayout m_layout;
    QString m_text;
    QFont m_font;
    int m_width = -1;
    bool m_kept = true;
};

// The band handle: a numbered tag on the curve, dragged in both directions.
class CCDragButton : public QWidget
{
    Q_OBJECT
public:
    explicit CCDragButton(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    bool freqMovable() const { return m_freqMovable; }
    bool gainMovable() const { return m_gainMovable; }
    void setGainMovable(bool on) { m_gainMovable = on; }
    bool isHovered() const { return m_hover; }
    HandleText& handleText() { return m_handleText; }

signals:
    void mouseMoveDistance(QPointF dis);
    void mouseMoveDone();

public slots:
    void onGraphOrParamEq(bool flg);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QPoint m_pressPos; // global: the handle moves under the pointer, so its own coordinates drift
    HandleText m_handleText;
    bool m_hover = false;
    bool m_freqMovable = true;
    bool m_gainMovable = true;
};

// The high-pass ("H") and low-pass ("L") handle, dragged horizontally.
class CCPassButton : public QWidget
{
    Q_OBJECT
public:
    explicit CCPassButton(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }
    HandleText& handleText() { return m_handleText; }

signals:
    void mouseMoveDistance(double disX);
    void mouseMoveDone();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text = QStringLiteral("L");
    HandleText m_handleText;
    QPoint m_pressPos;
    bool m_hover = false;
};

// A Q handle; the distance of the pair from the selected band handle sets the band's Q.
class CCQValueButton : public QWidget
{
    Q_OBJECT
public:
    explicit CCQValueButton(bool left, QWidget* parent = nullptr);
    bool isLeft() const { return m_left; }
    bool isPressed() const { return m_pressed; }

signals:
    void moveSignal(double xDis);
    void moveSignalDone();

public slots:
    void onGraphOrParamEq(bool flg);
    void onChannelChange(int chn);
    void onMouseMoveDistance(QPointF dis);
    void onMouseMoveDone();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_left;
    bool m_pressed = false;
    QPointF m_pressPos;
    bool m_graphMode = false;
};

class CCDragButton_input10 : public CCDragButton
{
    Q_OBJECT
public:
    using CCDragButton::CCDragButton;
};

class CCQValueButton_input10 : public CCQValueButton
{
    Q_OBJECT
public:
    using CCQValueButton::CCQValueButton;
};

// Declared for the input family; the input editor has no crossover handles.
class CCPassButton_input10 : public CCPassButton
{
    Q_OBJECT
public:
    using CCPassButton::CCPassButton;
};

// What a variant of the editor states besides its chart's configuration.
struct PanelOptions
{
    const char* className = "CCSPlineEqPanel";
    int selectedBand = 18; // the band the Q handles start on and return to after a reset
    // The panel's onChannelChange takes a 1-based channel (the 8-output editor) or a 0-based index
    // and emits it plus one (the input editor).
    bool zeroBasedChannelSlot = false;
    // A channel change refreshes the band handles' gain-drag flags from the chart.
    bool refreshGainDragOnChannelChange = true;
    // The last channel button's distance from the chart's right edge.
    int buttonsRightInset = 24;
};

class CCSPlineEqPanelBase : public QWidget
{
    Q_OBJECT
public:
    CCSPlineChartBase* chart() const { return m_chart; }
    const QList<QPushButton*>& channelButtons() const { return m_chnBtns; }
    const QList<CCDragButton*>& bandButtons() const { return m_bandBtns; }
    CCPassButton* highpassButton() const { return m_hpBtn; }
    CCPassButton* lowpassButton() const { return m_lpBtn; }
    CCQValueButton* leftQButton() const { return m_qLeftBtn; }
    CCQValueButton* rightQButton() const { return m_qRightBtn; }
    int selectedBand() const { return m_selBand; }
    QPoint bandPosition(int i) const { return m_bandPos.value(i); }

    // The centre of a handle in the chart's coordinates (both are children of the same panel).
    static QPointF centerInChart(QWidget* handle, QWidget* chart);
    // The Q-handle distance for q, in pixels: 122 / (q + 1) + 20.
    static double qDistance(double q) { return 122.0 / (q + 1.0) + 20.0; }

    // Sets channel button i checked for bit i of flgs and emits SplineActivedChn (not ...ForUsb).
    void setSplineActivedChn(int flgs);
    // Places the chart, the labels' reference values and the handles as a paint does.
    void layoutEditor();

signals:
    void channelChange(int chn);
    void highpassChange(int chn, int type, int freq, int oct);
    void lowpassChange(int chn, int type, int freq, int oct);
    void eqChange(int ch, int index, int kind, double freq, double q, double gain, bool bypass);
    void eqChAllFromUsb(int chn, void* p);
    void eqDragFreqAndGain(int index, int freq, double gain);
    void filterDragFreq(int index, int freq);
    void QValDrag(int i, double qval);
    void eqReset(int flgs);
    void SplineActivedChn(int flgs);
    void SplineActivedChnForUsb(int flgs);
    void bridgeSignal(int, bool);
    void bridgeSignalFromEnv(int bridges);
    void saveRestoreAllGain(bool flg);
    void graphOrParamEq(bool flg);
    void allEqGain(int ch, void* g);

public slots:
    void onChannelChange(int chn);
    void onHighpassChange(int chn, int type, int freq, int oct);
    void onLowpassChange(int chn, int type, int freq, int oct);
    void onEqChange(int ch, int index, int kind, double freq, double q, double gain, bool bypass);
    void onEqChAllFromUsb(int chn, void* p);
    void onAllEqGain(int ch, void* g);
    void onEqReset(int flgs);

private slots:
    void onMouseMoveDistance(QPointF dis);
    void onMouseMoveDone();
    void onChnClicked(bool flg);
    void onPassMoveDistance(double disX);
    void onPassMoveDone();
    void onQMoveDistance(double disX);
    void onQMoveDone();

protected:
    // Takes ownership of chart (made a child). Band handles are made by makeBandButton, Q handles by
    // makeQButton; crossover handles exist when the chart's configuration has crossovers.
    CCSPlineEqPanelBase(CCSPlineChartBase* chart, const PanelOptions& options, QWidget* parent);
    void finishSetup();
    virtual CCDragButton* makeBandButton() { return new CCDragButton(this); }
    virtual CCQValueButton* makeQButton(bool left) { return new CCQValueButton(left, this); }
    virtual CCPassButton* makePassButton() { return new CCPassButton(this); }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The handles are placed again from the chart once the events now being sent are done; only
    // the handles that move are repainted.
    void relayoutSoon();
    QByteArray logName(const char* method) const;
    QPoint bandPlace(double freq, double gain) const;
    QPoint passPlace(double freq) const;
    void placeQButtons(double q);
    void placeDefaults();
    void placeFromChart();
    static bool gainDragAllowed(int kind) { return kind != Notch && kind != AllPass1 && kind != AllPass2; }

    CCSPlineChartBase* m_chart;
    PanelOptions m_opt;
    QList<QPushButton*> m_chnBtns;
    QList<CCDragButton*> m_bandBtns;
    QVector<QPoint> m_bandPos;
    CCPassButton* m_hpBtn = nullptr;
    CCPassButton* m_lpBtn = nullptr;
    QPoint m_hpPos, m_lpPos;
    CCQValueButton* m_qLeftBtn = nullptr;
    CCQValueButton* m_qRightBtn = nullptr;
    QPoint m_qLeftPos, m_qRightPos;
    int m_selBand = 0;
    int m_initLayouts = 0;
    bool m_relayout = false;
    int m_textW = 0;
    // The scale's font as last measured: a relayout after every band change measures it again
    // only when it changed.
    QFont m_measuredFont;
    int m_measuredFontH = -1;
};

// The editor of the 8-output models (Ibis, Lark, Stilt, Puffin).
class CCSPlineEqPanel : public CCSPlineEqPanelBase
{
    Q_OBJECT
public:
    explicit CCSPlineEqPanel(QWidget* parent = nullptr);

protected:
    // For variants of the model interfaces: their own chart and options.
    CCSPlineEqPanel(CCSPlineChartBase* chart, const PanelOptions& options, QWidget* parent);
};

// The 10-band editor of the input channels.
class CCSPlineEqPanel_input10 : public CCSPlineEqPanelBase
{
    Q_OBJECT
public:
    explicit CCSPlineEqPanel_input10(int channelCount, QWidget* parent = nullptr);
    static PanelOptions inputOptions();

public slots:
    QString getChannelColor(int index);

protected:
    CCDragButton* makeBandButton() override { return new CCDragButton_input10(this); }
    CCQValueButton* makeQButton(bool left) override { return new CCQValueButton_input10(left, this); }
};
