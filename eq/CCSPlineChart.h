#pragma once

// The response-curve chart family. One base, CCSPlineChartBase, holds every channel's bands and
// crossover filters, builds each channel's curve (481 sweep points, 20 Hz to 20 kHz on a three-decade
// log axis, -15 to +15 dB) and paints them; a variant states only its differences in a
// CurveEditorConfig: channel count, band count and default band frequencies (which are also the
// snapping table of xToFreq), bridgeable pairs, how many link words the model has, and whether
// crossover filters enter the curve.
//
// The chart never reads nor writes the record. Which channels keep one tuning is given by its host
// (setTies): an edit of a channel goes to every channel tied to it. Curves are built only while they
// show (the current channel and the visible ones), channels of one tuning share one built curve, and
// a change repaints only the part of the chart it changed.
//
// Channel arguments are 0-based except onChannelChange's, which is 1-based. `void* p` is an array of
// `bandCount` EqBandParam and `void* g` one byte per band (non-zero = bypassed); both belong to the
// sender and live only during the call; the chart copies what it keeps.

#include "device/EqBandCodes.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRegion>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <utility>
#include <vector>

class QPainter;

struct CurveEditorConfig
{
    int channels = 8;
    int bands = kOutputBands;
    const int* bandFreqs = IsoBandFreqs;
    // Bridge pair k (bit k of the bridge mask) ties these two channels; the first leads.
    QVector<std::pair<int, int>> bridgePairs;
    // How many link words the model has (0: no links); the ties themselves come through setTies.
    int linkWords = 0;
    bool crossover = true;
};

// The 481 frequencies every curve is evaluated at.
const QVector<double>& curveSweepFrequencies();

// The magnitude in dB of a channel at each frequency of freqs: the product of its non-bypassed bands
// and, when filters are given, its high-pass and low-pass. Equal to responseDb of the product of
// bandResponse, highpassResponse and lowpassResponse; levels a chart cannot draw are clamped by plotDb.
void channelResponseDb(const EqBandParam* bands, int bandCount, const PassFilterParam* highpass,
    const PassFilterParam* lowpass, const QVector<double>& freqs, double* outDb);

class CCSPlineChartBase : public QWidget
{
    Q_OBJECT
public:
    const CurveEditorConfig& config() const { return m_cfg; }
    int channelCount() const { return m_cfg.channels; }
    int bandCount() const { return m_cfg.bands; }
    int currentChannel() const { return m_current; }
    int visibleMask() const { return m_visible; }
    int bridgeMask() const { return m_bridgeMask; }
    const EqBandParam* bands(int chn) const { return m_bands[chn].constData(); }
    const PassFilterParam& highpass(int chn) const { return m_highpass[chn]; }
    const PassFilterParam& lowpass(int chn) const { return m_lowpass[chn]; }
    const QPainterPath& curve(int chn) const { return m_curves[chn]; }
    // How often each channel's curve has been built (for tests and benchmarks).
    int buildCount(int chn) const { return m_buildCounts[chn]; }
    // Strokes of curves that did not change are kept as images and blended as they are, which gives
    // the same pixels as stroking them again. Off strokes every curve on every paint and leaves the
    // ground to the parent (for tests and benchmarks).
    void setStrokeCacheEnabled(bool on);
    bool strokeCacheEnabled() const { return m_strokeCacheOn; }
    // The colour the chart lies on, which it then paints itself (opaque); none by default. The editor
    // sets the colour it paints under the chart, so that a repaint of the chart leaves the editor
    // alone and ground, grid and the other curves can be kept as one image.
    void setGround(const QColor& ground);
    QColor ground() const { return m_ground; }
    bool paintsGround() const;

    // Axes, in chart coordinates.
    double freqToX(double f) const;
    double curveFreqToX(double f) const;
    double xToFreq(double x) const;
    double gainToY(double db) const;

