/*
 * Tests the import of an assessment sheet built in memory as a SheetValues block and passed to
 * SheetImport::importValues. Sheet lays out the class cell B1, the header on row 3 and graduates
 * from row 4, writing only non-empty cells. Run holds the data, options and shared settings the
 * import writes into, together with a RecordingObserver that logs each window call as a short
 * string and can report a stop request at a chosen point. previousImport seeds recognisable
 * earlier data, so a test can see which fields a failure clears and which it keeps. Beside the
 * import, the file also tests DigitsToIntDef, ImportTexts::helpAfterImport, and the start of the
 * CheckSheetReport JSON.
 */
#include "core/session/SharedData.h"
#include "core/graduates/SheetImport.h"
#include "core/commandline/CheckSheetCommand.h"
#include "core/graduates/CurrentClass.h"

#include <QDir>
#include <QLocale>
#include <QTest>

// The import of an assessment sheet from a value block in memory: which cells
// land in which field, which sheets are refused with which message, and what
// each failure leaves of the data the user had before.

namespace {

// The sheet most cases start from: two subjects, two attestation subjects,
// then averages, electives, what was received, medal and award.
// The third marker sits in the column after the averages, which is not read.
//   col:  1 2   3     4     5      6    7    8  9    10   11 12  13  14 15..19 20  21  22  23
QStringList standardHeader()
{
    return {"№", "ПІБ", "Стать", "Серія", "Номер", "Українська мова", "Математика", "*",
            "Українська мова", "Математика", "*", "Середній бал", "200", "*", "Ф1", "Ф2", "Ф3", "Ф4",
            "Ф5", "Отримав 9", "Отримав 11", "Медаль", "Похвальна"};
}

QStringList graduateRow(const QString &fio, const QString &gender)
{
    // Every cell is distinct, so a value landing in the wrong field shows up. Column 14, under the
    // third marker, holds "skip", which must appear in no field; the second attestation cell
    // (column 10) is empty.
    return {"17", fio, gender, "АБ", "123456", "10", "11", "", "9", "", "", "10,5", "180", "skip",
            "Хор", "Танці", "", "", "Шахи", "свідоцтво", "атестат", "золота", "з історії"};
}

// Leaving classCell empty leaves B1 absent, not written as an empty string.
struct Sheet
{
    QString classCell = QStringLiteral("9");
    QStringList header = standardHeader();
    QList<QStringList> rows;

    SheetValues values() const
    {
        SheetValues v;
        if (!classCell.isEmpty())
            v.setCell(1, 2, CellValue::fromString(classCell));
        put(v, 3, header);
        for (int i = 0; i < rows.size(); ++i)
            put(v, 4 + i, rows[i]);
        return v;
    }
    // Cell columns start at 1, hence c + 1. Empty strings are skipped, so they stay missing cells
    // exactly as in a real workbook.
    static void put(SheetValues &v, int row, const QStringList &cells)
    {
        for (int c = 0; c < cells.size(); ++c)
            if (!cells[c].isEmpty())
                v.setCell(row, c + 1, CellValue::fromString(cells[c]));
    }
};

// Records what the import asks of the window, and presses the stop button on cue.
class RecordingObserver : public ImportObserver
{
public:
    QStringList events;
    // For example, 2 reports a stop once two graduates have been listed.
    int stopAfterRows = -1; // -1: never; 0: right after the workbook is read
    int rowsListed = 0;
    bool readDone = false;

    void setBusy(bool busy) override { events << (busy ? "busy" : "idle"); }
    void showWaitPanel(bool visible, const QString &text) override
    {
        events << (visible ? "wait:" + text : "wait off");
    }
    // Marks that the import has yielded once; stopRequested stays false until then.
    void processEvents() override { readDone = true; }
    // With 0, the first check after processEvents already sees a stop, before any graduate is
    // listed.
    bool stopRequested() const override { return readDone && stopAfterRows >= 0 && rowsListed >= stopAfterRows; }
    void clearStopRequest() override { events << "stop cleared"; }
    void listCleared() override { events << "list cleared"; }
    void graduateListed(const QString &fio) override
    {
        ++rowsListed;
        events << "listed:" + fio;
    }
    void classChanged() override { events << "class"; }
    void selectionChanged() override { events << "selection"; }
    // Logs only the number of paragraphs, so the tests see how many the import passed.
    void showHelpText(const QStringList &p) override { events << "help:" + QString::number(p.size()); }
    void activatePrintTab() override { events << "print tab"; }
    void updateCaption() override { events << "caption"; }
};

// The messages as one text, so that a failing comparison shows them.
QString messageTexts(const ImportOutcome &outcome)
{
    QStringList texts;
    for (const ImportMessage &m : outcome.messages)
        texts << (m.kind == ImportMessage::Error ? "error: " : "warning: ") + m.text;
    return texts.join(u'|');
}

// The data a previous import left, to see what a failing import keeps.
GraduateData previousImport()
{
    GraduateData d;
    TPupil old;
    old.FIO = QStringLiteral("Попередній Учень");
    d.Pupils = {old, old};
    d.ListItems = {old.FIO, old.FIO};
    d.Selected = 1;
    d.SubjectNames = {QStringLiteral("Стара")};
    d.DpaSubjectNames = {QStringLiteral("Стара ДПА")};
    d.DpaColumnsPresent = true;
    d.ImportedFileName = QStringLiteral("/old/відомість.xlsx");
    return d;
}

struct Run
{
    GraduateData data;
    CompositionOptions options;
    SharedData shared;
    RecordingObserver observer;
    ImportOutcome outcome;

