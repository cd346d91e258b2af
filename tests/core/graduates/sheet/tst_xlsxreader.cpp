/*
 * Tests the .xlsx reader on fixtures from two writers, a handmade file and a file whose only cell
 * sits in the grid's far corner. cells and usedRange only build their rows here; the checks run in
 * checkCellFromData and checkUsedRangeFromData, which get the fixture directory and read the rows
 * by column name. Expected texts write numbers with a decimal comma and dates as DD.MM.YYYY, and a
 * row whose kind is Empty expects no value there. Two further tests read particular cells directly
 * and check that readWorkbookBytes chooses the reader by the bytes' content.
 */
#include "ReaderChecks.h"
#include "core/graduates/sheet/WorkbookReader.h"

#include <QTest>

namespace {
QString fixture(const QString &name)
{
    // Must agree with the directory passed to the ReaderChecks helpers in cells and usedRange.
    return QStringLiteral(TARVIL_FIXTURES_DIR "/sheets/xlsx/") + name;
}
const QLocale kUkrainian(QLocale::Ukrainian, QLocale::Ukraine);
} // namespace

class TestXlsxReader : public QObject
{
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void usedRange_data();
    void usedRange();
    void richAndEscapedSharedStrings();
    void dispatchIsByContentNotName();
};

void TestXlsxReader::cells_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // kind is carried as an int, so this file needs no metatype for CellValue::Kind.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");

    // openpyxl writes absolute part targets and no cached formula results;
    // LibreOffice writes relative targets, shared strings and cached results.
    for (const char *file : {"openpyxl_cells.xlsx", "libreoffice_cells.xlsx"}) {
        // Captures the file and returns the QTestData so the call can chain the other columns; a
        // tag reads e.g. "openpyxl_cells.xlsx: decimal".
        const auto row = [file](const char *what) -> QTestData & { return QTest::addRow("%s: %s", file, what) << QString::fromLatin1(file); };
        row("string on the active (second) sheet") << 1 << 1 << int(CellValue::String) << "Привіт";
        row("decimal") << 1 << 2 << int(CellValue::Number) << "10,5";
        row("whole") << 1 << 3 << int(CellValue::Number) << "3";
        row("true") << 1 << 4 << int(CellValue::Boolean) << "True";
        row("false") << 1 << 5 << int(CellValue::Boolean) << "False";
        row("error") << 1 << 6 << int(CellValue::Error) << "#DIV/0!";
        row("0.1+0.2") << 2 << 1 << int(CellValue::Number) << "0,3";
        row("one third") << 2 << 2 << int(CellValue::Number) << "0,333333333333333";
        row("1E20") << 2 << 3 << int(CellValue::Number) << "1E20";
        row("small negative") << 2 << 4 << int(CellValue::Number) << "-2,5E-7";
        row("custom date format") << 3 << 1 << int(CellValue::DateTime) << "05.03.2024";
        row("date with time") << 3 << 2 << int(CellValue::DateTime) << "01.06.2007 13:45:30";
        row("built-in date format 14") << 3 << 3 << int(CellValue::DateTime) << "05.03.2024";
        row("letters only in quotes: a number") << 3 << 4 << int(CellValue::Number) << "45356";
        row("elapsed time format") << 3 << 5 << int(CellValue::DateTime) << "12:00:00";
        row("line feed kept") << 4 << 1 << int(CellValue::String) << "рядок 1\nрядок 2";
        row("merged cell's value") << 5 << 1 << int(CellValue::String) << "merged";
        // Only the top-left cell of a merge holds the value; the others read as having none.
        row("rest of a merge is empty") << 5 << 2 << int(CellValue::Empty) << "";
        row("spaces kept") << 6 << 4 << int(CellValue::String) << "  spaced  text  ";
        row("last cell") << 9 << 8 << int(CellValue::String) << "last";
    }
    // The two writers differ at (4,2), so those rows are added outside the loop.
    QTest::newRow("openpyxl: formula without cached value is empty")
        << "openpyxl_cells.xlsx" << 4 << 2 << int(CellValue::Empty) << "";
    QTest::newRow("libreoffice: cached number of a formula")
        << "libreoffice_cells.xlsx" << 4 << 2 << int(CellValue::Number) << "21";
    QTest::newRow("libreoffice: cached string of a formula")
        << "libreoffice_cells.xlsx" << 4 << 3 << int(CellValue::String) << "Привіт!";

    // Same pattern for the handmade file, whose name is fixed.
    const auto hand = [](const char *what) -> QTestData & { return QTest::addRow("handmade: %s", what) << QStringLiteral("handmade_cells.xlsx"); };
    hand("shared string") << 1 << 1 << int(CellValue::String) << "plain";
    // Unlike the .xls reader, an empty shared string here gives no cell at all.
    hand("empty shared string is no value") << 1 << 4 << int(CellValue::Empty) << "";
    hand("inline string") << 1 << 5 << int(CellValue::String) << "inline";
    hand("inline string of runs") << 1 << 6 << int(CellValue::String) << "inline runs";
    hand("1904 system day 0") << 2 << 1 << int(CellValue::DateTime) << "01.01.1904";
    hand("1904 system custom date-time") << 2 << 2 << int(CellValue::DateTime) << "05.03.2023 18:00:00";
    hand("quoted letters in custom format") << 2 << 3 << int(CellValue::Number) << "7";
    hand("colour bracket is not a date") << 2 << 4 << int(CellValue::Number) << "2,5";
    hand("built-in 47 in 1904 system") << 2 << 5 << int(CellValue::DateTime) << "01.01.1904 12:00:00";
    // A style index past the end of the table still reads the number, as a plain number, instead
    // of failing.
    hand("style index past the table") << 2 << 6 << int(CellValue::Number) << "8";
    hand("formula never calculated") << 3 << 1 << int(CellValue::Empty) << "";
    hand("formula string result") << 3 << 2 << int(CellValue::String) << "ab";
    hand("formula number result") << 3 << 3 << int(CellValue::Number) << "6";
    hand("formula boolean result") << 3 << 4 << int(CellValue::Boolean) << "True";
    hand("formula error result") << 3 << 5 << int(CellValue::Error) << "#DIV/0!";
    hand("error constant") << 3 << 6 << int(CellValue::Error) << "#N/A";
    hand("row and cells without references") << 4 << 1 << int(CellValue::Number) << "1";
    hand("second cell without reference") << 4 << 2 << int(CellValue::Number) << "2";
    hand("cell after a referenced one") << 4 << 6 << int(CellValue::Number) << "6";
    hand("ISO date cell") << 5 << 1 << int(CellValue::DateTime) << "05.03.2024 10:20:30";
    hand("boolean false") << 5 << 2 << int(CellValue::Boolean) << "False";
    hand("number with spaces and exponent") << 5 << 3 << int(CellValue::Number) << "1500";
    hand("unreadable number kept as text") << 5 << 4 << int(CellValue::String) << "not a number";
    hand("last row") << 7 << 3 << int(CellValue::String) << "bottom";
    // 1048576 × 16384 is the largest .xlsx grid, so this checks the reader keeps the highest row
    // and column.
    QTest::newRow("far corner under a prefixed namespace")
        << "far_corner.xlsx" << 1048576 << 16384 << int(CellValue::Number) << "42";
}

