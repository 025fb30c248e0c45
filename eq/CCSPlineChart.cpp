#include "eq/CCSPlineChart.h"

#include "controls/ChannelTables.h"
#include "device/DeviceTables.h"
#include "eq/ResponseMaths.h"

#include <QDebug>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

QVector<double> makeSweep()
{
    // Steps that keep every decade about equally dense on the log axis.
    const struct
    {
        double from, to, step;
    } runs[] = {{20, 49.5, 0.5}, {50, 99, 1}, {100, 198, 2}, {200, 495, 5}, {500, 990, 10}, {1000, 1980, 20},
        {2000, 4950, 50}, {5000, 9900, 100}, {10000, 20000, 200}};
    QVector<double> f;
    for (const auto& r : runs) {
        const int n = int(std::lround((r.to - r.from) / r.step));
        for (int i = 0; i <= n; ++i)
            f << r.from + i * r.step;
    }
    return f;
}

// A band as a ratio of quadratics in s = -j x with real coefficients: |H|^2 at x is cheap to evaluate.
struct BandQuads
{
    double n2, n1, n0, d2, d1, d0, fb;
};

bool bandQuads(const EqBandParam& b, BandQuads* out)
{
    const double a = std::pow(10.0, b.gain / 40.0);
    const double q = b.q;
    switch (b.kind) {
    case 1: {
        const double m = std::sqrt(a) / q;
        *out = {a, a * m, a * a, a, m, 1.0, double(b.freq)};
        return true;
    }
    case 2: {
        const double m = std::sqrt(a) / q;
        *out = {a * a, a * m, a, 1.0, m, a, double(b.freq)};
        return true;
    }
    case 3:
        *out = {1.0, 0.0, 1.0, 1.0, 1.0 / q, 1.0, double(b.freq)};
        return true;
    case 4:
    case 5:
        return false; // exactly 1
    default:
        *out = {1.0, a / q, 1.0, 1.0, 1.0 / (a * q), 1.0, double(b.freq)};
        return true;
    }
}

// Exactly the same points: a cached stroke stays valid only for the very path it was made from.
bool samePath(const QPainterPath& a, const QPainterPath& b)
{
    if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element& x = a.elementAt(i);
        const QPainterPath::Element& y = b.elementAt(i);
        if (x.type != y.type || x.x != y.x || x.y != y.y)
            return false;
    }
    return true;
}

bool sameBandValues(const EqBandParam& a, const EqBandParam& b)
{
    return a.kind == b.kind && a.freq == b.freq && a.q == b.q && a.gain == b.gain && a.bypass == b.bypass;
}

bool samePass(const PassFilterParam& a, const PassFilterParam& b)
{
    return a.type == b.type && a.freq == b.freq && a.oct == b.oct;
}

// The top and bottom of a curve's fill, which its gradient spans.
std::pair<double, double> fillSpan(const QPainterPath& curve, double h)
{
    double top = h, bottom = h;
    for (int i = 0; i < curve.elementCount(); ++i) {
        top = std::min(top, curve.elementAt(i).y);
        bottom = std::max(bottom, curve.elementAt(i).y);
    }
    return {top, bottom};
}

// A painter that only moves by whole pixels puts kept device pixels exactly where they belong.
bool onWholePixels(const QTransform& t)
{
    return t.type() <= QTransform::TxTranslate && t.dx() == int(t.dx()) && t.dy() == int(t.dy());
}
} // namespace

const QVector<double>& curveSweepFrequencies()
{
    static const QVector<double> sweep = makeSweep();
    return sweep;
}

namespace {
// Decades of each sweep frequency above 20 Hz: a point's x is this times the decade's width.
const QVector<double>& sweepDecades()
{
    static const QVector<double> decades = [] {
        QVector<double> d;
        const double l20 = std::log10(20.0);
        for (double f : curveSweepFrequencies())
            d << std::log10(f) - l20;
        return d;
    }();
    return decades;
}

// |c0 - c2 x^2 + j c1 x|^2: a band's numerator or denominator at x = f / fb.
double quadPower(double c2, double c1, double c0, double x)
{
    const double x2 = x * x;
    const double r = c0 - c2 * x2;
    const double i = c1 * x;
    return r * r + i * i;
}

// |H|^2 of a channel at each frequency of freqs: its non-bypassed bands but leftOut (-1: none) and,
// when filters are given, its high-pass and low-pass.
void channelPower(const EqBandParam* bands, int bandCount, int leftOut, const PassFilterParam* highpass,
    const PassFilterParam* lowpass, const QVector<double>& freqs, double* out)
{
    BandQuads quads[kOutputBands];
    int n = 0;
    for (int i = 0; i < bandCount && n < kOutputBands; ++i) {
        if (i != leftOut && !bands[i].bypass && bandQuads(bands[i], &quads[n]))
            ++n;
    }
    for (int k = 0; k < freqs.size(); ++k) {
        const double f = freqs[k];
        double num = 1.0;
        double den = 1.0;
        for (int i = 0; i < n; ++i) {
            const BandQuads& b = quads[i];
            const double x = f / b.fb;
            num *= quadPower(b.n2, b.n1, b.n0, x);
            den *= quadPower(b.d2, b.d1, b.d0, x);
        }
        double mag2 = num / den;
        if (highpass) {
            mag2 *= std::norm(highpassResponse(f, highpass->freq, highpass->type, highpass->oct));
            mag2 *= std::norm(lowpassResponse(f, lowpass->freq, lowpass->type, lowpass->oct));
        }
        out[k] = mag2;
    }
}

// A band with q = 0 or a zero frequency has no response: drawn like the invalid form of responseDb.
double powerDb(double mag2)
{
    return std::isfinite(mag2) ? plotDb(std::sqrt(mag2), 0.0) : kPlotDbFloor;
}
} // namespace

void channelResponseDb(const EqBandParam* bands, int bandCount, const PassFilterParam* highpass,
    const PassFilterParam* lowpass, const QVector<double>& freqs, double* outDb)
{
    channelPower(bands, bandCount, -1, highpass, lowpass, freqs, outDb);
    for (int k = 0; k < freqs.size(); ++k)
        outDb[k] = powerDb(outDb[k]);
}

