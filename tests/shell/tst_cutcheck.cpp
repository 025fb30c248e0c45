// The text check itself: widgets made to be cut in each way it claims to find fail it, and the same
// widgets made whole pass it.
#include "CutTexts.h"
#include "ShellTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

QFont smallFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(11);
    return font;
}

// A window of its own for the widgets of one case.
std::unique_ptr<QWidget> window()
{
    auto w = std::make_unique<QWidget>();
    w->resize(400, 200);
    w->setFont(smallFont());
    return w;
}

QPushButton* button(QWidget* parent, const QString& text, const QRect& place, const QString& style = {})
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(place);
    b->setStyleSheet(style);
    return b;
}

// The preset manager's kind of button: no frame, its text set to one side.
QString aligned(const char* side, int padding = 0)
{
    return QStringLiteral("QPushButton{text-align:%1;border:none;padding-%1:%2px;background:#333;color:white;}")
        .arg(QLatin1String(side))
        .arg(padding);
}

QCheckBox* checkBox(QWidget* parent, const QString& text, const QRect& place)
{
    auto* c = new QCheckBox(text, parent);
    c->setGeometry(place);
    return c;
}

// The title bar's kind of switch: its mark right of its text, with room kept beside the mark.
QCheckBox* switchBox(QWidget* parent, const QRect& place)
{
    QCheckBox* c = checkBox(parent, QStringLiteral("Mix"), place);
    c->setLayoutDirection(Qt::RightToLeft);
    c->setStyleSheet(QStringLiteral("QCheckBox::indicator{width:28px;height:16px;margin-right:8px;"
                                    "image:url(:/icons/switch_unchecked.png);}"));
    return c;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& place, bool wrap)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setWordWrap(wrap);
    return l;
}

// A plain frame at the left of the window, 100 px wide, that clips what it holds.
QWidget* frame(QWidget* parent, int width = 100)
{
    auto* f = new QWidget(parent);
    f->setGeometry(10, 10, width, 40);
    return f;
}

struct Case
{
    const char* name;
    // Puts the case's widgets into a window.
    std::function<void(QWidget*)> place;
    // A word the fault names; null for a widget that is whole.
    const char* fault;
};

const QString kPreset = QStringLiteral("Preset vom Gerät laden");

QVector<Case> cases()
{
    return {
        {"left-aligned button, text at its left edge",
            [](QWidget* w) {
                button(w, kPreset, {10, 10, 230, 30}, aligned("left"));
            },
            "margin"},
        {"left-aligned button, text clear of its left edge",
            [](QWidget* w) {
                button(w, kPreset, {10, 10, 230, 30}, aligned("left", 6));
            },
            nullptr},
        {"right-aligned button, text at its right edge",
            [](QWidget* w) {
                button(w, kPreset, {10, 10, 230, 30}, aligned("right"));
            },
            "margin"},
        {"right-aligned button, text clear of its right edge",
            [](QWidget* w) {
                button(w, kPreset, {10, 10, 230, 30}, aligned("right", 6));
            },
            nullptr},
        {"wrapped label, a word wider than a line",
            [](QWidget* w) {
                label(w, QStringLiteral("Donaudampfschifffahrt"), {10, 10, 60, 80}, true);
            },
            "word wider"},
        {"wrapped label, every word within a line",
            [](QWidget* w) {
                label(w, QStringLiteral("Ein ganz kurzer Satz"), {10, 10, 60, 80}, true);
            },
            nullptr},
        {"one-line label lower than its text",
            [](QWidget* w) {
                label(w, QStringLiteral("Gain"), {10, 10, 80, 6}, false);
            },
            "high"},
        {"one-line label as high as its text",
            [](QWidget* w) {
                label(w, QStringLiteral("Gain"), {10, 10, 80, 20}, false);
            },
            nullptr},
        {"button past the edge of a frame",
            [](QWidget* w) {
                button(frame(w), QStringLiteral("Load"), {40, 5, 80, 30});
            },
            "clipped by QWidget"},
        {"button inside a frame",
            [](QWidget* w) {
                button(frame(w), QStringLiteral("Load"), {10, 5, 80, 30});
            },
            nullptr},
        {"button inside its frame, past the edge of the frame's frame",
            [](QWidget* w) {
                button(frame(frame(w), 200), QStringLiteral("Load"), {40, 5, 80, 30});
            },
            "clipped by QWidget"},
        {"check box past the edge of a frame",
            [](QWidget* w) {
                checkBox(frame(w), QStringLiteral("Loudness"), {60, 5, 120, 30});
            },
            "clipped by QWidget"},
        {"check box inside a frame, its empty part past the edge",
            [](QWidget* w) {
                checkBox(frame(w), QStringLiteral("Loudness"), {5, 5, 200, 30});
            },
            nullptr},
        {"switch with its mark past the edge of a frame",
            [](QWidget* w) {
                switchBox(frame(w), {5, 5, 120, 30});
            },
            "clipped by QWidget"},
        {"switch inside a frame, the margin beside its mark past the edge",
            [](QWidget* w) {
                switchBox(frame(w), {5, 5, 100, 30});
            },
            nullptr},
        {"button scrolled half out of view",
            [](QWidget* w) {
                auto* area = new QScrollArea(w);
                area->setGeometry(10, 10, 100, 60);
                auto* content = new QWidget;
                content->resize(300, 40);
                button(content, QStringLiteral("Load"), {60, 5, 80, 30});
                area->setWidget(content);
            },
            nullptr},
    };
}