    // The default path names class 9, but classFromB1 expects class 11 from B1 "11 клас", so the
    // class is taken from B1, not from the file name.
    void import(const SheetValues &values, const QString &path = QStringLiteral("/tmp/9-А.xlsx"))
    {
        SheetImport importer(data, options, shared, observer);
        outcome = importer.importValues(values, path);
    }
};

} // namespace

// Needed so that SheetValues can serve as a QTest data column in
// refusedSheetsKeepThePreviousData_data.
Q_DECLARE_METATYPE(SheetValues)

class TestSheetImport : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test; numbersReadInTheUsersLocale switches to English partway through, and
    // this resets it.
    void init() { QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine)); }

    void everyColumnLandsInItsField();
    void numbersReadInTheUsersLocale();
    void genderFromColumnC_data();
    void genderFromColumnC();
    void classFromB1_data();
    void classFromB1();
    void digitsToIntDef_data();
    void digitsToIntDef();
    void headerShapes_data();
    void headerShapes();
    void graduateRowsEndAtFirstEmptyName_data();
    void graduateRowsEndAtFirstEmptyName();
    void refusedSheetsKeepThePreviousData_data();
    void refusedSheetsKeepThePreviousData();
    void brokenHeaderLeavesNothingHalfImported_data();
    void brokenHeaderLeavesNothingHalfImported();
    void unreadableFileNamesFileAndReason_data();
    void unreadableFileNamesFileAndReason();
    void missingGenderIsReportedAfterImport();
    void tooManyMarksWarns_data();
    void tooManyMarksWarns();
    void stopButton_data();
    void stopButton();
    void windowSeesTheImportInOrder();
    void helpTextFollowsSchoolNames();
    void newImportReplacesThePreviousOne();
};

void TestSheetImport::everyColumnLandsInItsField()
{
    Run run;
    Sheet sheet;
    sheet.rows = {graduateRow("Іваненко Олена Петрівна", "ж")};
    run.import(sheet.values());

    QCOMPARE(messageTexts(run.outcome), QString());
    QCOMPARE(run.data.SubjectNames, QStringList({"Українська мова", "Математика"}));
    QCOMPARE(run.data.DpaSubjectNames, QStringList({"Українська мова", "Математика"}));
    QVERIFY(run.data.DpaColumnsPresent);
    QCOMPARE(run.data.ListItems, QStringList{"Іваненко Олена Петрівна"});
    QCOMPARE(run.data.Selected, 0);
    QCOMPARE(run.data.ImportedFileName, QStringLiteral("/tmp/9-А.xlsx"));

    const TPupil &p = run.data.Pupils.at(0);
    QCOMPARE(p.RegNum, QStringLiteral("17"));
    QCOMPARE(p.FIO, QStringLiteral("Іваненко Олена Петрівна"));
    QVERIFY(p.IsFemale);
    QCOMPARE(p.Seria, QStringLiteral("АБ"));
    QCOMPARE(p.Number, QStringLiteral("123456"));
    QCOMPARE(p.Marks, QStringList({"10", "11"}));
    QCOMPARE(p.SubjCount, 2);
    // Both attestation columns give an entry; the empty second one stays as "" rather than being
    // dropped.
    QCOMPARE(p.DPA, QStringList({"9", ""}));
    QVERIFY(!p.bDpaWasEmpty);
    QCOMPARE(p.Average12, QStringLiteral("10,5"));
    QCOMPARE(p.Average200, QStringLiteral("180"));
    QCOMPARE(p.Facults, QStringList({"Хор", "Танці", "", "", "Шахи"}));
    QCOMPARE(p.Get, QStringLiteral("свідоцтво")); // class 9 takes column A + 9
    QCOMPARE(p.Medal, QStringLiteral("золота"));
    QCOMPARE(p.Award, QStringLiteral("з історії"));
}