CCSPlineChartBase::CCSPlineChartBase(const CurveEditorConfig& cfg, const char* className, QWidget* parent)
    : QWidget(parent)
    , m_cfg(cfg)
    , m_className(className)
{
    m_cfg.channels = qBound(1, m_cfg.channels, kMaxOutputs);
    m_cfg.bands = qBound(1, m_cfg.bands, kOutputBands);
    m_highpass.fill(defaultHighPass(), m_cfg.channels);
    m_lowpass.fill(defaultLowPass(), m_cfg.channels);
    m_bands.resize(m_cfg.channels);
    for (int c = 0; c < m_cfg.channels; ++c)
        resetBands(c);
    m_curves.resize(m_cfg.channels);
    m_buildCounts.fill(0, m_cfg.channels);
    m_layerStrokes.resize(m_cfg.channels);
    m_stale.fill(true, m_cfg.channels);
    m_followers.fill(0, m_cfg.channels);
    m_spanHeld.fill(false, m_cfg.channels);
    m_heldSpans.resize(m_cfg.channels);
    m_spanSettle.setSingleShot(true);
    m_spanSettle.setInterval(kSpanSettleMs);
    connect(&m_spanSettle, &QTimer::timeout, this, &CCSPlineChartBase::showResting);
    rebuildAll();
}

QRegion CCSPlineChartBase::showHeldAsBuilt()
{
    if (m_heldChn < 0)
        return {};
    const int c = std::exchange(m_heldChn, -1);
    const QRegion area = changedArea(m_curves[c], m_heldExact, c == m_current ? 2 : 3);
    m_curves[c] = std::exchange(m_heldExact, QPainterPath());
    m_layerStrokes[c].valid = false;
    if (c != m_current && (m_visible & (1 << c)))
        m_layerDirty = true;
    return shows(c) ? area : QRegion();
}

void CCSPlineChartBase::showResting()
{
    const int h = height();
    m_currentInBurst = false;
    update(showHeldAsBuilt());
    bool moved = false;
    for (int c = 0; c < m_cfg.channels; ++c) {
        if (!m_spanHeld[c])
            continue;
        m_spanHeld[c] = false;
        if (m_heldSpans[c] == fillSpan(m_curves[c], h))
            continue;
        moved = true;
        if (c != m_current && (m_visible & (1 << c)))
            m_layerDirty = true;
    }
    if (moved)
        update();
}

QByteArray CCSPlineChartBase::logName(const char* method) const
{
    return QByteArray(m_className) + "::" + method;
}

EqBandParam CCSPlineChartBase::defaultBand(int index) const
{
    return {Peaking, m_cfg.bandFreqs[index], kDefaultQ, 0.0, false};
}

void CCSPlineChartBase::resetBands(int chn)
{
    QVector<EqBandParam>& b = m_bands[chn];
    b.resize(m_cfg.bands);
    for (int i = 0; i < m_cfg.bands; ++i)
        b[i] = defaultBand(i);
}

double CCSPlineChartBase::freqToX(double f) const
{
    const double w = width();
    if (f <= 20)
        return 0;
    if (f >= 20000)
        return w;
    return (std::log10(f) - std::log10(20.0)) * w / 3.0;
}

double CCSPlineChartBase::curveFreqToX(double f) const
{
    if (f < 20)
        return 0;
    if (f > 20000)
        return width();
    return (std::log10(f) - std::log10(20.0)) * double(width() / 3);
}

double CCSPlineChartBase::xToFreq(double x) const
{
    const double decade = width() / 3.0;
    if (decade <= 0)
        return 20.0;
    // Decade by decade, so that each third of the width continues from a round frequency.
    const double first = decade * std::log10(5.0);
    double f;
    if (x <= first)
        f = 20.0 * std::pow(10.0, x / decade);
    else if (x <= first + decade)
        f = 100.0 * std::pow(10.0, (x - first) / decade);
    else if (x <= first + 2 * decade)
        f = 1000.0 * std::pow(10.0, (x - first - decade) / decade);
    else
        f = 10000.0 * std::pow(10.0, (x - first - 2 * decade) / decade);
    for (int i = 0; i < m_cfg.bands; ++i) {
        const double r = f / m_cfg.bandFreqs[i];
        if (r > 0.99 && r < 1.01)
            return m_cfg.bandFreqs[i];
    }
    return f;
}

double CCSPlineChartBase::gainToY(double db) const
{
    const int h = height();
    return int(h / 2) - (h / 2.0) * db / kBandGainMax;
}

int CCSPlineChartBase::partnerOf(int chn) const
{
    for (int k = 0; k < m_cfg.bridgePairs.size(); ++k) {
        if (!(m_bridgeMask & (1 << k)))
            continue;
        const auto& p = m_cfg.bridgePairs[k];
        if (chn == p.first)
            return p.second;
        if (chn == p.second)
            return p.first;
    }
    return -1;
}

void CCSPlineChartBase::setTies(const QVector<quint32>& followers)
{
    const quint32 all = m_cfg.channels >= 32 ? ~0u : (1u << m_cfg.channels) - 1;
    for (int c = 0; c < m_cfg.channels; ++c)
        m_followers[c] = c < followers.size() ? followers[c] & all & ~(1u << c) : 0;
    m_tiesGiven = true;
}

quint32 CCSPlineChartBase::followersOf(int chn) const
{
    if (chn < 0 || chn >= m_cfg.channels)
        return 0;
    if (m_tiesGiven)
        return m_followers[chn];
    const int partner = partnerOf(chn);
    return partner >= 0 ? 1u << partner : 0;
}

bool CCSPlineChartBase::shows(int chn) const
{
    return chn == m_current || ((m_visible >> chn) & 1);
}

