#include "ShellTestSupport.h"
#include "shell/CCUiFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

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
};
SHELL_TEST(TestUiFont)

#include "tst_fonts.moc"
