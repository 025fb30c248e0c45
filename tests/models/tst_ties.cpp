// Which outputs follow an edit, for every kind of edit, checked against a model of the ties written
// here: the sets the ties join (union-find over each kind's relations), over generated ties on
// every model's sizes.

#include "ModelsTestSupport.h"
#include "models/common/TiedChannels.h"
#include "models/dove/DoveProfile.h"
#include "models/egret/EgretProfile.h"
#include "models/ibis/IbisProfile.h"
#include "models/kite/KiteProfile.h"
#include "models/osprey/OspreyProfile.h"
#include "models/puffin/PuffinProfile.h"
#include "models/ruff/RuffProfile.h"
#include "models/skua/SkuaProfile.h"
#include "models/smew/SmewProfile.h"
#include "models/smewv2/Smewv2Profile.h"
#include "models/wren/WrenProfile.h"

#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <ostream>
#include <rapidcheck.h>
#include <sstream>

namespace {

constexpr int kKinds = int(TieEdit::Delay) + 1;
const char* const kindNames[kKinds]
    = {"eq", "crossover", "level", "mute", "solo", "phase", "routing", "calculated delay", "delay"};

struct Sized
{
    const char* name;
    const ModelProfile* profile;
};

QVector<Sized> everyModel()
{
    return {{"Kite", &kiteProfile()}, {"Dove", &doveProfile()}, {"Egret", &egretProfile()}, {"Ibis", &ibisProfile()},
        {"Lark", &larkProfile()}, {"Stilt", &stiltProfile()}, {"Osprey", &ospreyProfile()},
        {"Puffin", &puffinProfile()}, {"Ruff", &ruffProfile()}, {"Skua", &skuaProfile()}, {"Smew", &smewProfile()},
        {"Smew v2", &smewv2Profile()}, {"Wren", &wrenProfile()}};
}

// The ties as the window builds them from a profile, with every word generated.
TiedChannels sizedTies(const ModelProfile& p)
{
    TiedChannels t;
    t.outputs = std::min(p.outputs, 16);
    t.bridgePairs = p.bridgeablePairs;
    t.linkWordCount = std::min(p.linkWords > 0 ? p.linkWords : p.outputs, 16);
    t.delayWordCount = p.coupledDelayWords();
    return t;
}

// A word of a few outputs, of many, or none: sparse words make chains, full ones merge sets. Bits
// past the model's outputs are drawn too; the ties must ignore them.
uint16_t word()
{
    switch (*rc::gen::inRange(0, 4)) {
    case 0:
        return 0;
    case 1:
        return uint16_t(*rc::gen::inRange(0, 0x10000));
    default: {
        uint16_t w = 0;
        const int bits = *rc::gen::inRange(1, 4);
        for (int i = 0; i < bits; ++i)
            w |= uint16_t(1u << *rc::gen::inRange(0, 16));
        return w;
    }
    }
}

void generateTies(TiedChannels& t)
{
    t.bridgeFlags = *rc::gen::inRange(0, 0x100);
    for (auto& w : t.linkWords)
        w = word();
    for (auto& w : t.delayWords)
        w = word();
    t.subWooferMask = word();
}

std::string describe(const TiedChannels& t)
{
    std::ostringstream os;
    os << "outputs " << t.outputs << ", bridgeable 0x" << std::hex << t.bridgePairs << ", bridged 0x" << t.bridgeFlags
       << ", sub-woofer 0x" << t.subWooferMask << ", links (hex)";
    for (int i = 0; i < t.linkWordCount; ++i)
        os << " " << t.linkWords[i];
    os << ", delay groups";
    for (int i = 0; i < t.delayWordCount; ++i)
        os << " " << t.delayWords[i];
    return os.str();
}

// The independent model: outputs joined by each kind's relations, as disjoint sets.
struct Sets
{
    std::vector<int> parent;
    explicit Sets(int n)
        : parent(size_t(std::max(n, 0)))
    {
        std::iota(parent.begin(), parent.end(), 0);
    }
    int root(int a)
    {
        while (parent[size_t(a)] != a)
            a = parent[size_t(a)] = parent[size_t(parent[size_t(a)])];
        return a;
    }
    void join(int a, int b) { parent[size_t(root(a))] = root(b); }
    void joinWord(uint16_t w, int n)
    {
        int first = -1;
        for (int j = 0; j < n; ++j) {
            if (!((w >> j) & 1u))
                continue;
            if (first < 0)
                first = j;
            else
                join(first, j);
        }
    }
};

Sets joined(const TiedChannels& t, TieEdit kind)
{
    const int n = std::min(t.outputs, 16);
    Sets s(n);
    // A pair ties its outputs when the model can bridge it and it is bridged.
    for (int k = 0; 2 * k + 1 < n; ++k) {
        if (((t.bridgePairs >> k) & 1u) && ((t.bridgeFlags >> k) & 1))
            s.join(2 * k, 2 * k + 1);
    }
    switch (kind) {
    case TieEdit::Eq:
    case TieEdit::Crossover:
        for (int i = 0; i < t.linkWordCount; ++i)
            s.joinWord(t.linkWords[size_t(i)], n);
        break;
    case TieEdit::Level:
    case TieEdit::Mute:
        s.joinWord(t.subWooferMask, n);
        break;
    case TieEdit::Delay:
        for (int i = 0; i < t.delayWordCount; ++i)
            s.joinWord(t.delayWords[size_t(i)], n);
        break;
    default:
        break;
    }
    return s;
}

} // namespace

class TiesTest : public QObject
{
    Q_OBJECT
private slots:
    void everyEditReachesTheSetItsTiesJoin();
    void theFollowersOfAKnownChain();
    void aDelayStepMovesAMemberAsFarAsItMay_data();
    void aDelayStepMovesAMemberAsFarAsItMay();
    void aDelayStepNeverMovesAMemberAgainstIt();
};