bool CCSPlineChartBase::sameTuning(int a, int b) const
{
    if (m_cfg.crossover && (!samePass(m_highpass[a], m_highpass[b]) || !samePass(m_lowpass[a], m_lowpass[b])))
        return false;
    const EqBandParam* x = m_bands[a].constData();
    const EqBandParam* y = m_bands[b].constData();
    for (int i = 0; i < m_cfg.bands; ++i) {
        if (!sameBandValues(x[i], y[i]))
            return false;
    }
    return true;
}

void CCSPlineChartBase::refreshCurves(quint32 set)
{
    for (int c = 0; c < m_cfg.channels; ++c) {
        if ((set >> c) & 1)
            m_stale[c] = true;
    }
    for (int c = 0; c < m_cfg.channels; ++c) {
        if (!((set >> c) & 1) || !shows(c))
            continue;
        int twin = -1;
        for (int d = 0; d < m_cfg.channels && twin < 0; ++d) {
            if (d != c && !m_stale[d] && sameTuning(c, d))
                twin = d;
        }
        if (twin >= 0)
            setCurve(c, builtCurve(twin));
        else
            buildCurve(c);
    }
}

void CCSPlineChartBase::sweepLevels(int chn)
{
    const QVector<double>& freqs = curveSweepFrequencies();
    m_levels.resize(freqs.size());
    const EqBandParam* bands = m_bands[chn].constData();
    const PassFilterParam* hp = m_cfg.crossover ? &m_highpass[chn] : nullptr;
    const PassFilterParam* lp = m_cfg.crossover ? &m_lowpass[chn] : nullptr;
    MovingBand& m = m_moving;
    bool kept = m.chn == chn && m.bands.size() == m_cfg.bands
        && (!hp || (samePass(*hp, m.highpass) && samePass(*lp, m.lowpass)));
    int moved = -1;
    for (int i = 0; kept && i < m_cfg.bands; ++i) {
        if (sameBandValues(bands[i], m.bands[i]))
            continue;
        kept = moved < 0; // two bands changed: built whole
        moved = i;
    }
    if (kept && moved < 0)
        moved = m.band;
    m.chn = chn;
    m.bands = m_bands[chn];
    if (hp) {
        m.highpass = *hp;
        m.lowpass = *lp;
    }
    if (!kept || moved < 0) {
        m.band = -1;
        channelResponseDb(bands, m_cfg.bands, hp, lp, freqs, m_levels.data());
        return;
    }
    if (moved != m.band) {
        // A band starts to move: the response of the others is kept for its next steps.
        m.band = moved;
        m.others.resize(freqs.size());
        channelPower(bands, m_cfg.bands, moved, hp, lp, freqs, m.others.data());
    }
    BandQuads q {};
    const bool sounds = !bands[moved].bypass && bandQuads(bands[moved], &q);
    for (int k = 0; k < freqs.size(); ++k) {
        double mag2 = m.others[k];
        if (sounds)
            mag2 *= quadPower(q.n2, q.n1, q.n0, freqs[k] / q.fb) / quadPower(q.d2, q.d1, q.d0, freqs[k] / q.fb);
        m_levels[k] = powerDb(mag2);
    }
}

void CCSPlineChartBase::buildCurve(int chn)
{
    if (chn < 0 || chn >= m_cfg.channels)
        return;
    const QVector<double>& freqs = curveSweepFrequencies();
    sweepLevels(chn);
    QPainterPath path;
    path.reserve(freqs.size());
    const double decade = double(width() / 3);
    const double h = height();
    const double mid = int(h / 2);
    const QVector<double>& decades = sweepDecades();
    for (int k = 0; k < freqs.size(); ++k) {
        const double x = decades[k] * decade;
        const QPointF pt(x, mid - (h / 2) * m_levels[k] / kBandGainMax);
        const QPointF kept(pt.x(), std::round(pt.y() * kCurveGrid) / kCurveGrid);
        if (k == 0)
            path.moveTo(kept);
        else
            path.lineTo(kept);
    }
    ++m_buildCounts[chn];
    setCurve(chn, path);
}

bool CCSPlineChartBase::holdSmallMoves(const QPainterPath& shown, const QPainterPath& exact, QPainterPath* out)
{
    const int n = exact.elementCount();
    if (n < 2 || shown.elementCount() != n)
        return false;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& a = shown.elementAt(i);
        const QPainterPath::Element& b = exact.elementAt(i);
        if (a.x != b.x || a.type != b.type)
            return false; // another size or shape: shown as built
    }
    bool held = false;
    *out = exact;
    for (int from = 0; from < n; from += kHoldRun) {
        const int to = std::min(n, from + kHoldRun);
        double most = 0;
        for (int i = from; i < to; ++i)
            most = std::max(most, std::abs(shown.elementAt(i).y - exact.elementAt(i).y));
        if (most == 0 || most >= kHoldPixels)
            continue;
        for (int i = from; i < to; ++i)
            out->setElementPositionAt(i, shown.elementAt(i).x, shown.elementAt(i).y);
        held = true;
    }
    return held;
}

void CCSPlineChartBase::setCurve(int chn, const QPainterPath& built)
{
    m_stale[chn] = false;
    if (chn == m_heldChn) {
        m_heldChn = -1;
        m_heldExact = QPainterPath();
    }
    // Within a drag, a move of less than half a pixel is not seen: such parts of the current curve
    // stay as they are shown, which keeps the repaint to where the curve moved, and the curve shows
    // as built once the burst rests.
    QPainterPath path = built;
    if (chn == m_current && m_currentInBurst && isVisible() && m_spanSettle.isActive()
        && holdSmallMoves(m_curves[chn], built, &path)) {
        m_heldChn = chn;
        m_heldExact = built;
    }
    if (samePath(path, m_curves[chn]))
        return;
    if (shows(chn)) {
        const int h = height();
        const auto before = m_spanHeld[chn] ? m_heldSpans[chn] : fillSpan(m_curves[chn], h);
        const auto after = fillSpan(path, h);
        QRegion area = changedArea(m_curves[chn], path, chn == m_current ? 2 : 3);
        if (before != after) {
            // A new span of the fill's gradient changes all of it. Within a burst of edits (a drag)
            // the span painted stays, and the chart shows the curve's own once the burst rests.
            const bool burst = isVisible() && m_spanSettle.isActive() && area != QRegion(rect());
            m_spanHeld[chn] = burst;
            m_heldSpans[chn] = before;
            if (!burst)
                area = rect();
        }
        update(area);
        m_spanSettle.start();
        if (chn == m_current)
            m_currentInBurst = true;
    }
    m_curves[chn] = path;
    m_layerStrokes[chn].valid = false;
    if (chn != m_current && (m_visible & (1 << chn)))
        m_layerDirty = true;
}