// Numeric cells are turned into text with the default locale: 10.5 gives "10,5" in Ukrainian and
// "10.5" in English, 187.25 gives "187,25", and 1234567 gives no group separators.
void TestSheetImport::numbersReadInTheUsersLocale()
{
    Sheet sheet;
    sheet.rows = {graduateRow("Петренко Іван", "ч")};
    SheetValues v = sheet.values();
    // Row 4 is the first graduate row; columns 5, 6, 12 and 13 are the number, the first mark and
    // the two averages.
    v.setCell(4, 6, CellValue::fromNumber(12));
    v.setCell(4, 12, CellValue::fromNumber(10.5));
    v.setCell(4, 13, CellValue::fromNumber(187.25));
    v.setCell(4, 5, CellValue::fromNumber(1234567));

    Run run;
    run.import(v);
    const TPupil &p = run.data.Pupils.at(0);
    QCOMPARE(p.Marks.at(0), QStringLiteral("12"));
    QCOMPARE(p.Average12, QStringLiteral("10,5"));
    QCOMPARE(p.Average200, QStringLiteral("187,25"));
    QCOMPARE(p.Number, QStringLiteral("1234567"));

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Run english;
    english.import(v);
    QCOMPARE(english.data.Pupils.at(0).Average12, QStringLiteral("10.5"));
}

// Only the single letter ж, in either case, means female; a longer word starting with it, or a
// Latin letter, reads as male. None of these cases produces a message.
void TestSheetImport::genderFromColumnC_data()
{
    QTest::addColumn<QString>("gender");
    QTest::addColumn<bool>("female");
    QTest::newRow("ж") << "ж" << true;
    QTest::newRow("capital Ж") << "Ж" << true;
    QTest::newRow("ч") << "ч" << false;
    QTest::newRow("word") << "жіноча" << false;
    QTest::newRow("Latin look-alike") << "x" << false;
}

void TestSheetImport::genderFromColumnC()
{
    QFETCH(QString, gender);
    QFETCH(bool, female);
    Sheet sheet;
    sheet.rows = {graduateRow("Коваль Марія", gender)};
    Run run;
    run.import(sheet.values());
    QCOMPARE(messageTexts(run.outcome), QString());
    QCOMPARE(run.data.Pupils.at(0).IsFemale, female);
}

// Columns: the text in B1, the class before the import, whether the old blank is in use, the class
// after it, the expected Get field, whether the window is told of a class change, and the class
// the outcome reports. B1 "9" or "11" always raises the class event, even when the class stays the
// same; "10" leaves the class as it was, Get empty and no event.
void TestSheetImport::classFromB1_data()
{
    QTest::addColumn<QString>("b1");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("oldBlank");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("get");
    QTest::addColumn<bool>("classEvent");
    QTest::addColumn<int>("sheetClass"); // K, what the sheet report calls "class"

    QTest::newRow("9-А") << "9-А" << int(cn11) << false << int(cn9) << "свідоцтво" << true << 9;
    QTest::newRow("11 клас") << "11 клас" << int(cn9) << false << int(cn11) << "атестат" << true << 11;
    QTest::newRow("11 on the old blank") << "11" << int(cn9) << true << int(cn11_Old) << "атестат" << true << 11;
    QTest::newRow("11 while 11 stays 11") << "11" << int(cn11) << false << int(cn11) << "атестат" << true << 11;
    QTest::newRow("empty reads 9") << "" << int(cn11) << false << int(cn9) << "свідоцтво" << true << 9;
    QTest::newRow("10 keeps grade 11") << "10" << int(cn11) << false << int(cn11) << "" << false << 10;
    QTest::newRow("10 клас keeps grade 9") << "10 клас" << int(cn9) << false << int(cn9) << "" << false << 10;
    QTest::newRow("10 keeps old blank") << "10" << int(cn11_Old) << true << int(cn11_Old) << "" << false << 10;
    // Digits are read out of B1 and joined, so "1-1" counts as 11.
    QTest::newRow("digits run together") << "1-1" << int(cn9) << false << int(cn11) << "атестат" << true << 11;
}

void TestSheetImport::classFromB1()
{
    QFETCH(QString, b1);
    QFETCH(int, before);
    QFETCH(bool, oldBlank);
    QFETCH(int, after);
    QFETCH(QString, get);
    QFETCH(bool, classEvent);

    Sheet sheet;
    sheet.classCell = b1;
    sheet.rows = {graduateRow("Бондар Ігор", "ч")};
    Run run;
    run.options.CurrentClass = TClassNum(before);
    run.options.OldBlank = oldBlank;
    run.import(sheet.values());
    QCOMPARE(int(run.options.CurrentClass), after);
    QCOMPARE(run.data.Pupils.at(0).Get, get);
    QCOMPARE(run.observer.events.contains("class"), classEvent);

    // The sheet report gives K as "class" and the class the import left as "current_class".
    QFETCH(int, sheetClass);
    QCOMPARE(run.outcome.sheetClass, sheetClass);
    // The report must begin with the class read from B1, then the class left in the options,
    // mapped through gradeNumber. For "10 keeps grade 11" that is class 10 followed by the grade
    // of cn11. startsWith also fixes the order of the two keys.
    const QByteArray json = CheckSheetReport::of(run.options, run.data, run.outcome).json();
    const QByteArray head = "{\"class\":" + QByteArray::number(sheetClass) + ",\"current_class\":"
                            + QByteArray::number(gradeNumber(TClassNum(after))) + ",";
    QVERIFY2(json.startsWith(head), json.left(60).constData());
}

