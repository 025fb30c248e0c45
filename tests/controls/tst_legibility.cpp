/*
 * Checks that names, values and button texts stay readable in the little room the controls give
 * them. Some tests paint a widget into an image and measure the pixels that differ from the
 * background; others compare text widths, in the widget's own font, with the space available. The
 * language tests install a translator before building the widget and destroy the widget before
 * removing it. Where a text may be shortened, its tool tip has to carry the full wording.
 */
#include "controls/CCChnBtn.h"
#include "controls/CCListItemWidget.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "controls/DelayCalculator.h"
#include "device/DeviceTables.h"
#include "tests/support/TestRegistry.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

namespace {
// The rows and columns of an image area whose pixels differ from the background colour.
struct Ink
{
    int pixels = 0;
    // Both rows stay -1 while no pixel is found, which makes centreY() -1 too, so check the pixel
    // count before using the position.
    int top = -1;
    int bottom = -1;
    double centreY() const { return (top + bottom) / 2.0; }
};

// Rows are scanned from the top, so the first hit sets top and the last one leaves bottom. The
// match is exact, so smoothed glyph edges count as ink; the mask drops the alpha byte. The area
// must lie inside the image.
Ink inkOf(const QImage& image, const QRect& area, QRgb background)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (background & 0xFFFFFF))
                continue;
            ++ink.pixels;
            if (ink.top < 0)
                ink.top = y;
            ink.bottom = y;
        }
    }
    return ink;
}

