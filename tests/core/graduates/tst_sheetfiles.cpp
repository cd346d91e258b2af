/*
 * Imports real workbook fixtures through SheetImport::importFile and checks what lands in
 * GraduateData and CompositionOptions. FileImport holds all the state an import writes into, runs
 * the import in its constructor, and keeps the outcome for the test to read. init sets a Ukrainian
 * default locale before every test, because the import formats numbers such as averages with that
 * locale's decimal comma. The cases cover one sheet saved in three formats, the template the
 * program ships, a filled copy of that template, and a sheet with a header but no graduates.
 */
#include "core/session/SharedData.h"
#include "core/graduates/SheetImport.h"

#include <QFile>
#include <QLocale>
#include <QTest>

// The import through real workbooks: the same sheet saved by different
// programs in the three formats must give the same graduates, and the
// template the program hands out must import as an empty, valid sheet.

namespace {

// The importer is built and used only inside the constructor; the data, options and outcome it
// leaves stay in the struct for the test to inspect. The plain ImportObserver base serves as an
// observer that records nothing.
struct FileImport
{
    GraduateData data;
    CompositionOptions options;
    SharedData shared;
    ImportObserver quiet;
    ImportOutcome outcome;

    explicit FileImport(const QString &path)
    {
        SheetImport importer(data, options, shared, quiet);
        outcome = importer.importFile(path);
    }
};

// Joins the texts with '|', so comparing against an empty QString asserts that there are no
// messages and prints any that appear.
QString messageTexts(const ImportOutcome &outcome)
{
    QStringList texts;
    for (const ImportMessage &m : outcome.messages)
        texts << m.text;
    return texts.join(u'|');
}

QString fixture(const char *name)
{
    return QStringLiteral(TARVIL_FIXTURES_DIR "/import/") + QString::fromUtf8(name);
}

} // namespace

class TestSheetFiles : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, so every test starts from the Ukrainian locale.
    void init() { QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine)); }

    void sameSheetInEveryFormat_data();
    void sameSheetInEveryFormat();
    void emptyTemplateImportsCleanly();
    void filledTemplateImports();
    void headerWithoutGraduateRowsIsRefused();
};

// One sheet in three formats; every row must give the same graduates, so only the file reader
// differs between them.
void TestSheetFiles::sameSheetInEveryFormat_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("xlsx by openpyxl") << fixture("class11.xlsx");
    QTest::newRow("xls by LibreOffice") << fixture("class11.xls");
    QTest::newRow("ods by LibreOffice") << fixture("class11.ods");
}

void TestSheetFiles::sameSheetInEveryFormat()
{
    QFETCH(QString, path);
    FileImport run(path);

    QCOMPARE(messageTexts(run.outcome), QString());
    QCOMPARE(int(run.options.CurrentClass), int(cn11));
    QCOMPARE(run.data.SubjectNames, QStringList({"Українська мова", "Математика", "Історія України"}));
    QCOMPARE(run.data.DpaSubjectNames, QStringList({"Українська мова", "Математика"}));
    QVERIFY(run.data.DpaColumnsPresent);
    QCOMPARE(run.data.ListItems, QStringList({"Іваненко Олена Петрівна", "Петренко Іван Миколайович",
                                              "Коваль Марія-Оксана"}));
    // A non-empty import selects the first graduate.
    QCOMPARE(run.data.Selected, 0);
    QCOMPARE(run.data.ImportedFileName, path);

    const TPupil &a = run.data.Pupils.at(0);
    QCOMPARE(a.RegNum, QStringLiteral("101"));
    QVERIFY(a.IsFemale);
    QCOMPARE(a.Seria, QStringLiteral("ВК"));
    QCOMPARE(a.Number, QStringLiteral("12345678"));
    QCOMPARE(a.Marks, QStringList({"10", "11", "12"}));
    QCOMPARE(a.SubjCount, 3);
    QCOMPARE(a.DPA, QStringList({"10", "зар."}));
    QVERIFY(!a.bDpaWasEmpty);
    QCOMPARE(a.Average12, QStringLiteral("10,5"));
    QCOMPARE(a.Average200, QStringLiteral("190,5"));
    QCOMPARE(a.Facults, QStringList({"Хор", "", "", "", "Шахи"}));
    QCOMPARE(a.Get, QStringLiteral("атестат з відзнакою"));
    QCOMPARE(a.Medal, QStringLiteral("золота"));
    QCOMPARE(a.Award, QStringLiteral("з української мови"));

    const TPupil &b = run.data.Pupils.at(1);
    QVERIFY(!b.IsFemale);
    // The leading zeros are kept, so the certificate number comes through as text, not as a
    // number.
    QCOMPARE(b.Number, QStringLiteral("00123457"));
    QCOMPARE(b.Marks, QStringList({"9", "", "зарах."}));
    // SubjCount counts the non-empty marks: "9" and "зарах." make 2, including a mark that is not
    // a number.
    QCOMPARE(b.SubjCount, 2);
    // This graduate has no attestation marks, so the DPA list is empty and the flag records it.
    QVERIFY(b.bDpaWasEmpty);
    QVERIFY(b.DPA.isEmpty());
    QCOMPARE(b.Average12, QStringLiteral("9,75"));
    QCOMPARE(b.Average200, QStringLiteral("180"));
    // Electives always take five entries; here all five are empty.
    QCOMPARE(b.Facults, QStringList(5));
    QCOMPARE(b.Get, QString());

    // The last used row of the sheet is a graduate and is read.
    const TPupil &c = run.data.Pupils.at(2);
    QVERIFY(c.IsFemale);
    QCOMPARE(c.DPA, QStringList({"звільн.", "7"}));
    QCOMPARE(c.Average12, QStringLiteral("7,0"));
    QCOMPARE(c.Facults.at(0), QStringLiteral("Історія \"рідного\" краю"));
}