QRegion CCSPlineChartBase::changedArea(const QPainterPath& a, const QPainterPath& b, int penWidth) const
{
    const int w = width();
    const int h = height();
    const int n = a.elementCount();
    // The span of the fill's gradient is the caller's (setCurve).
    if (n < 2 || n != b.elementCount())
        return QRegion(rect());
    // A square cap reaches half the pen width past an end, a bevel join half the width aside, and
    // antialiasing one pixel further. The boxes of the segments that moved, a few pixels wide each,
    // so that the handles beside a short move are left alone.
    const double margin = penWidth + 2;
    constexpr double kBoxWidth = 24;
    QVector<QRect> boxes;
    QRectF box;
    const auto moved = [&](int i) {
        const QPainterPath::Element& x = a.elementAt(i);
        const QPainterPath::Element& y = b.elementAt(i);
        return x.x != y.x || x.y != y.y;
    };
    bool prev = moved(0);
    for (int i = 0; i + 1 < n; ++i) {
        const bool next = moved(i + 1);
        if (prev || next) {
            const QPainterPath::Element& a0 = a.elementAt(i);
            const QPainterPath::Element& a1 = a.elementAt(i + 1);
            const QPainterPath::Element& b0 = b.elementAt(i);
            const QPainterPath::Element& b1 = b.elementAt(i + 1);
            const double left = std::min({a0.x, a1.x, b0.x, b1.x}) - margin;
            const double right = std::max({a0.x, a1.x, b0.x, b1.x}) + margin;
            const double top = std::min({a0.y, a1.y, b0.y, b1.y}) - margin;
            const double bottom = std::max({a0.y, a1.y, b0.y, b1.y}) + margin;
            const QRectF segment(QPointF(left, top), QPointF(right, bottom));
            if (!box.isNull() && box.width() >= kBoxWidth) {
                boxes << box.toAlignedRect();
                box = QRectF();
            }
            box |= segment;
        } else if (!box.isNull()) {
            boxes << box.toAlignedRect();
            box = QRectF();
        }
        prev = next;
    }
    if (!box.isNull())
        boxes << box.toAlignedRect();
    // The fill closes along the chart's bottom corners: a moved end moves the edge down to the bottom.
    const auto endEdge = [&](int i, double x0, double x1) {
        if (!moved(i))
            return QRectF();
        const double top = std::min(a.elementAt(i).y, b.elementAt(i).y) - margin;
        return QRectF(QPointF(x0, top), QPointF(x1, h));
    };
    boxes << endEdge(0, 0, std::max(0.0, a.elementAt(0).x) + margin).toAlignedRect();
    boxes << endEdge(n - 1, std::min(a.elementAt(n - 1).x, b.elementAt(n - 1).x) - margin, w).toAlignedRect();
    QRegion area;
    for (const QRect& r : qAsConst(boxes)) {
        if (!r.isEmpty())
            area += r;
    }
    return area & rect();
}

void CCSPlineChartBase::setStrokeCacheEnabled(bool on)
{
    m_strokeCacheOn = on;
    setAttribute(Qt::WA_OpaquePaintEvent, paintsGround());
    dropStrokeCaches();
    update();
}

void CCSPlineChartBase::dropStrokeCaches()
{
    for (CachedStroke& s : m_layerStrokes)
        s = CachedStroke();
    m_currentColumns.clear();
    m_scratch = QImage();
    m_layerDirty = true;
}

void CCSPlineChartBase::rebuildAll()
{
    refreshCurves(~0u);
}

void CCSPlineChartBase::showChannel(
    int chn, const EqBandParam* bands, const PassFilterParam& highpass, const PassFilterParam& lowpass)
{
    if (chn < 0 || chn >= m_cfg.channels || !bands)
        return;
    std::copy(bands, bands + m_cfg.bands, m_bands[chn].begin());
    m_highpass[chn] = highpass;
    m_lowpass[chn] = lowpass;
    refreshCurves(1u << chn);
}

void CCSPlineChartBase::copyChannel(int from, int to)
{
    m_highpass[to] = m_highpass[from];
    m_lowpass[to] = m_lowpass[from];
    m_bands[to] = m_bands[from];
    refreshCurves(1u << to);
}

void CCSPlineChartBase::copyBridgedPairs()
{
    if (m_tiesGiven)
        return; // the host shows the tuning the bridge leaves
    for (int k = 0; k < m_cfg.bridgePairs.size(); ++k) {
        const auto& p = m_cfg.bridgePairs[k];
        if ((m_bridgeMask & (1 << k)) && p.first < m_cfg.channels && p.second < m_cfg.channels)
            copyChannel(p.first, p.second);
    }
}

void CCSPlineChartBase::onChannelChange(int chn)
{
    qDebug() << logName("onChannelChange").constData() << " chn: " << chn;
    if (chn - 1 != m_current && chn >= 1 && chn <= m_cfg.channels) {
        showHeldAsBuilt(); // it joins the layer as built; the whole chart is repainted below
        m_currentInBurst = false;
        m_current = chn - 1;
        m_layerDirty = true;
        refreshCurves(1u << m_current);
        update();
    }
}

void CCSPlineChartBase::onHighpassChange(int chn, int type, int freq, int oct)
{
    if (chn < 0 || chn >= m_cfg.channels)
        return;
    const quint32 set = tiedSet(chn);
    for (int c = 0; c < m_cfg.channels; ++c) {
        if ((set >> c) & 1)
            m_highpass[c] = {type, freq, oct};
    }
    refreshCurves(set);
}