void TiesTest::everyEditReachesTheSetItsTiesJoin()
{
    // Many cases: each is cheap, and a chain through three kinds of tie is rare.
    if (qEnvironmentVariableIsEmpty("RC_PARAMS"))
        qputenv("RC_PARAMS", "max_success=300");
    for (const Sized& m : everyModel()) {
        const TiedChannels sized = sizedTies(*m.profile);
        const bool held = rc::check(std::string(m.name) + ": every edit reaches the set its ties join", [&] {
            TiedChannels t = sized;
            generateTies(t);
            // Every output and kind from the first case on, and one output past each end.
            for (int k = 0; k < kKinds; ++k) {
                const auto kind = TieEdit(k);
                Sets s = joined(t, kind);
                for (int ch = -1; ch <= t.outputs; ++ch) {
                    const QVector<int> got = t.followers(kind, ch);
                    QVector<int> want;
                    if (t.valid(ch)) {
                        for (int j = 0; j < t.outputs; ++j) {
                            if (j != ch && s.root(j) == s.root(ch))
                                want << j;
                        }
                    }
                    QVector<int> sorted = got;
                    std::sort(sorted.begin(), sorted.end());
                    if (sorted != want || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
                        std::ostringstream os;
                        os << describe(t) << ": " << kindNames[k] << " of output " << ch << " reaches";
                        for (int c : got)
                            os << " " << c;
                        os << "; the ties join";
                        for (int c : want)
                            os << " " << c;
                        RC_FAIL(os.str());
                    }
                    // A bridged half's partner comes first: it takes the edit as the same speaker.
                    const int p = t.bridgePartner(ch);
                    RC_ASSERT(p < 0 || got.value(0) == p);
                }
            }
        });
        QVERIFY2(held, m.name);
    }
}

void TiesTest::theFollowersOfAKnownChain()
{
    // Dove's sizes: CH3/CH4 bridged, CH4 and CH6 in the sub-woofer group, CH1 linked to CH4,
    // CH6 and CH8 in one delay group.
    TiedChannels t = sizedTies(doveProfile());
    t.bridgeFlags = 1 << 1;
    t.subWooferMask = (1 << 3) | (1 << 5);
    t.linkWords[0] = (1 << 0) | (1 << 3);
    t.delayWords[0] = (1 << 5) | (1 << 7);
    if (!((t.bridgePairs >> 1) & 1u))
        QSKIP("Dove cannot bridge CH3/CH4");
    QCOMPARE(t.followers(TieEdit::Level, 2), (QVector<int> {3, 5})); // through the bridged half
    QCOMPARE(t.followers(TieEdit::Mute, 5), (QVector<int> {3, 2}));
    QCOMPARE(t.followers(TieEdit::Eq, 0), (QVector<int> {3, 2}));
    QCOMPARE(t.followers(TieEdit::Crossover, 2), (QVector<int> {3, 0}));
    QCOMPARE(t.followers(TieEdit::Solo, 3), QVector<int> {2});
    QCOMPARE(t.followers(TieEdit::Phase, 5), QVector<int> {});
    QCOMPARE(t.followers(TieEdit::Delay, 7), QVector<int> {5});
    QCOMPARE(t.followers(TieEdit::Delay, 2), QVector<int> {3});
    QCOMPARE(t.followers(TieEdit::Level, 16), QVector<int> {});
}

void TiesTest::aDelayStepMovesAMemberAsFarAsItMay_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("moved");
    QTest::newRow("within the range") << 100 << 30 << 250 << 130;
    QTest::newRow("stops at the limit") << 240 << 50 << 250 << 250;
    QTest::newRow("stops at 0") << 10 << -50 << 250 << 0;
    QTest::newRow("at the limit, a step up") << 250 << 1 << 250 << 250;
    // Egret: the calculator set 424, an output of the group steps up.
    QTest::newRow("past the limit, a step up") << 424 << 1 << 250 << 424;
    QTest::newRow("past the limit, a step down") << 384 << -10 << 250 << 374;
    QTest::newRow("past the limit, a step down across it") << 260 << -40 << 250 << 220;
    QTest::newRow("no step") << 384 << 0 << 250 << 384;
    QTest::newRow("no shift allowed") << 0 << 5 << 0 << 0;
}

void TiesTest::aDelayStepMovesAMemberAsFarAsItMay()
{
    QFETCH(int, delay);
    QFETCH(int, step);
    QFETCH(int, limit);
    QFETCH(int, moved);
    QCOMPARE(TiedChannels::shiftedDelay(delay, step, limit), moved);
}

void TiesTest::aDelayStepNeverMovesAMemberAgainstIt()
{
    if (qEnvironmentVariableIsEmpty("RC_PARAMS"))
        qputenv("RC_PARAMS", "max_success=2000");
    const auto whole = [](int from, int to) { return rc::gen::resize(100, rc::gen::inRange(from, to)); };
    const bool held = rc::check("a step moves a member its way, by at most the step, within the range", [&] {
        const int limit = *whole(0, 1001);
        const int delay = *whole(0, 0x8000);
        const int step = *whole(-1000, 1001);
        const int moved = TiedChannels::shiftedDelay(delay, step, limit);
        // Up to the limit (or not at all when past it), down to 0.
        const int want = step > 0 ? std::max(delay, std::min(delay + step, limit)) : std::max(delay + step, 0);
        RC_ASSERT(moved == want);
        RC_ASSERT((moved - delay) * step >= 0);
        RC_ASSERT(std::abs(moved - delay) <= std::abs(step));
    });
    QVERIFY(held);
}

MODELS_TEST(TiesTest);

#include "tst_ties.moc"