QImage render(QWidget* w)
{
    // The widget may never have been shown, so its style and font are applied before the picture
    // is taken.
    w->ensurePolished();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

class TestLegibility : public QObject
{
    Q_OBJECT
private slots:
    void channelNameDrawnWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("latin") << QStringLiteral("CH1");
        QTest::newRow("latin with descender") << QStringLiteral("Sub Rg");
        QTest::newRow("chinese") << QStringLiteral("前左高");
        QTest::newRow("chinese two") << QStringLiteral("后右");
        QTest::newRow("mixed") << QStringLiteral("超低L");
    }

    // The strips give the button 28 px: a name must come out as it does in a roomy button, centred.
    void channelNameDrawnWhole()
    {
        QFETCH(QString, name);
        const QRgb tab = qRgb(0x1A, 0x18, 0x18);
        Ink inks[2];
        const int heights[2] = {28, 60};
        for (int i = 0; i < 2; ++i) {
            CCChnBtn button;
            button.setFixedSize(80, heights[i]);
            button.setName(name);
            // Left and right of the rounded corners, below the corner arcs.
            inks[i] = inkOf(render(&button), QRect(10, 0, 60, heights[i]), tab);
        }
        // Two blank buttons would also have equal counts, so some ink is required first.
        QVERIFY(inks[0].pixels > 20);
        QCOMPARE(inks[0].pixels, inks[1].pixels);
        // Rows 0, 1, 26 and 27 must stay empty, which shows that the name keeps clear of both
        // edges.
        QVERIFY2(inks[0].top >= 2 && inks[0].bottom <= 25, qPrintable(QString::number(inks[0].top)));
        QVERIFY2(qAbs(inks[0].centreY() - 14) <= 3, qPrintable(QString::number(inks[0].centreY())));
    }

    void mixValueShownWhole_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("0") << 0;
        QTest::newRow("-9") << 9;
        QTest::newRow("-10") << 10;
        QTest::newRow("-48") << 48;
        QTest::newRow("-60") << 60;
    }

    // The value field is 18 px wide: every level from 0 to -60 shows without scrolling its minus away.
    void mixValueShownWhole()
    {
        QFETCH(int, level);
        CCMixInputVolSlider cell;
        cell.setVolLevel(level);
        cell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cell));
        auto* edit = cell.findChild<QLineEdit*>();
        QVERIFY(edit);
        QCOMPARE(edit->text(), QString::number(-level));
        // A line edit scrolls to keep its cursor in view, so the cursor is placed at both ends and
        // its position read each time to find where the text starts and stops.
        edit->setCursorPosition(0);
        const int first = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        edit->setCursorPosition(edit->text().size());
        const int last = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        QVERIFY2(first >= 0 && last <= edit->width(),
            qPrintable(QStringLiteral("%1..%2 of %3").arg(first).arg(last).arg(edit->width())));
        // Both ends in view at once: the text did not scroll between the two cursor places.
        QVERIFY(last - first <= edit->width());
    }

    void calculatorTextsFit_data()
    {
        QTest::addColumn<QString>("lang");
        for (const char* lang : {"cn", "en", "de", "fr", "it", "sp", "kr"})
            QTest::newRow(lang) << QString::fromLatin1(lang);
    }

    // The calculator places its texts at fixed points: the title ends before the centimetre button,
    // a channel name before its entry, button texts inside their buttons, in every language. What
    // cannot fit even in a smaller font is elided and shown whole in the tool tip.
    void calculatorTextsFit()
    {
        QFETCH(QString, lang);
        // Installed before the calculator exists, so its texts are created in the tested language.
        // A failed load stops the test here instead of letting it pass on the source texts.
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(&translator);
        const QStringList names {QStringLiteral("FL Tw"), QStringLiteral("FL Mid"), QStringLiteral("前左高"),
            QStringLiteral("Front Left"), QStringLiteral("超低")};
        {
            // The inner block destroys the calculator before the translator is removed, because Qt
            // sends a language change to the top-level widgets that still exist at that moment.
            DelayCalculator calc(names.size());
            calc.setChannelNames(names);
            calc.resize(900, 160);
            calc.show();
            QVERIFY(QTest::qWaitForWindowExposed(&calc));
            // Measures with the widget's current font, so a text that was given a smaller font is
            // judged at that size.
            const auto widthOf
                = [](QWidget* w, const QString& text) { return w->fontMetrics().horizontalAdvance(text); };
            // Takes the first label found as the title, so adding another label ahead of it in the
            // calculator would make this check measure the wrong one.
            auto* title = calc.findChildren<QLabel*>().value(0);
            QVERIFY(title);
            QVERIFY(title->geometry().left() + widthOf(title, title->text()) < 75);
            // pixelSize() is -1 for a font set in points, so this also requires a size given in
            // pixels.
            QVERIFY(title->fontMetrics().height() > 0 && title->font().pixelSize() >= 10);
            for (int ch = 0; ch < names.size(); ++ch) {
                QLabel* label = calc.channelLabel(ch);
                // A name starts at x 146 and must end by 181, which leaves it 35 px.
                QVERIFY2(146 + widthOf(label, label->text()) <= 181,
                    qPrintable(label->text() + QLatin1Char(' ') + QString::number(widthOf(label, label->text()))));
                QVERIFY(label->font().pixelSize() >= 10);
                if (label->text() != names[ch])
                    QCOMPARE(label->toolTip(), names[ch]);
            }
            for (QPushButton* b : calc.findChildren<QPushButton*>()) {
                QVERIFY2(widthOf(b, b->text()) <= b->width() - 6, qPrintable(b->text()));
                // A tool tip is allowed only on a button whose text was cut and ends in an
                // ellipsis.
                QVERIFY(b->toolTip().isEmpty() || b->text().endsWith(QChar(0x2026)));
            }
        }
        QCoreApplication::removeTranslator(&translator);
    }

    void miscPanelButtonsFit_data() { calculatorTextsFit_data(); }

    // The side panel's middle row holds two buttons of half its width.
    void miscPanelButtonsFit()
    {
        QFETCH(QString, lang);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(&translator);
        {
            CCSceneAndMiscPanel panel;
            panel.resize(180, 150);
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            const QList<QPushButton*> buttons = panel.findChildren<QPushButton*>();
            // Fixes the number of buttons, so the loop below cannot pass by finding none; a new
            // button in the panel needs this count changed.
            QCOMPARE(buttons.size(), 4);
            for (QPushButton* b : buttons) {
                QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width() - 6, qPrintable(b->text()));
                QVERIFY(b->font().pixelSize() >= 10);
                // The panel keeps the uncut text in this property. The tool tip must repeat it
                // when the shown text is shorter and stay empty when the text fits.
                const QString full = b->property("fullText").toString();
                QCOMPARE(b->toolTip(), b->text() == full ? QString() : full);
            }
            // This button has to show its whole translation, so unlike the others it may not be
            // shortened in any language.
            QCOMPARE(panel.timeButton()->text(), QCoreApplication::translate("CCSceneAndMiscPanel", "时间"));
        }
        QCoreApplication::removeTranslator(&translator);
    }

    // Chinese and Latin preset names in the dialogs' rows sit at one height.
    void presetNamesShareBaseline()
    {
        const QRgb black = qRgb(0, 0, 0);
        const QStringList names {QStringLiteral("SCENE"), QStringLiteral("场景三")};
        double centres[2];
        for (int i = 0; i < 2; ++i) {
            QWidget host;
            host.setStyleSheet(
                QStringLiteral("QWidget{background:#000000;}QLabel{color:#ffffff;font:14px \"Microsoft YaHei\";}"));
            auto* row = new CCListItemWidget(&host);
            row->setGeometry(0, 0, 417, 40);
            // Hiding the lock box and icon keeps their pixels out of the measured strip, so only
            // the name counts.
            row->setLockBoxVisible(false);
            row->setLockIconVisible(false);
            row->setName(names[i]);
            host.resize(417, 40);
            const Ink ink = inkOf(render(&host), QRect(30, 0, 300, 40), black);
            QVERIFY(ink.pixels > 20);
            centres[i] = ink.centreY();
        }
        QVERIFY2(qAbs(centres[0] - centres[1]) <= 1.5,
            qPrintable(QStringLiteral("%1 / %2").arg(centres[0]).arg(centres[1])));
    }
};
DSP_TEST(TestLegibility);

#include "tst_legibility.moc"