void CCSPlineChartBase::onLowpassChange(int chn, int type, int freq, int oct)
{
    if (chn < 0 || chn >= m_cfg.channels)
        return;
    const quint32 set = tiedSet(chn);
    for (int c = 0; c < m_cfg.channels; ++c) {
        if ((set >> c) & 1)
            m_lowpass[c] = {type, freq, oct};
    }
    refreshCurves(set);
}

void CCSPlineChartBase::onEqChange(int ch, int index, int kind, double freq, double q, double gain, bool bypass)
{
    qDebug() << logName("onEqChange").constData() << ch;
    if (ch < 0 || ch >= m_cfg.channels || index < 0 || index >= m_cfg.bands)
        return;
    const EqBandParam band {kind, int(freq), q, gain, bypass};
    auto differs = [&](const EqBandParam& b) {
        return b.kind != kind || b.gain != gain || b.q != q || b.bypass != bypass || double(b.freq) != freq;
    };
    const quint32 set = tiedSet(ch);
    quint32 changed = 0;
    for (int c = 0; c < m_cfg.channels; ++c) {
        if (((set >> c) & 1) && differs(m_bands[c][index])) {
            m_bands[c][index] = band;
            changed |= 1u << c;
        }
    }
    // A table loaded band by band into another channel is drawn once, at its last band; the
    // current curve is drawn at once.
    if (ch == m_current || ((changed >> m_current) & 1)) {
        refreshCurves(changed);
    } else if (index == m_cfg.bands - 1) {
        refreshCurves(set);
    } else {
        for (int c = 0; c < m_cfg.channels; ++c) {
            if ((changed >> c) & 1)
                m_stale[c] = true;
        }
    }
}

void CCSPlineChartBase::onEqChAllFromUsb(int chn, void* p)
{
    if (chn < 0 || chn >= m_cfg.channels || !p)
        return;
    const auto* table = static_cast<const EqBandParam*>(p);
    std::copy(table, table + m_cfg.bands, m_bands[chn].begin());
    refreshCurves(1u << chn);
}

void CCSPlineChartBase::onAllEqGain(int ch, void* g)
{
    if (ch < 0 || ch >= m_cfg.channels || !g)
        return;
    const auto* flags = static_cast<const char*>(g);
    for (int i = 0; i < m_cfg.bands; ++i)
        m_bands[ch][i].bypass = flags[i] != 0;
    refreshCurves(1u << ch);
}

void CCSPlineChartBase::onEqDragFreqAndGain(int index, double freq, double gain)
{
    if (index < 0 || index >= m_cfg.bands)
        return;
    const quint32 set = tiedSet(m_current);
    for (int c = 0; c < m_cfg.channels; ++c) {
        if ((set >> c) & 1) {
            m_bands[c][index].freq = int(freq);
            m_bands[c][index].gain = gain;
        }
    }
    refreshCurves(set);
}

void CCSPlineChartBase::onFilterDragFreq(int index, int freq)
{
    const quint32 set = tiedSet(m_current);
    for (int c = 0; c < m_cfg.channels; ++c) {
        if ((set >> c) & 1)
            (index == 0 ? m_highpass[c] : m_lowpass[c]).freq = freq;
    }
    refreshCurves(set);
}

void CCSPlineChartBase::onQValDrag(int index, double q)
{
    if (index < 0 || index >= m_cfg.bands)
        return;
    const quint32 set = tiedSet(m_current);
    for (int c = 0; c < m_cfg.channels; ++c) {
        if ((set >> c) & 1)
            m_bands[c][index].q = q;
    }
    refreshCurves(set);
}

void CCSPlineChartBase::onEqReset(int flgs)
{
    qDebug() << logName("onEqReset").constData() << " flgs: " << flgs;
    const quint32 set = flgs == 1 ? tiedSet(m_current) : flgs == 2 ? ~0u : 0u;
    for (int c = 0; c < m_cfg.channels; ++c) {
        if ((set >> c) & 1)
            resetBands(c);
    }
    refreshCurves(set);
}

void CCSPlineChartBase::onChnActiveChange(int flgs)
{
    m_visible = flgs;
    m_layerDirty = true;
    // The curves that now show and changed while hidden; every other one is up to date.
    quint32 stale = 0;
    for (int c = 0; c < m_cfg.channels; ++c) {
        if (shows(c) && m_stale[c])
            stale |= 1u << c;
    }
    refreshCurves(stale);
    update();
}

void CCSPlineChartBase::onBridgeSlot(int pairMask, bool on)
{
    qDebug() << logName("onBridgeSlot").constData() << " mask: " << pairMask << " on: " << on;
    if (!on) {
        m_bridgeMask &= ~pairMask;
        return;
    }
    m_bridgeMask |= pairMask;
    copyBridgedPairs();
}

void CCSPlineChartBase::onBridgeFromEnvSlot(int flags)
{
    qDebug() << logName("onBridgeFromEnvSlot").constData() << " flags: " << flags;
    for (int i = 0; i < 16; ++i) {
        if (flags & (1 << i)) {
            m_bridgeMask |= 1 << i;
            copyBridgedPairs();
        } else {
            m_bridgeMask &= ~(1 << i);
        }
    }
}

void CCSPlineChartBase::onSaveRestoreAllGain(bool flg)
{
    qDebug() << logName("onSaveRestoreAllGain").constData() << "flg:" << (flg ? "true" : "false");
    refreshCurves(quint32(m_visible) & ~(1u << m_current));
}

void CCSPlineChartBase::setGround(const QColor& ground)
{
    if (ground == m_ground)
        return;
    m_ground = ground;
    m_baseDirty = true;
    setAttribute(Qt::WA_OpaquePaintEvent, paintsGround());
    update();
}

bool CCSPlineChartBase::paintsGround() const
{
    return m_strokeCacheOn && m_ground.isValid() && m_ground.alpha() == 255;
}