// All ASCII digits in the text are joined and parsed: "№ 9-Б клас" gives 9 and "9,5" gives 95. The
// default 7 is returned when there are no digits or when the joined number does not fit, as with
// fourteen nines. A non-ASCII digit does not count.
void TestSheetImport::digitsToIntDef_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << "11" << 11;
    QTest::newRow("letters around") << "№ 9-Б клас" << 9;
    QTest::newRow("no digits") << "клас" << 7;
    QTest::newRow("empty") << "" << 7;
    QTest::newRow("decimal comma joins") << "9,5" << 95;
    QTest::newRow("too long for a number") << "99999999999999" << 7;
    QTest::newRow("Arabic-Indic digits are not digits") << "\u0669" << 7;
}

void TestSheetImport::digitsToIntDef()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(DigitsToIntDef(text, 7), expected);
}

// Each case gives a header, one graduate row and what must come of them; the averages column shows
// that the columns after the markers still line up.
void TestSheetImport::headerShapes_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QStringList>("dpaSubjects");
    QTest::addColumn<bool>("dpaPresent");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("dpa");
    QTest::addColumn<QString>("average12");

    QStringList gap = standardHeader();
    // Inserting at index 6 adds an unnamed subject at column 7 and moves every later column one
    // step right; the row gets its mark 8 in the same place, and the empty name is kept as a
    // subject.
    gap.insert(6, "");
    QStringList gapRow = graduateRow("Гнатюк Ян", "ч");
    gapRow.insert(6, "8");
    QTest::newRow("empty subject name between two")
        << gap << gapRow << QStringList{"Українська мова", "", "Математика"}
        << QStringList{"Українська мова", "Математика"} << true << QStringList{"10", "8", "11"}
        << QStringList{"9", ""} << "10,5";

    // The markers at columns 7 and 8 are adjacent, so there is no attestation column: the
    // attestation names come out empty and DpaColumnsPresent false, while the average at column 9
    // is still read.
    QStringList adjacent = {"№", "ПІБ", "Стать", "Серія", "Номер", "Українська мова", "*", "*", "Сер", "200", "*"};
    QStringList adjacentRow = {"1", "Гнатюк Ян", "ч", "АБ", "1", "7", "", "", "8,5"};
    QTest::newRow("two adjacent markers") << adjacent << adjacentRow << QStringList{"Українська мова"}
                                          << QStringList{} << false << QStringList{"7"} << QStringList{}
                                          << "8,5";

    QStringList emptyNames = standardHeader();
    // Indices 8 and 9 are columns 9 and 10, the attestation names. The columns are still read but
    // count as not present, and the empty names stay in the list.
    emptyNames[8] = "";
    emptyNames[9] = "";
    QTest::newRow("attestation columns without names")
        << emptyNames << graduateRow("Гнатюк Ян", "ч") << QStringList{"Українська мова", "Математика"}
        << QStringList{"", ""} << false << QStringList{"10", "11"} << QStringList{"9", ""} << "10,5";

    QStringList noDpaMarks = graduateRow("Гнатюк Ян", "ч");
    // This clears the only filled attestation cell. With both cells empty, DPA becomes an empty
    // list rather than two empty strings, and bDpaWasEmpty is set.
    noDpaMarks[8] = "";
    QTest::newRow("all attestation cells empty")
        << standardHeader() << noDpaMarks << QStringList{"Українська мова", "Математика"}
        << QStringList{"Українська мова", "Математика"} << true << QStringList{"10", "11"} << QStringList{}
        << "10,5";

    // The first marker sits right after the number column, so there are no subjects; the single
    // attestation column and its mark are still read.
    QStringList noSubjects = {"№", "ПІБ", "Стать", "Серія", "Номер", "*", "ДПА", "*", "Сер", "200", "*"};
    QStringList noSubjectsRow = {"1", "Гнатюк Ян", "ч", "АБ", "1", "", "зар.", "", "9"};
    QTest::newRow("no subjects at all") << noSubjects << noSubjectsRow << QStringList{} << QStringList{"ДПА"}
                                        << true << QStringList{} << QStringList{"зар."} << "9";
}

