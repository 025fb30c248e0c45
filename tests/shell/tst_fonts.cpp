#include "ShellTestSupport.h"
#include "shell/CCUiFont.h"
#include "tests/support/WordSpacing.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>

class TestUiFont : public QObject
{
    Q_OBJECT
private slots:
    // Made with the application object, before any widget asked for a font.
    void substitutesInstalled()
    {
        // Qt keeps family names in lower case.
        QStringList expected;
        for (const QString& f : uiFontSubstitutes())
            expected << f.toLower();
        QCOMPARE(QFont::substitutes(QStringLiteral("Microsoft YaHei")), expected);
        // A second call adds nothing.
        installUiFontSubstitutes();
        QCOMPARE(QFont::substitutes(QStringLiteral("Microsoft YaHei")), expected);
    }

    void scriptsShareOneLine_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("11 px") << 11 << false;
        QTest::newRow("14 px bold") << 14 << true;
        QTest::newRow("15 px") << 15 << false;
    }

    // Where the system has no "Microsoft YaHei" but one of the substitutes, Latin and Chinese text
    // come out of one font: same line height, same baseline.
    void scriptsShareOneLine()
    {
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        const QStringList families = QFontDatabase().families();
        if (families.contains(QStringLiteral("Microsoft YaHei")))
            QSKIP("the font itself is installed");
        QString substitute;
        for (const QString& f : uiFontSubstitutes()) {
            if (families.contains(f)) {
                substitute = f;
                break;
            }
        }
        if (substitute.isEmpty())
            QSKIP("no substitute font installed");
        QFont font(QStringLiteral("Microsoft YaHei"));
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        QCOMPARE(QFontInfo(font).family(), substitute);
        const QFontMetrics metrics(font);
        const QRect box(0, 0, 400, 100);
        const int latin = metrics.boundingRect(box, 0, QStringLiteral("SCENE 1")).height();
        QCOMPARE(metrics.boundingRect(box, 0, QStringLiteral("前左高")).height(), latin);
        QCOMPARE(metrics.boundingRect(box, 0, QStringLiteral("前左 Tw")).height(), latin);
        QCOMPARE(latin, metrics.height());
    }

    void smallTextKeepsItsWordSpacing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        const char* const texts[] = {"Charger un preset de l'appareil", "Déverrouiller et supprimer",
            "Hi Level:", "Lo Level:", "Unlock and remove the password"};
        for (const char* t : texts) {
            for (int px : {9, 10, 11, 12, 13, 14, 15, 16}) {
                QTest::addRow("%s, %d px", t, px) << QString::fromUtf8(t) << px << false;
                QTest::addRow("%s, %d px bold", t, px) << QString::fromUtf8(t) << px << true;
            }
        }
    }

    // In the program's font at the panels' small sizes a space between words is never narrower than
    // a gap between the letters of a word: glyphs stand where the font's advances put them.
    void smallTextKeepsItsWordSpacing()
    {
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFont font = programFont(QFont());
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        const QFontMetrics fm(font);
        QImage blank(fm.horizontalAdvance(text) + 8, fm.height() + 4, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        QImage drawn = blank;
        {
            QPainter p(&drawn);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QPointF(4, 2 + fm.ascent()), text);
        }
        const QString fault = WordSpacing::fault(WordSpacing::difference(drawn, blank), text, font);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};
SHELL_TEST(TestUiFont)

#include "tst_fonts.moc"