void CCSPlineChartBase::drawFrame(QPainter& p) const
{
    const int w = width();
    const int h = height();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x62, 0x62, 0x62), 1));
    p.drawRect(QRectF(0.5, 0.5, w - 0.5, h - 0.5));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);

    QPen grid(QColor(0x30, 0x30, 0x30), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    p.setPen(grid);
    for (int i = 1; i <= 5; ++i) {
        const int y = int(i * h / 6.0);
        p.drawLine(0, y, w, y);
    }
    p.drawLine(int(w / 3.0), 0, int(w / 3.0), h);
    p.drawLine(int(2 * w / 3.0), 0, int(2 * w / 3.0), h);
    for (int d = 0; d < 3; ++d) {
        for (int m = 3; m <= 10; ++m) {
            const int x = int((std::log10(double(m)) - std::log10(2.0)) * w / 3.0 + d * w / 3.0);
            p.drawLine(x, 0, x, h);
        }
    }
}

void CCSPlineChartBase::drawBase(QPainter& p) const
{
    if (paintsGround())
        p.fillRect(rect(), m_ground);
    drawFrame(p);
    p.drawImage(QPointF(0, 0), m_layer);
}

void CCSPlineChartBase::updateLayer(qreal dpr)
{
    // The other visible channels change rarely (a drag moves the current one): they are drawn into a
    // cached layer, and only the current channel is drawn on every paint. The layer is painted in
    // device pixels, so that cached strokes are blended where they were made.
    const QSize layerSize(int(width() * dpr), int(height() * dpr));
    if (m_cacheSize != layerSize || m_cacheDpr != dpr) {
        dropStrokeCaches();
        m_cacheSize = layerSize;
        m_cacheDpr = dpr;
    }
    if (!m_layerDirty && m_layer.size() == layerSize)
        return;
    QImage scratch;
    m_layer = QImage(layerSize, QImage::Format_ARGB32_Premultiplied);
    m_layer.fill(Qt::transparent);
    uchar* const bits = m_layer.bits();
    const qsizetype bytesPerLine = m_layer.bytesPerLine();
    QPainter lp(&m_layer);
    lp.setRenderHint(QPainter::Antialiasing);
    for (int c = 0; c < m_cfg.channels; ++c) {
        if (c == m_current || !(m_visible & (1 << c)))
            continue;
        if (m_strokeCacheOn) {
            CachedStroke& stroke = m_layerStrokes[c];
            if (!stroke.valid)
                cacheStroke(stroke, c, 3, dpr, scratch);
            blendStroke(bits, bytesPerLine, stroke);
        }
        lp.save();
        lp.scale(dpr, dpr);
        if (m_strokeCacheOn)
            fillChannel(lp, c);
        else
            drawChannel(lp, c, 3);
        lp.restore();
    }
    lp.end();
    m_layer.setDevicePixelRatio(dpr);
    m_layerDirty = false;
    m_baseDirty = true;
}

void CCSPlineChartBase::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    // Kept images are blended only where device and widget pixels are the same.
    const bool pixelAligned = dpr == 1.0 && onWholePixels(p.transform());
    updateLayer(dpr);
    if (paintsGround() && pixelAligned) {
        // On a ground of its own the chart is opaque: ground, frame and layer are kept as one image,
        // made by the very steps a paint takes, and copied.
        if (m_baseDirty || m_base.size() != m_layer.size()) {
            m_base = QImage(m_layer.size(), QImage::Format_ARGB32_Premultiplied);
            QPainter bp(&m_base);
            drawBase(bp);
            bp.end();
            m_baseDirty = false;
        }
        // Opaque: copied as it is.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPointF(0, 0), m_base);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        drawBase(p);
    }
    p.setRenderHint(QPainter::Antialiasing);
    if (m_strokeCacheOn && pixelAligned && cutsStroke(m_curves[m_current])) {
        drawCurrentStroke(p, event->region());
        fillChannel(p, m_current, event->region());
    } else {
        drawChannel(p, m_current, 2, event->region());
    }
}

