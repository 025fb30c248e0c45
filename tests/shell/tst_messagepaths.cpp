// A path in a message box ends a line only where the line is full: one that fits stands whole on a
// line, a longer one ends its lines after a separator.
#include "ShellTestSupport.h"

#include "shell/CCMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

namespace {

// The label's lines as it lays them out, without the invisible break marks.
QStringList linesOf(const QLabel* label)
{
    QTextLayout layout(label->text(), label->font());
    QTextOption option(label->alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << label->text()
                     .mid(line.textStart(), line.textLength())
                     .remove(QChar(0x2060))
                     .remove(QChar(0x200B))
                     .trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

class TestMessagePaths : public QObject
{
    Q_OBJECT
private slots:
    void pathBreaksOnlyWhereALineEnds_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("after");
        QTest::newRow("settings file") << QStringLiteral("设置无法保存到 ")
                                       << QStringLiteral("/tmp/dsp-home/config/Veltro-Nuvo/dsp-tuner.conf")
                                       << QStringLiteral("（程序没有写入它的权限）。本次的更改在程序关闭后将丢失。");
        QTest::newRow("temporary folder, English")
            << QStringLiteral("The lock file cannot be made in the temporary folder ")
            << QStringLiteral("/tmp/no-such-folder") << QStringLiteral(": the folder does not exist.");
        QTest::newRow("Windows path") << QStringLiteral("Settings cannot be saved to ")
                                      << QStringLiteral("C:\\Users\\installer\\AppData\\Roaming\\dsp-tuner.ini")
                                      << QStringLiteral(" (no permission).");
        QTest::newRow("longer than a line")
            << QStringLiteral("设置无法保存到 ")
            << QStringLiteral("/home/installer/a-very-long-folder-name/another-long-folder-name/Veltro-Nuvo/"
                              "settings-of-the-tuner/dsp-tuner.conf")
            << QStringLiteral("（程序没有写入它的权限）。");
    }
    void pathBreaksOnlyWhereALineEnds()
    {
        QFETCH(QString, before);
        QFETCH(QString, path);
        QFETCH(QString, after);
        CCMessageBox box;
        box.setMessage(QStringLiteral("提示"), before + path + after, 0x400, CCMessageBox::WarningIcon);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.message(), before + path + after);
        const QLabel* label = box.textLabel();
        const QStringList lines = linesOf(label);
        QString joined = lines.join(QString());
        QVERIFY2(joined.remove(QLatin1Char(' ')) == QString(before + path + after).remove(QLatin1Char(' ')),
            qPrintable(lines.join(QLatin1Char('|'))));
        const int room = label->contentsRect().width();
        const QFontMetrics fm(label->font());
        if (fm.horizontalAdvance(path) <= room) {
            bool whole = false;
            for (const QString& line : lines)
                whole = whole || line.contains(path);
            QVERIFY2(whole, qPrintable(lines.join(QLatin1Char('|'))));
            return;
        }
        // Each line that ends inside the path ends after a separator, and is full: the path's next piece
        // would not have fitted.
        QString rest = path;
        for (int i = 0; i + 1 < lines.size(); ++i) {
            const QString& line = lines[i];
            const int inPath = line.indexOf(rest.left(std::min<int>(rest.size(), 8)));
            if (inPath < 0)
                continue;
            const QString piece = line.mid(inPath);
            if (!rest.startsWith(piece) || piece == rest)
                continue;
            QVERIFY2(piece.endsWith(QLatin1Char('/')), qPrintable(lines.join(QLatin1Char('|'))));
            rest = rest.mid(piece.size());
            const int next = rest.indexOf(QLatin1Char('/'));
            const QString more = line + rest.left(next < 0 ? rest.size() : next + 1);
            QVERIFY2(fm.horizontalAdvance(more) > room, qPrintable(lines.join(QLatin1Char('|'))));
        }
    }
};

SHELL_TEST(TestMessagePaths)

// A message that blocks the program stays above a window that opens while it is up, so the window is
// not left dead behind it (the model window opening over a start-up warning).
class TestMessageAbove : public QObject
{
    Q_OBJECT
private slots:
    void boxStaysAboveAWindowThatOpensLater()
    {
        QWidget picker;
        picker.resize(400, 300);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QWidget window;
        window.resize(800, 500);
        bool stillActive = false;
        bool answered = false;
        QTimer::singleShot(0, &picker, [&] {
            // The box is up: the window opens, as the model window does once the model is found.
            QTimer::singleShot(50, &picker, [&] {
                auto* box = qobject_cast<CCMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                window.show();
                stillActive = QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 5000);
                box->okButton()->click();
                answered = true;
            });
            CCMessageBox::showWarning(nullptr, QStringLiteral("提示"), QStringLiteral("设置无法保存"), 0x400, 1);
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
        QVERIFY2(stillActive, "the window that opened took the place of the box that blocks it");
    }
};

SHELL_TEST(TestMessageAbove)
#include "tst_messagepaths.moc"