// With no graduates, Selected is -1 rather than 0.
void TestSheetFiles::emptyTemplateImportsCleanly()
{
    // The template the program hands out, as the build puts it beside the executable.
    const QString path = QStringLiteral(TARVIL_SOURCE_DIR "/resources/Шаблон вiдомостi.xlt");
    QVERIFY2(QFile::exists(path), qPrintable(path));
    FileImport run(path);
    QCOMPARE(messageTexts(run.outcome), QString());
    QVERIFY(run.data.ListItems.isEmpty());
    QVERIFY(run.data.Pupils.isEmpty());
    QCOMPARE(run.data.Selected, -1);
    // The subject names must all be non-empty, so a blank header cell inside the subject range
    // would show up here.
    QVERIFY(run.data.SubjectNames.size() > 10);
    QVERIFY(!run.data.SubjectNames.contains(QString()));
    QVERIFY(run.data.DpaColumnsPresent);
    QCOMPARE(int(run.options.CurrentClass), int(cn9));
    QCOMPARE(run.data.ImportedFileName, path);
}

// Checks only the rules that hold for any row, not fixed values: one mark per subject, five
// electives, and attestation marks either absent (with the flag set) or one per attestation
// subject.
void TestSheetFiles::filledTemplateImports()
{
    const QString path = QStringLiteral(TARVIL_FIXTURES_DIR "/sheets/template_filled.xls");
    QVERIFY2(QFile::exists(path), qPrintable(path));
    FileImport run(path);
    QCOMPARE(messageTexts(run.outcome), QString());
    QCOMPARE(int(run.options.CurrentClass), int(cn11));
    QVERIFY(!run.data.ListItems.isEmpty());
    QCOMPARE(run.data.Pupils.size(), run.data.ListItems.size());
    for (const TPupil &p : std::as_const(run.data.Pupils)) {
        QVERIFY(!p.FIO.isEmpty());
        QCOMPARE(p.Marks.size(), run.data.SubjectNames.size());
        QCOMPARE(p.Facults.size(), 5);
        QVERIFY(p.bDpaWasEmpty ? p.DPA.isEmpty() : p.DPA.size() == run.data.DpaSubjectNames.size());
    }
}

// A header with no graduate rows yields exactly the noGraduateRows text and leaves the list empty.
void TestSheetFiles::headerWithoutGraduateRowsIsRefused()
{
    FileImport run(fixture("header_only.xlsx"));
    QCOMPARE(messageTexts(run.outcome), ImportTexts::noGraduateRows());
    QVERIFY(run.data.ListItems.isEmpty());
}

QTEST_GUILESS_MAIN(TestSheetFiles)
#include "tst_sheetfiles.moc"