void CCSPlineChartBase::drawCurrentStroke(QPainter& p, const QRegion& exposed)
{
    // A drag moves a curve near the dragged band and leaves its points elsewhere as they were: a
    // column whose points stay is kept as stroked and blended.
    const QPainterPath& curve = m_curves[m_current];
    const int penWidth = 2;
    const qreal margin = penWidth + 2;
    const int h = height();
    const QPen pen(
        chnPaintColors[m_current % kChannelColorCount], penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QVector<std::pair<int, int>> columns = strokeColumns();
    m_currentColumns.resize(columns.size());
    if (m_scratch.size() != m_cacheSize) {
        m_scratch = QImage(m_cacheSize, QImage::Format_ARGB32_Premultiplied);
        m_scratch.fill(Qt::transparent);
    }
    QPainterPath part;
    for (int k = 0; k < columns.size(); ++k) {
        const QRect column(columns[k].first, 0, columns[k].second - columns[k].first, h);
        if (!exposed.intersects(column))
            continue;
        int from = 0, to = 0;
        columnPart(curve, column.left(), column.right() + 1, margin, &from, &to, &part);
        ColumnStroke& kept = m_currentColumns[k];
        bool same = kept.channel == m_current && kept.points.size() == to - from + 1;
        for (int i = from; same && i <= to; ++i) {
            const QPainterPath::Element& e = curve.elementAt(i);
            same = kept.points[i - from].x() == e.x && kept.points[i - from].y() == e.y;
        }
        if (!same) {
            // Stroked while it changes, only across the part being painted; kept once it stays.
            kept = ColumnStroke();
            kept.channel = m_current;
            for (int i = from; i <= to; ++i)
                kept.points << QPointF(curve.elementAt(i).x, curve.elementAt(i).y);
            const QRect across = (exposed & column).boundingRect();
            const QRect strip(across.left(), 0, across.width(), h);
            if (strip.width() < column.width()) {
                int a = 0, b = 0;
                columnPart(curve, strip.left(), strip.right() + 1, margin, &a, &b, &part);
            }
            if (!part.isEmpty()) {
                p.save();
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.setClipRect(strip, Qt::IntersectClip);
                p.drawPath(part);
                p.restore();
            }
            continue;
        }
        if (!kept.stroke.valid) {
            kept.stroke.valid = true;
            const QRect box = column & m_scratch.rect();
            if (!part.isEmpty() && !box.isEmpty()) {
                {
                    QPainter sp(&m_scratch);
                    sp.setRenderHint(QPainter::Antialiasing);
                    sp.setPen(pen);
                    sp.setBrush(Qt::NoBrush);
                    sp.setClipRect(column);
                    sp.drawPath(part);
                }
                keepTiles(kept.stroke, m_scratch, box);
                for (int y = box.top(); y <= box.bottom(); ++y)
                    std::memset(m_scratch.scanLine(y) + box.left() * 4, 0, size_t(box.width()) * 4);
            }
        }
        blendStroke(p, kept.stroke);
    }
}

void CCSPlineChartBase::keepTiles(CachedStroke& entry, const QImage& scratch, const QRect& box)
{
    // Most of a stroke's box is empty: only the rows of each column that hold the stroke are drawn.
    constexpr int kTileWidth = 32;
    int top = -1, bottom = -1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(scratch.constScanLine(y));
        if (std::any_of(line + box.left(), line + box.right() + 1, [](quint32 px) { return px != 0; })) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    if (top < 0)
        return;
    const QRect held(box.left(), top, box.width(), bottom - top + 1);
    entry.image = scratch.copy(held);
    entry.at = held.topLeft();
    const QImage& img = entry.image;
    for (int x0 = 0; x0 < img.width(); x0 += kTileWidth) {
        const int x1 = std::min(x0 + kTileWidth, img.width());
        int t = -1, b = -1;
        for (int y = 0; y < img.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(img.constScanLine(y));
            if (std::any_of(line + x0, line + x1, [](quint32 px) { return px != 0; })) {
                if (t < 0)
                    t = y;
                b = y;
            }
        }
        if (t >= 0)
            entry.tiles << QRect(x0, t, x1 - x0, b - t + 1);
    }
}

void CCSPlineChartBase::cacheStroke(CachedStroke& entry, int c, int penWidth, qreal dpr, QImage& scratch) const
{
    if (scratch.size() != m_cacheSize) {
        scratch = QImage(m_cacheSize, QImage::Format_ARGB32_Premultiplied);
        scratch.fill(Qt::transparent);
    }
    // A square cap reaches half the pen width past an end, a bevel join half the width aside, and
    // antialiasing one pixel further.
    const qreal margin = penWidth + 2;
    const QRectF bounds = m_curves[c].controlPointRect().adjusted(-margin, -margin, margin, margin);
    const QRect box = QRectF(bounds.topLeft() * dpr, bounds.bottomRight() * dpr).toAlignedRect() & scratch.rect();
    {
        QPainter sp(&scratch);
        sp.scale(dpr, dpr);
        sp.setRenderHint(QPainter::Antialiasing);
        strokeChannel(sp, c, penWidth);
    }
    entry = CachedStroke();
    entry.valid = true;
    if (box.isEmpty())
        return;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(scratch.constScanLine(y));
        int x = box.left();
        while (x <= box.right()) {
            if (!line[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x <= box.right() && line[x])
                ++x;
            entry.runs.push_back({y, start, x - start, int(entry.pixels.size())});
            entry.pixels.insert(entry.pixels.end(), line + start, line + x);
        }
    }
    for (int y = box.top(); y <= box.bottom(); ++y)
        std::memset(scratch.scanLine(y) + box.left() * 4, 0, size_t(box.width()) * 4);
}

void CCSPlineChartBase::blendStroke(QPainter& p, const CachedStroke& stroke)
{
    for (const QRect& tile : stroke.tiles)
        p.drawImage(stroke.at + tile.topLeft(), stroke.image, tile);
}

void CCSPlineChartBase::blendStroke(uchar* bits, qsizetype bytesPerLine, const CachedStroke& stroke)
{
    // Source-over of premultiplied pixels with the raster engine's rounding, so that the result is
    // the one stroking the curve here again gives.
    const auto byteMul = [](quint32 x, quint32 a) {
        quint32 t = (x & 0xff00ff) * a;
        t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
        t &= 0xff00ff;
        x = ((x >> 8) & 0xff00ff) * a;
        x = x + ((x >> 8) & 0xff00ff) + 0x800080;
        x &= 0xff00ff00;
        return x | t;
    };
    for (const StrokeRun& run : stroke.runs) {
        auto* d = reinterpret_cast<quint32*>(bits + run.y * bytesPerLine) + run.x;
        const quint32* src = stroke.pixels.data() + run.first;
        for (int i = 0; i < run.length; ++i) {
            const quint32 alpha = src[i] >> 24;
            d[i] = alpha == 255 ? src[i] : src[i] + byteMul(d[i], 255 - alpha);
        }
    }
}

void CCSPlineChartBase::drawChannel(QPainter& p, int c, int penWidth, const QRegion& exposed) const
{
    strokeChannel(p, c, penWidth, exposed);
    fillChannel(p, c);
}

void CCSPlineChartBase::strokeChannel(QPainter& p, int c, int penWidth, const QRegion& exposed) const
{
    const QColor colour = chnPaintColors[c % kChannelColorCount];
    p.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(Qt::NoBrush);
    if (!m_strokeCacheOn || !onWholePixels(p.transform())
        || !strokeByColumns(p, m_curves[c], penWidth + 2.0, exposed.isEmpty() ? QRegion(rect()) : exposed))
        p.drawPath(m_curves[c]);
}

bool CCSPlineChartBase::cutsStroke(const QPainterPath& curve) const
{
    const int n = curve.elementCount();
    if (n < 2 || width() < 2 * kStrokeColumn)
        return false;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = curve.elementAt(i);
        if ((i == 0) != e.isMoveTo() || (i > 0 && !(e.x > curve.elementAt(i - 1).x)))
            return false; // only a sweep from left to right is cut
    }
    return true;
}

QVector<std::pair<int, int>> CCSPlineChartBase::strokeColumns() const
{
    const int w = width();
    QVector<std::pair<int, int>> columns;
    for (int x0 = 0; x0 < w; x0 += kStrokeColumn) {
        const int x1 = x0 + kStrokeColumn >= w - kStrokeColumn / 2 ? w : x0 + kStrokeColumn;
        columns.push_back({x0, x1});
        if (x1 == w)
            break;
    }
    return columns;
}

