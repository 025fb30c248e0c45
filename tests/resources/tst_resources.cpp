/*
 * Checks that the translations and the font built in as Qt resources can be loaded, and that the
 * translation sources keep two rules about their text. The loading tests use ":/" resource paths,
 * while the text tests parse the .ts files in DSP_TRANSLATIONS_DIR, so those two say nothing about
 * the compiled .qm files. A text test stops at a file it can't open or parse; otherwise it gathers
 * its findings over all files and reports them together.
 */
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

class TestResources : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with translationsAreCompiledIn() by the _data suffix and runs that slot
    // once per row; "kr" gives :/language/veltro_kr.qm.
    void translationsAreCompiledIn_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* lang : {"cn", "en", "de", "fr", "it", "sp", "kr"})
            QTest::newRow(lang) << QStringLiteral(":/language/veltro_%1.qm").arg(QLatin1String(lang));
    }
    void translationsAreCompiledIn()
    {
        QFETCH(QString, path);
        QTranslator translator;
        QVERIFY2(translator.load(path), qPrintable(path));
    }
    // Qt shows the Chinese source for an empty translation, so a question built of pieces would
    // start in Chinese: a piece that needs no words of its own still needs a translation.
    void noTranslationIsEmpty()
    {
        const QDir dir(QStringLiteral(DSP_TRANSLATIONS_DIR));
        const QStringList files = dir.entryList({QStringLiteral("*_*.ts")}, QDir::Files);
        // With a wrong or empty directory the loop would have nothing to read and the test would
        // pass without checking anything.
        QVERIFY(!files.isEmpty());
        QStringList empty;
        for (const QString& name : files) {
            QFile file(dir.filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            QXmlStreamReader xml(&file);
            // Both keep the last value read, because a .ts file puts the context name and the
            // source text ahead of the translation they belong to.
            QString context, source;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                // readElementText() accepts plain text only: a child element, such as a plural
                // form inside a translation, raises a parser error that the check after the loop
                // reports.
                if (xml.name() == QLatin1String("name"))
                    context = xml.readElementText();
                else if (xml.name() == QLatin1String("source"))
                    source = xml.readElementText();
                else if (xml.name() == QLatin1String("translation") && xml.readElementText().isEmpty())
                    empty << QStringLiteral("%1 %2 \"%3\"").arg(name, context, source);
            }
            // A parse error also makes atEnd() true, so without this check a broken file would
            // pass with its remainder unread.
            QVERIFY2(!xml.hasError(), qPrintable(name + QStringLiteral(": ") + xml.errorString()));
        }
        QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QLatin1Char('\n'))));
    }
    // A caption's colon stays in every language (the strip's captions read as one set), and French sets
    // a space before it ("Haut :", "Aux :").
    void captionColons()
    {
        const QDir dir(QStringLiteral(DSP_TRANSLATIONS_DIR));
        const QStringList files = dir.entryList({QStringLiteral("*_*.ts")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        // Accepts the ASCII colon and the full-width one (U+FF1A), so a source ending in the
        // full-width form matches a translation ending in ":".
        const auto endsInColon
            = [](const QString& text) { return text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)); };
        QStringList faults;
        for (const QString& name : files) {
            // In French, "Haut:" is a fault at i = 4 because 't' precedes the colon; "Haut :"
            // passes, and "12:30" is skipped because '3' follows the colon.
            const bool french = name.endsWith(QLatin1String("_fr.ts"));
            QFile file(dir.filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            QXmlStreamReader xml(&file);
            QString context, source;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == QLatin1String("name")) {
                    context = xml.readElementText();
                } else if (xml.name() == QLatin1String("source")) {
                    source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    const QString text = xml.readElementText();
                    // The four-argument arg() substitutes in one pass, so a "%1" inside a caption
                    // is printed as it stands.
                    const QString where = QStringLiteral("%1 %2 \"%3\": \"%4\"").arg(name, context, source, text);
                    if (endsInColon(source) && !endsInColon(text))
                        faults << where + QStringLiteral(" lost its colon");
                    // A colon that ends a caption or a clause, not one inside "12:30" or an address.
                    for (int i = 1; french && i < text.size(); ++i)
                        if (text[i] == QLatin1Char(':') && (i + 1 == text.size() || text[i + 1].isSpace())
                            && !text[i - 1].isSpace())
                            faults << where + QStringLiteral(" has no space before its colon");
                }
            }
            QVERIFY2(!xml.hasError(), qPrintable(name + QStringLiteral(": ") + xml.errorString()));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
    void fontIsCompiledIn()
    {
        QVERIFY(QFile::exists(QStringLiteral(":/Roboto-Regular.ttf")));
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/Roboto-Regular.ttf"));
        // addApplicationFont() returns -1 for data it can't load, which the exists() check alone
        // would not reveal.
        QVERIFY(id >= 0);
        QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Roboto")));
    }
};

// Supplies main() with the application object that QFontDatabase needs; the .moc include follows
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestResources)
#include "tst_resources.moc"