    // The partner of chn in a bridged pair, or -1.
    int partnerOf(int chn) const;
    // The channels tied to each channel: bit c of followers[chn] set when c keeps chn's tuning, as
    // the host's model of links and bridges gives them. Entries past the channel count and bits of
    // channels the chart lacks are ignored. Nothing is copied: the host shows the tunings the ties
    // leave. Until ties are given, the chart ties each bridged pair alone.
    void setTies(const QVector<quint32>& followers);
    bool tiesGiven() const { return m_tiesGiven; }
    // The channels an edit of chn goes to besides chn.
    quint32 followersOf(int chn) const;
    // Whether chn's curve is drawn: the current channel and the visible ones.
    bool shows(int chn) const;
    // Whether chn's curve waits for its channel to show to be built.
    bool curveStale(int chn) const { return m_stale[chn]; }
    // Rebuilds the curve of chn from its own data, for the chart's current size.
    void buildCurve(int chn);
    // Every curve for the current size: the shown ones now, the others when they show.
    void rebuildAll();
    // Shows chn as given, without the ties the edit slots follow: a record as it stands.
    void showChannel(
        int chn, const EqBandParam* bands, const PassFilterParam& highpass, const PassFilterParam& lowpass);

public slots:
    void onChannelChange(int chn);
    void onHighpassChange(int chn, int type, int freq, int oct);
    void onLowpassChange(int chn, int type, int freq, int oct);
    void onEqChange(int ch, int index, int kind, double freq, double q, double gain, bool bypass);
    void onEqChAllFromUsb(int chn, void* p);
    void onAllEqGain(int ch, void* g);
    void onEqDragFreqAndGain(int index, double freq, double gain);
    void onFilterDragFreq(int index, int freq);
    void onQValDrag(int index, double q);
    void onEqReset(int flgs);
    void onChnActiveChange(int flgs);
    void onBridgeSlot(int pairMask, bool on);
    void onBridgeFromEnvSlot(int flags);
    void onSaveRestoreAllGain(bool flg);

protected:
    CCSPlineChartBase(const CurveEditorConfig& cfg, const char* className, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // chn and the channels tied to it.
    quint32 tiedSet(int chn) const { return (1u << chn) | followersOf(chn); }
    bool sameTuning(int a, int b) const;
    // The curves of the channels in set after their data changed: a shown one is built, or takes the
    // curve of a channel of the same tuning already built; a hidden one waits until it shows.
    void refreshCurves(quint32 set);
    // Makes path the curve of chn and repaints what the change moved.
    void setCurve(int chn, const QPainterPath& path);
    // A burst of edits has rested: the fills take their curves' own spans and the current curve
    // shows whole.
    void showResting();
    // The held curve, if any, takes its built points: the part of the chart that changes.
    QRegion showHeldAsBuilt();
    // The curve chn is drawn from after its last build: the held curve's own while it is held.
    const QPainterPath& builtCurve(int chn) const { return chn == m_heldChn ? m_heldExact : m_curves[chn]; }
    // Within a burst: exact as built, but with the runs of points that moved less than kHoldPixels
    // from shown kept where they are shown. False when nothing is kept.
    static bool holdSmallMoves(const QPainterPath& shown, const QPainterPath& exact, QPainterPath* out);
    static constexpr double kHoldPixels = 0.5;
    static constexpr int kHoldRun = 4;
    static constexpr int kSpanSettleMs = 150;
    // The part of the chart a curve's change from a to b repaints, with its stroke and fill.
    QRegion changedArea(const QPainterPath& a, const QPainterPath& b, int penWidth) const;
    // After a bridge: the odd half of every bridged pair takes the even half's tuning, while the
    // chart ties its pairs itself.
    void copyBridgedPairs();
    EqBandParam defaultBand(int index) const;
    void resetBands(int chn);
    void copyChannel(int from, int to);
    QByteArray logName(const char* method) const;
    void drawFrame(QPainter& p) const;
    // Ground (when the chart paints its own), frame and grid, and the layer of the other curves.
    void drawBase(QPainter& p) const;
    void updateLayer(qreal dpr);
    void drawChannel(QPainter& p, int c, int penWidth, const QRegion& exposed = QRegion()) const;
    // exposed: the part of the chart being painted (empty: all of it).
    void strokeChannel(QPainter& p, int c, int penWidth, const QRegion& exposed = QRegion()) const;
    static constexpr int kStrokeColumn = 96;
    // Points are kept on a grid of this many steps a pixel, far finer than antialiasing shows, so
    // that a part of a curve an edit leaves in place keeps the very same points.
    static constexpr double kCurveGrid = 32;
    bool cutsStroke(const QPainterPath& curve) const;
    // The columns [x0, x1) a cut stroke is made of.
    QVector<std::pair<int, int>> strokeColumns() const;
    // The points [from, to] of curve that can reach column [x0, x1), and the part of the curve they
    // give there.
    void columnPart(
        const QPainterPath& curve, int x0, int x1, qreal margin, int* from, int* to, QPainterPath* part) const;
    bool strokeByColumns(QPainter& p, const QPainterPath& curve, qreal margin, const QRegion& exposed) const;
    // The current curve's stroke, column by column, each kept while its points stay.
    void drawCurrentStroke(QPainter& p, const QRegion& exposed);
    // exposed: the part of the chart being painted (empty: all of it).
    void fillChannel(QPainter& p, int c, const QRegion& exposed = QRegion()) const;

    // A channel's stroke alone on a transparent ground, in device pixels: either its image cut to its
    // bounds (at) with the parts that hold any of it, column by column (tiles), or its runs of
    // non-transparent pixels, row by row (the layer's).
    struct StrokeRun
    {
        int y, x, length, first; // first: index of the run's first pixel in pixels
    };
    struct CachedStroke
    {
        QImage image;
        QPoint at;
        QVector<QRect> tiles;
        std::vector<StrokeRun> runs;
        std::vector<quint32> pixels;
        bool valid = false;
    };
    void cacheStroke(CachedStroke& entry, int c, int penWidth, qreal dpr, QImage& scratch) const;
    // Keeps the part of scratch within box that holds a stroke as entry's image and tiles.
    static void keepTiles(CachedStroke& entry, const QImage& scratch, const QRect& box);
    static void blendStroke(QPainter& p, const CachedStroke& stroke);
    static void blendStroke(uchar* bits, qsizetype bytesPerLine, const CachedStroke& stroke);
    void dropStrokeCaches();

    // The levels of chn's curve into m_levels. While one band of a channel moves and the rest stay,
    // the response of the rest is kept and only the moving band's is evaluated.
    void sweepLevels(int chn);
    struct MovingBand
    {
        int chn = -1;
        int band = -1; // others holds the response of every band but this one
        QVector<EqBandParam> bands; // as the channel's last build had them
        PassFilterParam highpass, lowpass;
        QVector<double> others; // |H|^2 at each sweep frequency
    };
    MovingBand m_moving;

    CurveEditorConfig m_cfg;
    const char* m_className;
    QVector<PassFilterParam> m_highpass;
    QVector<PassFilterParam> m_lowpass;
    QVector<QVector<EqBandParam>> m_bands;
    QVector<QPainterPath> m_curves;
    QVector<int> m_buildCounts;
    QVector<double> m_levels; // scratch for one curve
    QImage m_layer; // the visible channels other than the current one
    bool m_layerDirty = true;
    QColor m_ground;
    QImage m_base; // ground, frame and layer, on a ground of its own
    bool m_baseDirty = true;
    QVector<CachedStroke> m_layerStrokes; // per channel, with the layer's pen
    struct ColumnStroke
    {
        CachedStroke stroke;
        QVector<QPointF> points; // the points it was made from
        int channel = -1;
    };
    QVector<ColumnStroke> m_currentColumns; // the current channel's, with its own pen
    QImage m_scratch; // transparent between uses
    bool m_strokeCacheOn = true;
    QSize m_cacheSize; // device size and ratio the cached strokes were made for
    qreal m_cacheDpr = 0;
    QVector<bool> m_stale; // data changed (or a new size) without the curve being rebuilt
    QVector<quint32> m_followers; // per channel, as setTies gave them
    // Per channel: the span (top, bottom) its fill's gradient keeps during a burst of edits.
    QVector<bool> m_spanHeld;
    QVector<std::pair<double, double>> m_heldSpans;
    QTimer m_spanSettle; // runs while edits of shown curves come within kSpanSettleMs of each other
    // During a burst, the current channel's curve may show with its small moves held (m_curves) while
    // its built curve is m_heldExact.
    int m_heldChn = -1;
    QPainterPath m_heldExact;
    bool m_currentInBurst = false; // the burst has moved the current curve
    bool m_tiesGiven = false;
    int m_bridgeMask = 0;
    int m_current = 0;
    int m_visible = 0;
};

// The chart of the 8-output editor: 31 bands, pairs 0/1, 2/3, 4/5, 8 link words, crossovers.
class CCSPlineChart : public CCSPlineChartBase
{
    Q_OBJECT
public:
    explicit CCSPlineChart(QWidget* parent = nullptr);
    static CurveEditorConfig defaultConfig();

protected:
    CCSPlineChart(const CurveEditorConfig& cfg, const char* className, QWidget* parent);
};

// The chart of the 10-band input editor: no bridges, no links, crossovers kept but not drawn.
class CCSPlineChart_input10 : public CCSPlineChartBase
{
    Q_OBJECT
public:
    explicit CCSPlineChart_input10(int channelCount, QWidget* parent = nullptr);
    static CurveEditorConfig inputConfig(int channelCount);
};