void CCSPlineChartBase::columnPart(
    const QPainterPath& curve, int x0, int x1, qreal margin, int* from, int* to, QPainterPath* part) const
{
    const int n = curve.elementCount();
    const int h = height();
    const auto outside = [&](int i) {
        const double y0 = curve.elementAt(i).y;
        const double y1 = curve.elementAt(i + 1).y;
        return (y0 < -margin && y1 < -margin) || (y0 > h + margin && y1 > h + margin);
    };
    int first = 0;
    while (first + 1 < n && curve.elementAt(first + 1).x <= x0 - margin)
        ++first;
    int last = first;
    while (last + 1 < n && curve.elementAt(last).x < x1 + margin)
        ++last;
    *from = first;
    *to = last;
    part->clear();
    bool open = false;
    for (int i = first; i < last; ++i) {
        if (outside(i)) {
            open = false;
            continue;
        }
        if (!open)
            part->moveTo(curve.elementAt(i).x, curve.elementAt(i).y);
        part->lineTo(curve.elementAt(i + 1).x, curve.elementAt(i + 1).y);
        open = true;
    }
}

bool CCSPlineChartBase::strokeByColumns(
    QPainter& p, const QPainterPath& curve, qreal margin, const QRegion& exposed) const
{
    // The rasteriser's work grows much faster than the curve's length and height (a raised band or a
    // steep filter skirt takes several times as long as a flat curve), so the curve is stroked column
    // by column, each column clipped to itself and given only the part of the curve that can reach it:
    // the points from margin before the column to margin after it, without the runs that lie wholly
    // above or below the chart. Where the parts are cut, their caps and the joins left out lie
    // beyond the column or the chart, and every edge that reaches a column's pixels is the same as in
    // the whole stroke, so each pixel comes out as stroking the whole curve gives it. A column outside
    // the part being painted is left out.
    if (!cutsStroke(curve))
        return false;
    const int h = height();
    QPainterPath part;
    for (const auto& column : strokeColumns()) {
        const QRect box(column.first, 0, column.second - column.first, h);
        if (!exposed.intersects(box))
            continue;
        int from = 0, to = 0;
        columnPart(curve, column.first, column.second, margin, &from, &to, &part);
        if (!part.isEmpty()) {
            p.save();
            p.setClipRect(box, Qt::IntersectClip);
            p.drawPath(part);
            p.restore();
        }
    }
    return true;
}

void CCSPlineChartBase::fillChannel(QPainter& p, int c, const QRegion& exposed) const
{
    const int w = width();
    const int h = height();
    const QColor colour = chnPaintColors[c % kChannelColorCount];
    const QPainterPath& curve = m_curves[c];
    const int n = curve.elementCount();
    // The gradient spans the area under the curve, from its top to the chart's bottom or the curve's
    // lowest point below it; during a drag, the span it had when the drag began.
    const auto span = m_spanHeld[c] ? m_heldSpans[c] : fillSpan(curve, h);
    QLinearGradient g(QPointF(0, span.first), QPointF(0, span.second));
    QColor top = colour, bottom = colour;
    top.setAlpha(100);
    bottom.setAlpha(1);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // The fill's edge lies along the antialiased curve, so the fill itself needs no antialiasing.
    const bool aa = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Only the part of the curve above what is painted: its edges there are those of the whole
    // area, and it closes beyond the painted part, so each pixel is filled as the whole area fills it.
    const QRect across = exposed.isEmpty() ? rect() : exposed.boundingRect();
    int from = 0, to = n - 1;
    if (cutsStroke(curve)) {
        while (from + 1 < n && curve.elementAt(from + 1).x <= across.left() - 1)
            ++from;
        while (to - 1 > from && curve.elementAt(to - 1).x >= across.right() + 2)
            --to;
    }
    if (n > 0) {
        QPainterPath area;
        area.reserve(to - from + 3);
        area.moveTo(curve.elementAt(from).x, curve.elementAt(from).y);
        for (int i = from + 1; i <= to; ++i)
            area.lineTo(curve.elementAt(i).x, curve.elementAt(i).y);
        area.lineTo(to == n - 1 ? w : curve.elementAt(to).x, h);
        area.lineTo(from == 0 ? 0 : curve.elementAt(from).x, h);
        p.drawPath(area);
    }
    p.setRenderHint(QPainter::Antialiasing, aa);
}

void CCSPlineChartBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuildAll();
    // Painted whole at the new size: with the curves' own spans.
    m_spanHeld.fill(false);
    update();
}

// ---- the 8-output chart ----

CurveEditorConfig CCSPlineChart::defaultConfig()
{
    CurveEditorConfig cfg;
    cfg.channels = 8;
    cfg.bands = kOutputBands;
    cfg.bandFreqs = IsoBandFreqs;
    cfg.bridgePairs = {{0, 1}, {2, 3}, {4, 5}};
    cfg.linkWords = 8;
    cfg.crossover = true;
    return cfg;
}

CCSPlineChart::CCSPlineChart(QWidget* parent)
    : CCSPlineChartBase(defaultConfig(), "CCSPlineChart", parent)
{ }

CCSPlineChart::CCSPlineChart(const CurveEditorConfig& cfg, const char* className, QWidget* parent)
    : CCSPlineChartBase(cfg, className, parent)
{ }

// ---- the 10-band input chart ----

CurveEditorConfig CCSPlineChart_input10::inputConfig(int channelCount)
{
    CurveEditorConfig cfg;
    cfg.channels = channelCount;
    cfg.bands = kInputBands;
    cfg.bandFreqs = InputBandCentres;
    cfg.linkWords = 0;
    cfg.crossover = false;
    return cfg;
}

CCSPlineChart_input10::CCSPlineChart_input10(int channelCount, QWidget* parent)
    : CCSPlineChartBase(inputConfig(channelCount), "CCSPlineChart_input10", parent)
{ }
