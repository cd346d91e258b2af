/*
 * Tests the seven element fonts held by ElementFonts: the font each one starts from, its settings
 * section and menu caption, and how a font is written to and read from one IniFile section.
 * writeFontEntry and readFontEntry handle a single section. load and save run over all seven in
 * element-number order. load starts from the defaults and takes each key only when it is present
 * and parses. resetAll returns to the defaults, and isElementFont accepts only the numbers 1 to 7.
 */
#include "core/session/IniFile.h"
#include "core/layout/ElementFonts.h"

#include <QLocale>
#include <QTest>

// The seven element fonts: their defaults and their settings entries.
class TestElementFonts : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and data row and fixes the default locale, so the results do
    // not depend on the machine running them.
    void init() { QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine)); }

    void defaults_data();
    void defaults();
    void entryRoundTrip_data();
    void entryRoundTrip();
    void entryFallsBackKeyByKey_data();
    void entryFallsBackKeyByKey();
    void allSevenLoadAndSaveInOrder();
    void setAndResetAll();
};

// There is one row per element number from 1 to 7. All seven share Times New Roman and bold, so
// the rows give only what differs: section name, menu caption, point size and italic.
void TestElementFonts::defaults_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("italic");
    QTest::newRow("1") << 1 << "FontSeriaNumb" << "Серія та номер документа..." << 11 << false;
    QTest::newRow("2") << 2 << "FontFIO" << "Прізвище, ім'я та по батькові..." << 13 << true;
    QTest::newRow("3") << 3 << "FontSchool" << "Назва навчального закладу..." << 12 << false;
    QTest::newRow("4") << 4 << "FontSubjMark" << "Предмети та оцінки..." << 12 << true;
    QTest::newRow("5") << 5 << "FontBackSide" << "Решта задньої сторінки..." << 12 << true;
    QTest::newRow("6") << 6 << "FontFacults" << "Факультативи..." << 12 << true;
    QTest::newRow("7") << 7 << "FontAwardSubj" << "Предмети для Похвальної грамоти..." << 12 << true;
}

void TestElementFonts::defaults()
{
    QFETCH(int, number);
    QFETCH(QString, section);
    QFETCH(QString, caption);
    QFETCH(int, size);
    QFETCH(bool, italic);
    // The number is cast straight to the enum, so the table's 1 to 7 must match ElementFont's
    // values.
    const auto which = ElementFont(number);
    const ElementFonts fonts;
    const QFont &f = fonts.font(which);
    QCOMPARE(f.family(), QString("Times New Roman"));
    QCOMPARE(f.pointSize(), size);
    QVERIFY(f.bold());
    QCOMPARE(f.italic(), italic);
    QVERIFY(!f.underline() && !f.strikeOut());
    // A fresh ElementFonts must hold exactly defaultFont, not just a font that agrees in the
    // attributes checked above.
    QCOMPARE(f, ElementFonts::defaultFont(which));
    QCOMPARE(ElementFonts::sectionName(which), section);
    QCOMPARE(ElementFonts::menuCaption(which), caption);
}

void TestElementFonts::entryRoundTrip_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("regular") << "DejaVu Serif" << 10 << false << false;
    QTest::newRow("bold") << "Times New Roman" << 14 << true << false;
    QTest::newRow("italic") << "Liberation Serif" << 9 << false << true;
    QTest::newRow("bold italic") << "Arial" << 16 << true << true;
}

void TestElementFonts::entryRoundTrip()
{
    QFETCH(QString, family);
    QFETCH(int, size);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFont written(family, size);
    written.setBold(bold);
    written.setItalic(italic);
    IniFile ini;
    writeFontEntry(ini, "FontSchool", written);
    // The keys come in a fixed order, Name, Size, Bold, Italic, and Bold is stored as 1 or 0
    // rather than as a word.
    QCOMPARE(ini.keys("FontSchool"), QStringList({"Name", "Size", "Bold", "Italic"}));
    QCOMPARE(ini.readString("FontSchool", "Bold"), QString(bold ? "1" : "0"));

    // Read over the most different defaults: nothing of them may survive.
    QFont defaults = TFontFIO();
    const QFont read = readFontEntry(ini, "FontSchool", defaults);
    QCOMPARE(read.family(), family);
    QCOMPARE(read.pointSize(), size);
    QCOMPARE(read.bold(), bold);
    QCOMPARE(read.italic(), italic);
    // A bold entry must give exactly QFont::Bold and a plain one QFont::Normal, not some weight in
    // between.
    QCOMPARE(read.weight(), bold ? QFont::Bold : QFont::Normal);
}