void TestSheetImport::headerShapes()
{
    QFETCH(QStringList, header);
    QFETCH(QStringList, row);
    QFETCH(QStringList, subjects);
    QFETCH(QStringList, dpaSubjects);
    QFETCH(bool, dpaPresent);
    QFETCH(QStringList, marks);
    QFETCH(QStringList, dpa);
    QFETCH(QString, average12);

    Sheet sheet;
    sheet.header = header;
    sheet.rows = {row};
    Run run;
    run.import(sheet.values());
    QCOMPARE(messageTexts(run.outcome), QString());
    QCOMPARE(run.data.SubjectNames, subjects);
    QCOMPARE(run.data.DpaSubjectNames, dpaSubjects);
    QCOMPARE(run.data.DpaColumnsPresent, dpaPresent);
    const TPupil &p = run.data.Pupils.at(0);
    QCOMPARE(p.Marks, marks);
    // SubjCount must equal the count of non-empty marks, so an empty subject's mark does not
    // count.
    QCOMPARE(p.SubjCount, int(std::count_if(marks.begin(), marks.end(), [](auto &m) { return !m.isEmpty(); })));
    QCOMPARE(p.DPA, dpa);
    QCOMPARE(p.bDpaWasEmpty, dpa.isEmpty());
    QCOMPARE(p.Average12, average12);
}

// The list stops at the first row without a name, even when named rows follow it.
void TestSheetImport::graduateRowsEndAtFirstEmptyName_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("records");

    const QStringList a = graduateRow("Андрієнко А", "ч");
    const QStringList b = graduateRow("Бойко Б", "ж");
    const QStringList c = graduateRow("Власенко В", "ч");
    QStringList nameless = graduateRow("", "ч");

    QTest::newRow("last used row is a graduate") << QList<QStringList>{a, b, c}
                                                 << QStringList{"Андрієнко А", "Бойко Б", "Власенко В"} << 3;
    QTest::newRow("single graduate, nothing below") << QList<QStringList>{a} << QStringList{"Андрієнко А"} << 1;
    QTest::newRow("row without a name ends the list")
        << QList<QStringList>{a, nameless, c} << QStringList{"Андрієнко А"} << 1;
    // The empty row ends the list, so the note in column C below it is never read as a graduate.
    QTest::newRow("notes below the list") << QList<QStringList>{a, b, QStringList{}, QStringList{"", "", "примітка"}}
                                          << QStringList{"Андрієнко А", "Бойко Б"} << 2;
    // A row with only a number in column A still counts as a graduate row, so the sheet is not
    // refused: it imports nobody and sets Selected to -1, without a message.
    QTest::newRow("first row empty: nobody") << QList<QStringList>{QStringList{"1"}, a} << QStringList{} << 0;
}

void TestSheetImport::graduateRowsEndAtFirstEmptyName()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, listed);
    QFETCH(int, records);

    Sheet sheet;
    sheet.rows = rows;
    Run run;
    // Starting from earlier data shows that an import which succeeds replaces it entirely, even
    // with no graduates.
    run.data = previousImport();
    run.import(sheet.values());
    QCOMPARE(messageTexts(run.outcome), QString());
    QCOMPARE(run.data.ListItems, listed);
    QCOMPARE(run.data.Pupils.size(), records);
    for (int i = 0; i < listed.size(); ++i)
        QCOMPARE(run.data.Pupils.at(i).FIO, listed.at(i));
    QCOMPARE(run.data.Selected, listed.isEmpty() ? -1 : 0);
    QCOMPARE(run.data.ImportedFileName, QStringLiteral("/tmp/9-А.xlsx"));
}

// Each sheet is refused with exactly one error message.
void TestSheetImport::refusedSheetsKeepThePreviousData_data()
{
    QTest::addColumn<SheetValues>("values");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty sheet") << SheetValues() << ImportTexts::dataIsClear();

    Sheet two;
    // Index 10 is the second marker (column 11), so only two markers are left.
    two.header[10] = "";
    two.rows = {graduateRow("А", "ч")};
    QTest::newRow("two markers") << two.values() << ImportTexts::badFormat();

    Sheet four;
    four.header.append("*");
    four.rows = {graduateRow("А", "ч")};
    QTest::newRow("four markers") << four.values() << ImportTexts::badFormat();

    Sheet spaced;
    // A marker must be exactly "*"; a leading space makes it ordinary text.
    spaced.header[7] = " *";
    spaced.rows = {graduateRow("А", "ч")};
    QTest::newRow("marker with a space is no marker") << spaced.values() << ImportTexts::badFormat();

    Sheet headerOnly;
    QTest::newRow("no rows below the header") << headerOnly.values() << ImportTexts::noGraduateRows();

    // Without a third row there is no header row at all; this gives badFormat, not the
    // noGraduateRows that a header with nothing below it gives.
    SheetValues twoRows;
    twoRows.setCell(1, 2, CellValue::fromString("9"));
    twoRows.setCell(2, 1, CellValue::fromString("*"));
    QTest::newRow("two rows only") << twoRows << ImportTexts::badFormat();
}

