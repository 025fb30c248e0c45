// The source popup and the EQ reset on a real X screen at the scale the program runs with (Xvfb's 100 dpi gives
// 1.04; 120 dpi gives 1.25): every check box shows its four edges. An image drawn at a fractional
// device place loses one of its one-pixel edges between two rows, which only the real backing store
// shows (a widget rendered into a pixmap at the same scale keeps them).
#include "controls/CCSourceInputSelectBox.h"
#include "controls/SourceNameLists.h"
#include "shell/CCResetEq.h"
#include "shell/CCUiFont.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QPixmap>
#include <QScreen>
#include <QStyleOption>
#include <QTranslator>
#include <QtTest>

#include <algorithm>

namespace {

// Drawn, as against the popup's #2C2C2C: the grey edge, the orange face and the tick; not an
// unchecked box's dark inside nor the soft ring around its edge.
bool drawnPixel(QRgb c)
{
    return std::max({qRed(c), qGreen(c), qBlue(c)}) >= 100;
}

// The outermost drawn row or column of an indicator runs along most of it on every side.
QStringList edgeFaults(const QImage& shot, qreal scale, QWidget* popup, const QList<QCheckBox*>& boxes)
{
    QStringList faults;
    for (QCheckBox* box : boxes) {
        QStyleOptionButton opt;
        opt.initFrom(box);
        opt.text = box->text();
        QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
        indicator.moveTopLeft(box->mapTo(popup, indicator.topLeft()));
        const QRectF onDevice(QPointF(indicator.topLeft()) * scale, QSizeF(indicator.size()) * scale);
        const QRect around = onDevice.toAlignedRect().adjusted(-2, -2, 2, 2) & shot.rect();
        QVector<int> rows(around.height()), columns(around.width());
        for (int y = 0; y < around.height(); ++y)
            for (int x = 0; x < around.width(); ++x)
                if (drawnPixel(shot.pixel(around.x() + x, around.y() + y))) {
                    ++rows[y];
                    ++columns[x];
                }
        const auto outer = [](const QVector<int>& counts, bool last) {
            for (int i = 0; i < counts.size(); ++i) {
                const int k = last ? counts.size() - 1 - i : i;
                if (counts[k] > 0)
                    return counts[k];
            }
            return 0;
        };
        const char* sides[] = {"top", "bottom", "left", "right"};
        const int drawn[] = {outer(rows, false), outer(rows, true), outer(columns, false), outer(columns, true)};
        for (int side = 0; side < 4; ++side)
            if (drawn[side] < 0.6 * onDevice.width())
                faults << QStringLiteral("\"%1\" shows %2 of %3 px of its %4 edge")
                              .arg(box->text())
                              .arg(drawn[side])
                              .arg(onDevice.width(), 0, 'f', 1)
                              .arg(QLatin1String(sides[side]));
    }
    return faults;
}

// The popup shown and grabbed from the X server: what edgeFaults finds, with the scale it ran at.
QString faultsOnScreen(QWidget* popup, const QList<QCheckBox*>& boxes)
{
    popup->show();
    if (!QTest::qWaitForWindowExposed(popup))
        return QStringLiteral("the popup never showed");
    QTest::qWait(200);
    const qreal scale = popup->devicePixelRatioF();
    const QImage shot = popup->screen()->grabWindow(popup->winId()).toImage();
    if (shot.isNull())
        return QStringLiteral("the screen gave no image of the popup");
    const QStringList faults = edgeFaults(shot, scale, popup, boxes);
    return faults.isEmpty() ? QString()
                            : QStringLiteral("at scale %1: ").arg(scale) + faults.join(QStringLiteral("; "));
}

SourceNameLists ospreyLike()
{
    SourceNameLists l;
    l.highLevel = QStringList {"H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8"};
    l.aux = QStringList {"AUX1", "AUX2"};
    l.optical = QStringList {"Opt-L", "Opt-R"};
    l.bluetooth = QStringList {"BT-L", "BT-R"};
    l.lowLevel = QStringList {"Low 1", "Low 2", "Low 3", "Low 4", "Low 5", "Low 6"};
    l.coaxial = QStringList {"Coax-L", "Coax-R"};
    return l;
}

SourceNameLists smewLike()
{
    SourceNameLists l;
    l.highLevel = QStringList {"H1", "H2", "H3", "H4"};
    l.aux = QStringList {"AUX"};
    l.bluetooth = QStringList {"BT-R", "BT-D"};
    l.lowLevel = QStringList {"Low 1", "Low 2"};
    return l;
}

} // namespace

class TestScreenScale : public QObject
{
    Q_OBJECT
private slots:
    void sourceBoxesShowFourEdges_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("smew");
        for (const char* lang : {"cn", "de", "fr", "sp", "kr"}) {
            QTest::addRow("six groups, %s", lang) << QString::fromLatin1(lang) << false;
            QTest::addRow("four groups, %s", lang) << QString::fromLatin1(lang) << true;
        }
    }
    void sourceBoxesShowFourEdges()
    {
        QFETCH(QString, lang);
        QFETCH(bool, smew);
        QTranslator words;
        QVERIFY(words.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(&words);
        const SourceNameLists lists = smew ? smewLike() : ospreyLike();
        // Every other box checked: both images are drawn.
        CCSourceInputSelectBox popup(0x15555555, QStringLiteral("CH1"), &lists, true, nullptr);
        const QString faults = faultsOnScreen(&popup, popup.checkBoxes());
        QCoreApplication::removeTranslator(&words);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    // The EQ reset's two boxes, one checked.
    void resetBoxesShowFourEdges()
    {
        CCResetEq popup;
        popup.currentChannelBox()->setChecked(true);
        const QString faults = faultsOnScreen(&popup, {popup.currentChannelBox(), popup.allChannelsBox()});
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

int main(int argc, char* argv[])
{
    prepareHighDpiScaling();
    QApplication app(argc, argv);
    QApplication::setFont(programFont(QGuiApplication::font()));
    TestScreenScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenscale.moc"