// The columns of a white-backed button's face that hold its black text.
QPair<int, int> inkColumns(QPushButton* b)
{
    const QImage face = b->grab().toImage();
    int left = face.width(), right = -1;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            // At least a quarter covered by the text.
            if (qGray(face.pixel(x, y)) <= 192) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

} // namespace

class TestCutCheck : public QObject
{
    Q_OBJECT
private slots:
    void findsWhatIsCut_data()
    {
        QTest::addColumn<int>("row");
        const QVector<Case> all = cases();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name) << i;
    }

    void findsWhatIsCut()
    {
        QFETCH(int, row);
        const CutTexts::ProgramFont font;
        const Case c = cases().at(row);
        const std::unique_ptr<QWidget> w = window();
        c.place(w.get());
        const QStringList faults = CutTexts::in(w.get());
        if (!c.fault) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            return;
        }
        QVERIFY2(
            faults.size() == 1, qPrintable(QStringLiteral("%1 faults: %2").arg(faults.size()).arg(faults.join('\n'))));
        QVERIFY2(faults.front().contains(QLatin1String(c.fault)), qPrintable(faults.front()));
    }

    // A centred button passes exactly when its drawn text keeps 3 clear pixels from each edge: one
    // pixel's width less on either side fails, as an odd blank of 5 does (2 px on one side).
    void marginIsThreePixelsEachSide()
    {
        const CutTexts::ProgramFont font;
        const auto w = window();
        QPushButton* b = button(w.get(), QStringLiteral("Gain"), {10, 10, 60, 24},
            QStringLiteral("QPushButton{border:none;background:white;color:black;}"));
        b->ensurePolished();
        int passed = 0, failed = 0, twoAndThree = 0;
        for (int width = 12; width <= 60; ++width) {
            b->resize(width, 24);
            const QPair<int, int> ink = inkColumns(b);
            QVERIFY(ink.second >= 0);
            const int left = ink.first, right = width - 1 - ink.second;
            const bool whole = std::min(left, right) >= CutTexts::kMargin;
            const QStringList faults = CutTexts::ofButton(b, w.get());
            QVERIFY2(faults.isEmpty() == whole,
                qPrintable(QStringLiteral("%1 px wide, %2 and %3 px blank: %4")
                               .arg(width)
                               .arg(left)
                               .arg(right)
                               .arg(faults.isEmpty() ? QStringLiteral("passed") : faults.front())));
            (whole ? passed : failed)++;
            if (std::min(left, right) == 2 && std::max(left, right) == 3)
                ++twoAndThree;
        }
        QVERIFY(passed > 0);
        QVERIFY(failed > 0);
        QVERIFY(twoAndThree > 0);
    }
};

SHELL_TEST(TestCutCheck)
#include "tst_cutcheck.moc"