// Only the [FontFIO] section is given. Each row expects FIO's default, Times New Roman 13 bold
// italic, in every key the entry lacks or that does not parse. Size must be a positive number, so
// 12pt and 0 both keep 13. Bold takes any integer, 0 as false and 2 as true, while the word no is
// ignored.
void TestElementFonts::entryFallsBackKeyByKey_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("no section") << "" << "Times New Roman" << 13 << true << true;
    QTest::newRow("only name") << "Name=Arial\n" << "Arial" << 13 << true << true;
    QTest::newRow("size not a number") << "Size=12pt\n" << "Times New Roman" << 13 << true << true;
    QTest::newRow("size zero") << "Size=0\n" << "Times New Roman" << 13 << true << true;
    QTest::newRow("bold false") << "Bold=0\n" << "Times New Roman" << 13 << false << true;
    QTest::newRow("bold any integer") << "Bold=2\nItalic=0\n" << "Times New Roman" << 13 << true << false;
    QTest::newRow("bold a word") << "Bold=no\n" << "Times New Roman" << 13 << true << true;
}

void TestElementFonts::entryFallsBackKeyByKey()
{
    QFETCH(QString, entry);
    QFETCH(QString, family);
    QFETCH(int, size);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    IniFile ini;
    // An empty entry means the file has no [FontFIO] section at all, rather than an empty one.
    if (!entry.isEmpty())
        ini.loadFromBytes(("[FontFIO]\n" + entry).toUtf8());
    ElementFonts fonts;
    fonts.setFont(ElementFont::FIO, QFont("Courier", 30));  // loading replaces, never merges
    fonts.load(ini);
    const QFont &f = fonts.font(ElementFont::FIO);
    QCOMPARE(f.family(), family);
    QCOMPARE(f.pointSize(), size);
    QCOMPARE(f.bold(), bold);
    QCOMPARE(f.italic(), italic);
}

void TestElementFonts::allSevenLoadAndSaveInOrder()
{
    ElementFonts fonts;
    QFont changed("Arial", 20);
    fonts.setFont(ElementFont::Facults, changed);
    IniFile ini;
    ini.loadFromBytes("[Settings]\nAutoNext=1\n");
    // save keeps the existing [Settings] section first and adds the seven font sections after it,
    // in element-number order.
    fonts.save(ini);
    QCOMPARE(ini.sections(),
             QStringList({"Settings", "FontSeriaNumb", "FontFIO", "FontSchool", "FontSubjMark",
                          "FontBackSide", "FontFacults", "FontAwardSubj"}));
    ElementFonts back;
    back.load(ini);
    QCOMPARE(back.font(ElementFont::Facults).family(), QString("Arial"));
    QCOMPARE(back.font(ElementFont::Facults).pointSize(), 20);
    // Arial 20 was built without setBold, so the saved Bold=0 must come back as not bold instead
    // of falling back to the bold default.
    QVERIFY(!back.font(ElementFont::Facults).bold());
    for (int n = 1; n <= ElementFontCount; ++n) {
        if (ElementFont(n) != ElementFont::Facults)
            QCOMPARE(back.font(ElementFont(n)), ElementFonts::defaultFont(ElementFont(n)));
    }
}

void TestElementFonts::setAndResetAll()
{
    ElementFonts fonts;
    fonts.setFont(ElementFont::SeriaNumb, QFont("Arial", 8));
    fonts.setFont(ElementFont::AwardSubj, QFont("Arial", 9));
    QCOMPARE(fonts.font(ElementFont::SeriaNumb).family(), QString("Arial"));
    fonts.resetAll();
    for (int n = 1; n <= ElementFontCount; ++n)
        QCOMPARE(fonts.font(ElementFont(n)), ElementFonts::defaultFont(ElementFont(n)));
    // Valid element numbers run from 1 to 7; 0, negative numbers and 8 are all rejected.
    QVERIFY(ElementFonts::isElementFont(1) && ElementFonts::isElementFont(7));
    QVERIFY(!ElementFonts::isElementFont(0) && !ElementFonts::isElementFont(-1)
            && !ElementFonts::isElementFont(8));
}

QTEST_MAIN(TestElementFonts)
#include "tst_elementfonts.moc"