void TestXlsxReader::cells()
{
    checkCellFromData(QStringLiteral(TARVIL_FIXTURES_DIR "/sheets/xlsx/"));
}

void TestXlsxReader::usedRange_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<int>("cells");
    // Counts cover every non-empty cell, including ones that cells_data does not list.
    QTest::newRow("openpyxl") << "openpyxl_cells.xlsx" << 9 << 8 << 21;
    QTest::newRow("libreoffice") << "libreoffice_cells.xlsx" << 9 << 8 << 23;
    QTest::newRow("handmade") << "handmade_cells.xlsx" << 7 << 6 << 25;
    QTest::newRow("far corner holds one cell") << "far_corner.xlsx" << 1048576 << 16384 << 1;
}

void TestXlsxReader::usedRange()
{
    checkUsedRangeFromData(QStringLiteral(TARVIL_FIXTURES_DIR "/sheets/xlsx/"));
}

void TestXlsxReader::richAndEscapedSharedStrings()
{
    // These two cells are checked here rather than in cells_data, by their exact text.
    const WorkbookReadResult r = readWorkbook(fixture(QStringLiteral("handmade_cells.xlsx")));
    QVERIFY2(r.ok(), qPrintable(r.error));
    // Runs are joined; the phonetic hint is not part of the text.
    QCOMPARE(r.values.text(1, 2), QStringLiteral("Жирний і курсив"));
    // _x000D_ is a carriage return; _x005F_ escapes the underscore of a literal "_x0041_".
    QCOMPARE(r.values.text(1, 3), QStringLiteral("line\rbreak_x0041_"));
}

void TestXlsxReader::dispatchIsByContentNotName()
{
    QFile f(fixture(QStringLiteral("libreoffice_cells.xlsx")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // readWorkbookBytes gets no file name, so only the content can select the reader.
    const WorkbookReadResult viaDispatch = readWorkbookBytes(bytes);
    QVERIFY2(viaDispatch.ok(), qPrintable(viaDispatch.error));
    QCOMPARE(viaDispatch.values.text(1, 1), QStringLiteral("Привіт"));
    // The .ods reader refuses a package that is not OpenDocument.
    QVERIFY(!readOds(bytes).ok());
}

QTEST_GUILESS_MAIN(TestXlsxReader)
#include "tst_xlsxreader.moc"
