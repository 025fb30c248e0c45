/*
 * Checks that the controls' pictures load, their texts are translated and their text-fitting
 * helpers measure rightly. QtTest runs each _data slot first to fill a table, then the slot of the
 * same name once per row, where QFETCH reads the columns by name. The picture rows come from
 * scanning source files at run time; the other tables are written out. The translation table asks
 * a QTranslator directly, whereas the strip and language-change tests install one in the
 * application, which all tests share, and so take it out again at their end.
 */
#include "controls/CCDelayUnitBtn.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "controls/CCTotalVolPanel.h"
#include "controls/DelayGroup.h"
#include "controls/TextFit.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WidgetTestSupport.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTranslator>
#include <QtTest>
#include <array>

// The pictures the controls name are compiled in, and their texts are translated.
class TestTexts : public QObject
{
    Q_OBJECT
private slots:
    // Builds the rows from the sources themselves, so a newly named picture is tested without an
    // edit here. The iterator is given no Subdirectories flag and stays in the one directory: a
    // picture named only in a subfolder's source gets no row.
    void picturesExist_data()
    {
        QTest::addColumn<QString>("path");
        // Every ":/images/..." the controls' sources name.
        QDirIterator it(QStringLiteral(DSP_CONTROLS_SOURCE_DIR), {QStringLiteral("*.cpp")});
        // The path ends before a quote or a closing parenthesis, so both a plain string and a
        // style sheet's url(:/images/x.png) give :/images/x.png. A name put together at run time,
        // such as one with %1 before .png, would be taken literally and fail as a missing picture.
        const QRegularExpression name(QStringLiteral(":/images/[^\")]+\\.png"));
        QSet<QString> seen;
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            auto matches = name.globalMatch(QString::fromUtf8(f.readAll()));
            while (matches.hasNext()) {
                const QString path = matches.next().captured(0);
                // Several sources may name the same picture; it gets one row, since the path is
                // also the row's name.
                if (!seen.contains(path))
                    QTest::newRow(qPrintable(path)) << path;
                seen.insert(path);
            }
        }
        // A wrong directory or a pattern that no longer matches would leave few rows or none, and
        // the test would then prove little. The floor of 20 distinct paths makes that a failure.
        QVERIFY(seen.size() >= 20);
    }
    void picturesExist()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // Existing is not enough: a file that no image plugin can decode loads as a null QImage.
        QVERIFY(!QImage(path).isNull());
    }

    // Each row is a language code, the translation context, the source text as the lookup key, and
    // the text expected back. Rows whose expected text equals the source, such as "OFF", still
    // test something, because the entry itself must be in the language file.
    void translated_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        QTest::newRow("en master") << "en"
                                   << "CCTotalVolPanel"
                                   << "总音量"
                                   << "Master Vol";
        QTest::newRow("en off") << "en"
                                << "CCTotalVolPanel"
                                << "OFF"
                                << "OFF";
        QTest::newRow("en time") << "en"
                                 << "CCSceneAndMiscPanel"
                                 << "时间"
                                 << "Time";
        QTest::newRow("en phase") << "en"
                                  << "DelayItemWidget"
                                  << "反相"
                                  << "180°";
        QTest::newRow("en calc") << "en"
                                 << "DelayCalculator"
                                 << "延时计算"
                                 << "Delay Calc";
        QTest::newRow("en source") << "en"
                                   << "CCSourceInputSelectBox"
                                   << "高/低电平"
                                   << "H/L Level";
        QTest::newRow("de group") << "de"
                                  << "DelayItemWidget"
                                  << "分组："
                                  << "Gruppe:";
        QTest::newRow("kr time") << "kr"
                                 << "CCTimePanel"
                                 << "时间"
                                 << "시간";
        // The crossover family is named whole: alone, "Linkwitz" names another filter.
        for (const char* lang : {"de", "fr", "it", "sp"})
            QTest::addRow("%s linkwitz-riley", lang) << lang << "CCFilter"
                                                     << "宁克"
                                                     << "Linkwitz-Riley";
        QTest::newRow("en linkwitz riley") << "en"
                                           << "CCFilter"
                                           << "宁克"
                                           << "Linkwitz Riley";
        QTest::newRow("kr linkwitz-riley") << "kr"
                                           << "CCFilter"
                                           << "宁克"
                                           << "링크위츠-라일리";
        // The delay's inch in each language's own word or abbreviation, with its full stop.
        const QVector<QPair<const char*, const char*>> inch {{"cn", "inch"}, {"en", "inch"}, {"de", "Zoll"},
            {"fr", "pouce"}, {"it", "poll."}, {"sp", "pulg."}, {"kr", "인치"}};
        // Seven languages in two contexts give 14 rows. The contexts are looked up separately, so
        // a word translated in one may still be absent from the other.
        for (const auto& [lang, word] : inch)
            for (const char* context : {"DelayCalculator", "DelayGroup"})
                QTest::addRow("%s inch, %s", lang, context) << lang << context << "inch" << QString::fromUtf8(word);
        // The strips' unit button, narrow: the inch abbreviated where the word is long.
        const QVector<QPair<const char*, const char*>> stripInch {{"cn", "inch"}, {"en", "inch"}, {"de", "Zoll"},
            {"fr", "po"}, {"it", "poll."}, {"sp", "pulg."}, {"kr", "인치"}};
        // Differs from the list above only in French, "po" for "pouce". The button has its own
        // context, so the short form leaves the calculator and the group alone.
        for (const auto& [lang, word] : stripInch)
            QTest::addRow("%s inch, strip", lang) << lang << "CCDelayUnitBtn"
                                                  << "inch" << QString::fromUtf8(word);
        // The settings' noise gates in each language's words.
        const QVector<QPair<const char*, const char*>> gate {{"cn", "高电平噪声门阈值:"},
            {"en", "High-level noise gate:"}, {"de", "Hochpegel-Rauschsperre:"}, {"fr", "Anti-bruit haut niveau :"},
            {"it", "Noise gate alto livello:"}, {"sp", "Puerta de ruido de alto nivel:"},
            {"kr", "하이레벨 노이즈 게이트:"}};
        for (const auto& [lang, words] : gate)
            QTest::addRow("%s high-level noise gate", lang) << lang << "CCIbisConfig"
                                                            << "高电平噪声门阈值:" << QString::fromUtf8(words);
        QTest::newRow("de aux noise gate") << "de"
                                           << "CCIbisConfig"
                                           << "AUX噪声门阈值:"
                                           << "AUX-Rauschsperre:";
        QTest::newRow("fr optical noise gate") << "fr"
                                               << "CCIbisConfig"
                                               << "光纤噪声门阈值:"
                                               << "Anti-bruit optique :";
        // A high/low-level input reads as a level, never as treble and bass or as a bare A/B: the strips'
        // caption, an input's row name and the source entry.
        const QVector<std::array<const char*, 4>> highLow {{"cn", "高/低:", "高/低1", "高/低电平"},
            {"en", "Hi/Lo:", "H/L1", "H/L Level"}, {"de", "H/N:", "H/N1", "Hoch/Nieder"},
            {"fr", "H/B :", "H/B1", "Haut/Bas"}, {"it", "Liv. H/L:", "H/L1", "Liv. H/L"},
            {"sp", "Niv. H/L:", "H/L1", "Niv. H/L"}, {"kr", "하이/로우:", "H/L1", "하이/로우 레벨"}};
        // Each language gives three rows, 21 in all: caption and row name under ModelProfile, the
        // entry under CCSourceInputSelectBox. The Chinese texts are the keys, so the cn rows
        // expect them back unchanged.
        for (const auto& [lang, caption, row, entry] : highLow) {
            QTest::addRow("%s high/low caption", lang) << lang << "ModelProfile"
                                                       << "高/低:" << QString::fromUtf8(caption);
            QTest::addRow("%s high/low row", lang) << lang << "ModelProfile"
                                                   << "高/低1" << QString::fromUtf8(row);
            QTest::addRow("%s high/low entry", lang) << lang << "CCSourceInputSelectBox"
                                                     << "高/低电平" << QString::fromUtf8(entry);
        }
        QTest::newRow("cn keeps chinese") << "cn"
                                          << "DelayGroup"
                                          << "延时设置"
                                          << "延时设置";
    }
    void translated()
    {
        QFETCH(QString, lang);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, text);
        // Not installed: the lookup goes straight to this one file, and no other translator can
        // answer for it.
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)));
        // QTranslator returns a null string for an unknown context or source, unlike tr(), which
        // falls back to the source text. A missing entry therefore fails even where the
        // translation equals its key. The key is passed as UTF-8, the encoding translations are
        // looked up by.
        QCOMPARE(translator.translate(qPrintable(context), source.toUtf8().constData()), text);
    }

    // The strips' unit button, 30 px wide, shows each unit whole in every language, at 9 px or more.
    void stripUnitsWhole_data()
    {
        QTest::addColumn<QString>("lang");
        for (const char* lang : {"cn", "en", "de", "fr", "it", "sp", "kr"})
            QTest::newRow(lang) << lang;
    }
    void stripUnitsWhole()
    {
        QFETCH(QString, lang);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(&translator);
        // QVERIFY returns from the slot when it fails, so the removal is tied to leaving the
        // scope. Declared after the translator, the guard runs before the translator is destroyed.
        const auto remove = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
        QFont font(QStringLiteral("Microsoft YaHei"));
        font.setPixelSize(11);
        // The width left for text is that of the button's own frame for a 30 by 24 size, less one
        // pixel at each side.
        const int room = CCDelayUnitBtn::frameRect(QSize(30, 24)).width() - 2;
        for (int u = 0; u < 3; ++u) {
            const QString text = CCDelayUnitBtn::unitText(u);
            const FittedText fitted = fitText(font, text, room, 9);
            // Both conditions are needed: the flag tells that nothing was cut, the comparison that
            // the unit came back letter for letter.
            QVERIFY2(!fitted.elided && fitted.text == text, qPrintable(lang + QStringLiteral(": ") + text));
        }
        // Shows that the translation was in force: had unitText(2) stayed at "inch", the loop
        // would have measured the source word in every language. Chinese and English are let off
        // because "inch" is their own word.
        QVERIFY(lang == QLatin1String("cn") || lang == QLatin1String("en")
            || CCDelayUnitBtn::unitText(2) != QLatin1String("inch"));
    }

    // A text is set smaller only while it is too wide, never larger than its font draws it (a font
    // in points included), and elided only below the floor.
    void fitTextSize_data()
    {
        QTest::addColumn<double>("pt"); // 0: the font in pixels
        QTest::addColumn<int>("px");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room"); // -1: the text's own width at the font
        QTest::addColumn<QString>("result"); // "same", "smaller" or "elided"
        QTest::newRow("pixels, room enough") << 0.0 << 12 << "Einstellungen" << -1 << "same";
        QTest::newRow("points, room enough") << 9.0 << 0 << "Einstellungen" << -1 << "same";
        QTest::newRow("points, ample room") << 9.0 << 0 << "Einstellungen" << 1000 << "same";
        // A room of -4 becomes the text's width less 3 px. At 96 dpi, 9 points are 12 px, which
        // leaves sizes down to the floor of 9 to shrink through before anything is cut.
        QTest::newRow("points, a little too wide") << 9.0 << 0 << "Einstellungen" << -4 << "smaller";
        QTest::newRow("pixels, far too wide") << 0.0 << 12 << "Einstellungen" << 20 << "elided";
    }
    void fitTextSize()
    {
        QFETCH(double, pt);
        QFETCH(int, px);
        QFETCH(QString, text);
        QFETCH(int, room);
        QFETCH(QString, result);
        QFont font;
        if (pt > 0)
            font.setPointSizeF(pt);
        else
            font.setPixelSize(px);
        // QFont::pixelSize() is -1 for a font set in points, so the size really used is asked of
        // QFontInfo.
        const int own = QFontInfo(font).pixelSize();
        const int width = QFontMetrics(font).horizontalAdvance(text);
        // Negative rooms count from the text's own width: -1 gives width - 1 + 1, exactly the
        // width, the tightest room in which the size must stay.
        const FittedText fitted = fitText(font, text, room < 0 ? width + room + 1 : room, 9);
        if (result == QLatin1String("same")) {
            QCOMPARE(fitted.pixelSize, own);
            QCOMPARE(fitted.text, text);
        } else if (result == QLatin1String("smaller")) {
            QVERIFY2(fitted.pixelSize < own && fitted.pixelSize >= 9, qPrintable(QString::number(fitted.pixelSize)));
            QCOMPARE(fitted.text, text);
        } else {
            // Eliding is the last resort, so the size must already be at the floor, and the cut
            // text must end in the one-character ellipsis, not three dots.
            QCOMPARE(fitted.pixelSize, 9);
            QVERIFY(fitted.elided && fitted.text.endsWith(QChar(0x2026)));
        }
    }

    // The ink of a label's text, as it draws it: inside a label as high as a line, standing out above
    // and below a lower one, and at the side it is aligned to.
    void labelInkAsDrawn_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("inside");
        QTest::newRow("a line high, left") << 24 << int(Qt::AlignLeft | Qt::AlignVCenter) << true;
        QTest::newRow("a line high, right") << 24 << int(Qt::AlignRight | Qt::AlignVCenter) << true;
        QTest::newRow("lower than its text") << 6 << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    }
    void labelInkAsDrawn()
    {
        QFETCH(int, height);
        QFETCH(int, alignment);
        QFETCH(bool, inside);
        // A capital and two letters with descenders put ink both above and below the baseline, so
        // a label 6 px high cannot hold a 14 px text.
        QLabel label(QStringLiteral("Gjp"));
        QFont font;
        font.setPixelSize(14);
        label.setFont(font);
        label.setAlignment(Qt::Alignment(alignment));
        label.resize(80, height);
        const QRect ink = labelInk(&label, label.font(), label.text());
        QVERIFY(!ink.isNull());
        // With a height of 24 the ink must lie wholly within the label's room; with 6 it must not,
        // so an ink rectangle clipped to the label would fail.
        QCOMPARE(labelRoom(&label).contains(ink), inside);
        if (alignment & Qt::AlignRight)
            QVERIFY2(ink.right() >= 75 && ink.left() > 40,
                qPrintable(QStringLiteral("%1 to %2").arg(ink.left()).arg(ink.right())));
        else
            QVERIFY2(ink.left() <= 3, qPrintable(QString::number(ink.left())));
        // Nothing drawn, no ink.
        QVERIFY(labelInk(&label, label.font(), QStringLiteral(" ")).isNull());
    }

    void languageChangeRetranslates()
    {
        CCSceneAndMiscPanel panel;
        CCTotalVolPanel total;
        DelayGroup group(2);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/veltro_en.qm")));
        QCoreApplication::installTranslator(&translator);
        // Installing a translator leads Qt to post LanguageChange to the top-level widgets. No
        // event loop runs here, so the events are delivered by hand; without this the widgets,
        // built before the translator was installed, would keep their source texts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(panel.timeButton()->text(), QStringLiteral("Time"));
        QCOMPARE(group.unitButton(0)->text(), QStringLiteral("ms"));
        QCOMPARE(group.row(0)->phaseButton()->text(), QStringLiteral("0°"));
        QCOMPARE(total.findChild<QLabel*>()->text(), QStringLiteral("Master Vol"));
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // With the translator gone, the button must return to its source text, which shows that it
        // looks the text up anew on each change.
        QCOMPARE(panel.timeButton()->text(), QStringLiteral("时间"));
    }
};

DSP_TEST(TestTexts);
#include "tst_texts.moc"
