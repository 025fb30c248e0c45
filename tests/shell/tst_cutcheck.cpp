// The text check itself: widgets made to be cut in each way it claims to find fail it, and the same
// widgets made whole pass it.
#include "CutTexts.h"
#include "ShellTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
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

// A window of its own for the widgets of one case: a plain one, or a dialog.
std::unique_ptr<QWidget> window(bool dialog = false)
{
    auto w = dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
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

// The preset manager's buttons: left-aligned, 2 px of padding before a text that starts with a space.
QPushButton* presetManagerButton(QWidget* parent, const QString& text)
{
    return button(parent, text, {10, 10, 230, 30},
        QStringLiteral("QPushButton{color:white;font-size:11px;font-family:'Microsoft YaHei';text-align:left;"
                       "height:30px;padding-left:2px;border-radius:5px;background-color:rgba(255,255,255,10%);"
                       "border:none;}"));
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

// A label with a box gap pixels after the end of its text.
void boxAfter(QWidget* parent, int gap)
{
    QLabel* l = label(parent, QStringLiteral("Gain:"), {10, 10, 80, 20}, false);
    l->ensurePolished();
    (new QLineEdit(parent))->setGeometry(l->x() + CutTexts::inkOf(l).right() + 1 + gap, 10, 60, 20);
}

struct Case
{
    const char* name;
    // Puts the case's widgets into a window.
    std::function<void(QWidget*)> place;
    // A pattern the fault matches; null for a widget that is whole.
    const char* fault;
    bool dialog = false;
};

// The end of a fault that says only that a text is wider than its room.
const char* const kWider = " px in \\d+ px$";

const QString kPreset = QStringLiteral("Preset vom Gerät laden");
const QString kElided = QStringLiteral("Preset vom Ger\u2026");

QLabel* presetCaption(QWidget* parent, const QString& text, const QString& tip)
{
    QLabel* l = label(parent, text, {10, 10, 200, 20}, false);
    l->setObjectName(QLatin1String(CutTexts::kPresetCaption));
    l->setToolTip(tip);
    return l;
}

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
        {"label narrower than its text",
            [](QWidget* w) {
                label(w, kPreset, {10, 10, 60, 20}, false);
            },
            kWider},
        {"label as wide as its text",
            [](QWidget* w) {
                label(w, kPreset, {10, 10, 200, 20}, false);
            },
            nullptr},
        {"button narrower than its text",
            [](QWidget* w) {
                button(w, kPreset, {10, 10, 60, 30});
            },
            kWider},
        {"combo box with an entry wider than its field",
            [](QWidget* w) {
                auto* combo = new QComboBox(w);
                combo->addItems({QStringLiteral("Gain"), kPreset});
                combo->setGeometry(10, 10, 80, 24);
            },
            kWider},
        {"combo box with every entry within its field",
            [](QWidget* w) {
                auto* combo = new QComboBox(w);
                combo->addItems({QStringLiteral("Gain"), kPreset});
                combo->setGeometry(10, 10, 260, 24);
            },
            nullptr},
        {"elided label",
            [](QWidget* w) {
                label(w, kElided, {10, 10, 200, 20}, false);
            },
            "elided"},
        {"elided button",
            [](QWidget* w) {
                button(w, kElided, {10, 10, 200, 30});
            },
            "elided"},
        {"elided label with its whole text in the tool tip",
            [](QWidget* w) {
                label(w, kElided, {10, 10, 200, 20}, false)->setToolTip(kPreset);
            },
            "elided \\(whole"},
        {"preset caption elided with its whole text in the tool tip",
            [](QWidget* w) { presetCaption(w, kElided, kPreset); }, nullptr},
        {"preset caption elided without a tool tip", [](QWidget* w) { presetCaption(w, kElided, QString()); },
            "elided"},
        {"label touching a box beside it", [](QWidget* w) { boxAfter(w, 0); }, "0 px from QLineEdit"},
        {"label a pixel clear of a box beside it", [](QWidget* w) { boxAfter(w, 1); }, nullptr},
        {"label past the edge of a frame",
            [](QWidget* w) {
                label(frame(w), QStringLiteral("Loudness"), {60, 10, 80, 20}, false);
            },
            "clipped by QWidget"},
        {"label inside a frame",
            [](QWidget* w) {
                label(frame(w), QStringLiteral("Loudness"), {5, 10, 80, 20}, false);
            },
            nullptr},
        {"wrapped label lower than its lines",
            [](QWidget* w) {
                label(w, QStringLiteral("Ein ganz kurzer Satz"), {10, 10, 60, 20}, true);
            },
            "high$"},
        {"button past the edge of its dialog",
            [](QWidget* w) {
                button(w, QStringLiteral("Load"), {350, 10, 80, 30});
            },
            "past the edge of QDialog", true},
        {"button inside its dialog",
            [](QWidget* w) {
                button(w, QStringLiteral("Load"), {310, 10, 80, 30});
            },
            nullptr, true},
        {"preset manager's button, its text after a space",
            [](QWidget* w) { presetManagerButton(w, QLatin1Char(' ') + kPreset); }, nullptr},
        {"preset manager's button, its text without the space", [](QWidget* w) { presetManagerButton(w, kPreset); },
            "margin"},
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
        const std::unique_ptr<QWidget> w = window(c.dialog);
        c.place(w.get());
        const QStringList faults = CutTexts::in(w.get());
        if (!c.fault) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            return;
        }
        QVERIFY2(
            faults.size() == 1, qPrintable(QStringLiteral("%1 faults: %2").arg(faults.size()).arg(faults.join('\n'))));
        QVERIFY2(faults.front().contains(QRegularExpression(QLatin1String(c.fault))), qPrintable(faults.front()));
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
        // Glyphs are placed at fractions of a pixel, so a word may never centre into a 2 and 3 px
        // split at any width: a few words make sure the sweep meets one.
        for (const char* word : {"Gain", "Mute", "Phase", "Delay", "Bypass", "Link"})
            for (int width = 12; width <= 60; ++width) {
                b->setText(QString::fromLatin1(word));
                b->resize(width, 24);
                const QPair<int, int> ink = inkColumns(b);
                QVERIFY(ink.second >= 0);
                const int left = ink.first, right = width - 1 - ink.second;
                const bool whole = std::min(left, right) >= CutTexts::kMargin;
                const QStringList faults = CutTexts::ofButton(b, w.get());
                // Glyph edges fall at fractions of a pixel, where the grab on white and the measure on
                // a clear image can part by one faint column: the check may then be a pixel stricter
                // at the margin itself, never laxer.
                const bool atTheEdge = whole && !faults.isEmpty() && std::min(left, right) == CutTexts::kMargin;
                QVERIFY2(faults.isEmpty() == whole || atTheEdge,
                    qPrintable(QStringLiteral("%1, %2 px wide, %3 and %4 px blank: %5")
                                   .arg(b->text())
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

    // A text set to the left of its button passes exactly when its drawn text keeps 4 clear pixels
    // from that edge.
    void sideMarginIsFourPixels()
    {
        const CutTexts::ProgramFont font;
        const auto w = window();
        int passed = 0, failed = 0;
        for (int padding = 0; padding <= 8; ++padding) {
            QPushButton* b = button(w.get(), QStringLiteral("Preset"), {10, 10, 120, 24},
                QStringLiteral(
                    "QPushButton{text-align:left;border:none;padding-left:%1px;background:white;color:black;}")
                    .arg(padding));
            b->ensurePolished();
            const QPair<int, int> ink = inkColumns(b);
            QVERIFY(ink.second >= 0);
            const bool whole = ink.first >= CutTexts::kSideMargin;
            const QStringList faults = CutTexts::ofButton(b, w.get());
            QVERIFY2(faults.isEmpty() == whole,
                qPrintable(QStringLiteral("padding %1, %2 px blank: %3")
                               .arg(padding)
                               .arg(ink.first)
                               .arg(faults.isEmpty() ? QStringLiteral("passed") : faults.front())));
            (whole ? passed : failed)++;
            delete b;
        }
        QVERIFY(passed > 0);
        QVERIFY(failed > 0);
    }
};

SHELL_TEST(TestCutCheck)
#include "tst_cutcheck.moc"