void TestSheetImport::refusedSheetsKeepThePreviousData()
{
    QFETCH(SheetValues, values);
    QFETCH(QString, error);

    Run run;
    run.data = previousImport();
    run.options.CurrentClass = cn11;
    run.import(values);

    QCOMPARE(run.outcome.messages, (QList<ImportMessage>{{ImportMessage::Error, error}}));
    QVERIFY(run.outcome.hasError());
    // The list and both subject lists are emptied; the records, the class and
    // the file name stay as they were.
    QVERIFY(run.data.ListItems.isEmpty());
    QVERIFY(run.data.SubjectNames.isEmpty());
    QVERIFY(run.data.DpaSubjectNames.isEmpty());
    QCOMPARE(run.data.Selected, -1);
    // The two old records are still there, but with Selected at -1 no graduate is selected.
    QCOMPARE(run.data.selectedPupil(), nullptr);
    QCOMPARE(run.data.Pupils.size(), 2);
    QCOMPARE(int(run.options.CurrentClass), int(cn11));
    QCOMPARE(run.data.ImportedFileName, QStringLiteral("/old/відомість.xlsx"));
    // The print tab is not activated on refusal, while the caption is still updated.
    QVERIFY(!run.observer.events.contains("print tab"));
    QVERIFY(run.observer.events.contains("caption"));
}

// The markers are looked for from column F onwards, so markers to the left of the subjects are
// never found; which of them is first missed decides the message.
void TestSheetImport::brokenHeaderLeavesNothingHalfImported_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QString>("error");

    // Three markers, but the scans from column F never meet the first or the second.
    QTest::newRow("markers left of the subjects")
        << QStringList{"*", "*", "*", "", "", "Українська мова", "Математика"} << ImportTexts::subjectMarkerMissing();
    QTest::newRow("second marker left of the subjects")
        << QStringList{"*", "", "*", "", "", "Українська мова", "*", "Математика"} << ImportTexts::dpaMarkerMissing();
}

// The list, both subject lists and the attestation flag are cleared, while the file name stays the
// old one.
void TestSheetImport::brokenHeaderLeavesNothingHalfImported()
{
    QFETCH(QStringList, header);
    QFETCH(QString, error);

    Sheet sheet;
    sheet.classCell = "11";
    sheet.header = header;
    sheet.rows = {graduateRow("А", "ч"), graduateRow("Б", "ж")};
    Run run;
    run.data = previousImport();
    run.import(sheet.values());

    QCOMPARE(run.outcome.messages, (QList<ImportMessage>{{ImportMessage::Error, error}}));
    QVERIFY(run.data.ListItems.isEmpty());
    QVERIFY(run.data.SubjectNames.isEmpty());
    QVERIFY(run.data.DpaSubjectNames.isEmpty());
    QVERIFY(!run.data.DpaColumnsPresent);
    QCOMPARE(run.data.Selected, -1);
    QCOMPARE(run.data.ImportedFileName, QStringLiteral("/old/відомість.xlsx"));
    // The class was already taken from B1 when the header was read.
    QCOMPARE(int(run.options.CurrentClass), int(cn11));
}

// Each file fails while it is being read, before any of its sheet is looked at.
void TestSheetImport::unreadableFileNamesFileAndReason_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("text named .xlsx") << QStringLiteral(TARVIL_FIXTURES_DIR "/import/not_a_workbook.xlsx");
    QTest::newRow("truncated xlsx") << QStringLiteral(TARVIL_FIXTURES_DIR "/sheets/corrupt/truncated.xlsx");
    QTest::newRow("zip bomb") << QStringLiteral(TARVIL_FIXTURES_DIR "/sheets/corrupt/zip_bomb.xlsx");
    QTest::newRow("truncated ods") << QStringLiteral(TARVIL_FIXTURES_DIR "/sheets/corrupt/truncated.ods");
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/відомість.xls");
}

// The message opens with a fixed line holding the native form of the path, then a carriage return
// and the reader's own reason.
void TestSheetImport::unreadableFileNamesFileAndReason()
{
    QFETCH(QString, path);
    GraduateData data = previousImport();
    CompositionOptions options;
    options.CurrentClass = cn11;
    SharedData shared;
    RecordingObserver observer;
    SheetImport importer(data, options, shared, observer);

    const ImportOutcome outcome = importer.importFile(path);
    QCOMPARE(outcome.messages.size(), 1);
    QCOMPARE(outcome.messages.at(0).kind, ImportMessage::Error);
    const QString text = outcome.messages.at(0).text;
    QVERIFY2(text.startsWith("Не вдалося прочитати оціночну відомість «" + QDir::toNativeSeparators(path) + "».\r"),
             qPrintable(text));
    QVERIFY2(text.section(u'\r', 1).size() > 5, qPrintable(text)); // the reader's reason follows

    // Nothing was touched: not even the list.
    QCOMPARE(data.ListItems, previousImport().ListItems);
    QCOMPARE(data.SubjectNames, previousImport().SubjectNames);
    QCOMPARE(data.Selected, 1);
    QCOMPARE(data.ImportedFileName, previousImport().ImportedFileName);
    QCOMPARE(int(options.CurrentClass), int(cn11));
    // A read failure happens before the list is cleared, unlike a refused sheet, which empties it.
    QVERIFY(!observer.events.contains("list cleared"));
    // The busy state is released even on failure.
    QCOMPARE(observer.events.last(), QStringLiteral("idle"));
}

// A missing gender is reported as an error, but the import still completes: every graduate is
// listed, a missing gender reads as male, and a selection is made. The message gives a heading
// line, a blank line, then each name followed by a carriage return.
void TestSheetImport::missingGenderIsReportedAfterImport()
{
    Sheet sheet;
    sheet.rows = {graduateRow("Андрієнко А", ""), graduateRow("Бойко Б", "ж"), graduateRow("Власенко В", "")};
    Run run;
    run.import(sheet.values(), "/home/u/11-Б.ods");

    QCOMPARE(run.outcome.messages,
             (QList<ImportMessage>{{ImportMessage::Error, "Не вказано стать:\r\rАндрієнко А\rВласенко В\r"}}));
    QCOMPARE(run.data.ListItems, QStringList({"Андрієнко А", "Бойко Б", "Власенко В"}));
    QVERIFY(!run.data.Pupils.at(0).IsFemale);
    QCOMPARE(run.data.Selected, 0);
    QCOMPARE(run.data.ImportedFileName, QStringLiteral("/home/u/11-Б.ods"));
    // The selection changes, but the print tab is not activated.
    QVERIFY(run.observer.events.contains("selection"));
    QVERIFY(!run.observer.events.contains("print tab"));
}

// The warning depends on how many marks a graduate has, not on the number of subject columns: 30
// columns with 24 marks give none, while 25 marks do.
void TestSheetImport::tooManyMarksWarns_data()
{
    QTest::addColumn<int>("subjects");
    QTest::addColumn<int>("marked");
    QTest::addColumn<bool>("warned");
    QTest::newRow("24 marks fit") << 30 << 24 << false;
    QTest::newRow("25 marks") << 25 << 25 << true;
    QTest::newRow("30 marks") << 30 << 30 << true;
}

void TestSheetImport::tooManyMarksWarns()
{
    QFETCH(int, subjects);
    QFETCH(int, marked);
    QFETCH(bool, warned);

    Sheet sheet;
    // Five fixed columns, then the subjects. In the markers added below, the first two are
    // adjacent, so there are no attestation columns; the third follows the two unnamed average
    // columns.
    sheet.header = {"№", "ПІБ", "Стать", "Серія", "Номер"};
    QStringList row{"1", "Богдан Б", "", "АБ", "1"}; // missing gender too: error first, then the warning
    for (int i = 0; i < subjects; ++i) {
        sheet.header << QStringLiteral("Предмет %1").arg(i + 1);
        row << (i < marked ? QStringLiteral("10") : QString());
    }
    sheet.header << "*" << "*" << "" << "" << "*";
    sheet.rows = {row};
    Run run;
    run.import(sheet.values());

    QCOMPARE(run.data.Pupils.at(0).SubjCount, marked);
    QCOMPARE(run.data.Pupils.at(0).Marks.size(), subjects);
    QList<ImportMessage> expected{{ImportMessage::Error, "Не вказано стать:\r\rБогдан Б\r"}};
    if (warned)
        expected.append({ImportMessage::Warning,
                         "Стандартний бланк не розрахований на таку кількість предметів.\r"
                         "Можна задіяти нестандартні вільні місця на бланку через контекстне меню"});
    QCOMPARE(run.outcome.messages, expected);
    // The option to use extra places on the blank is offered exactly when the warning is given.
    QCOMPARE(run.outcome.offerExtraPlaces, warned);
}

// 0 stops right after the workbook is read, 2 stops once two graduates are listed, and -1 never
// stops.
void TestSheetImport::stopButton_data()
{
    QTest::addColumn<int>("stopAfterRows");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("before reading") << 0 << QStringList{};
    QTest::newRow("after two rows") << 2 << QStringList{"А", "Б"};
    QTest::newRow("never") << -1 << QStringList{"А", "Б", "В"};
}

void TestSheetImport::stopButton()
{
    QFETCH(int, stopAfterRows);
    QFETCH(QStringList, listed);

    Sheet sheet;
    sheet.classCell = "11";
    sheet.rows = {graduateRow("А", "ч"), graduateRow("Б", "ж"), graduateRow("В", "ч")};
    Run run;
    run.data = previousImport();
    run.observer.stopAfterRows = stopAfterRows;
    run.import(sheet.values());

    QCOMPARE(messageTexts(run.outcome), QString());
    QVERIFY(run.observer.events.contains("stop cleared"));
    QVERIFY(run.observer.events.contains("caption"));
    if (stopAfterRows == 0) {
        // Pressed while the workbook was read: nothing changed at all.
        QVERIFY(run.outcome.stoppedBeforeReading);
        QCOMPARE(run.data.ListItems, previousImport().ListItems);
        QCOMPARE(run.data.Selected, 1);
        // B1 says 11, but stopping before reading leaves the class at cn9, its starting value
        // here.
        QCOMPARE(int(run.options.CurrentClass), int(cn9));
        QCOMPARE(run.data.ImportedFileName, previousImport().ImportedFileName);
        QVERIFY(!run.observer.events.contains("list cleared"));
        return;
    }
    // What was read stays, and the rest of the import runs on it.
    QVERIFY(!run.outcome.stoppedBeforeReading);
    QCOMPARE(run.data.ListItems, listed);
    // All three records are kept, although only two were listed before the stop.
    QCOMPARE(run.data.Pupils.size(), 3);
    QCOMPARE(run.data.Selected, 0);
    QCOMPARE(int(run.options.CurrentClass), int(cn11));
    QCOMPARE(run.data.ImportedFileName, QStringLiteral("/tmp/9-А.xlsx"));
    QVERIFY(run.observer.events.contains("print tab"));
}

// The full order of the window calls for a two-graduate import. help:1 comes from the empty school
// names in SharedData, and the stop request is cleared and the caption updated before the window
// goes idle.
void TestSheetImport::windowSeesTheImportInOrder()
{
    Sheet sheet;
    sheet.rows = {graduateRow("А", "ч"), graduateRow("Б", "ж")};
    Run run;
    run.import(sheet.values());
    QCOMPARE(run.observer.events,
             QStringList({"busy", "wait:Імпорт даних...", "list cleared", "class", "listed:А", "listed:Б",
                          "selection", "help:1", "print tab", "wait off", "stop cleared", "caption", "idle"}));
}

// The second help paragraph depends on the school names. With grade 9 complete but grade 11
// missing its second line there is one paragraph; once that line is set there are two.
void TestSheetImport::helpTextFollowsSchoolNames()
{
    SharedData shared;
    QCOMPARE(ImportTexts::helpAfterImport(shared),
             QStringList{"Попередній перегляд у центрі вікна показує майбутній додаток виділеного в списку випускника."});
    shared.SchoolNames.Grade9.setLine1("Школа");
    shared.SchoolNames.Grade9.setLine2("№ 1");
    shared.SchoolNames.Grade11.setLine1("Школі");
    QCOMPARE(ImportTexts::helpAfterImport(shared).size(), 1);
    shared.SchoolNames.Grade11.setLine2("№ 1");
    QCOMPARE(ImportTexts::helpAfterImport(shared),
             QStringList({"Попередній перегляд у центрі вікна показує майбутній додаток виділеного в списку випускника.",
                          "Виведення на принтер здійснюється по одному додатку.\rПісля відправлення на друк "
                          "поточного додатку виділення автоматично переходить до наступного."}));
}

// The same Run imports twice; the second, smaller sheet must leave nothing of the first. Its
// adjacent markers give no attestation columns, which also clears DpaColumnsPresent.
void TestSheetImport::newImportReplacesThePreviousOne()
{
    Run run;
    Sheet first;
    first.header = standardHeader();
    first.rows = {graduateRow("А", "ч"), graduateRow("Б", "ж"), graduateRow("В", "ч")};
    run.import(first.values(), "/a.xlsx");
    QCOMPARE(run.data.Pupils.size(), 3);

    Sheet second;
    second.header = {"№", "ПІБ", "Стать", "Серія", "Номер", "Фізика", "*", "*", "", "", "*"};
    second.rows = {{"1", "Г", "ч", "ВВ", "2", "12"}};
    run.import(second.values(), "/b.xlsx");
    QCOMPARE(run.data.ListItems, QStringList{"Г"});
    QCOMPARE(run.data.Pupils.size(), 1);
    QCOMPARE(run.data.SubjectNames, QStringList{"Фізика"});
    QVERIFY(run.data.DpaSubjectNames.isEmpty());
    QVERIFY(!run.data.DpaColumnsPresent);
    QCOMPARE(run.data.Pupils.at(0).Marks, QStringList{"12"});
    QCOMPARE(run.data.ImportedFileName, QStringLiteral("/b.xlsx"));
}

QTEST_GUILESS_MAIN(TestSheetImport)
#include "tst_sheetimport.moc"
