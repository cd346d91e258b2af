/*
 * Checks the workbook reader against ODS fixtures. Each row of cells_data names a file, a 1-based
 * row and column, the expected CellValue kind and the expected text, and each row of
 * usedRange_data gives the expected last row, last column and cell count. The slots pass only the
 * ODS fixture folder to the shared checks from ReaderChecks.h, so the data rows carry everything
 * else. Expected texts use comma decimals and day.month.year dates, as cellText gives them for the
 * Ukrainian locale in the sheet values tests.
 */
#include "ReaderChecks.h"
#include "core/graduates/sheet/WorkbookReader.h"

#include <QTest>

class TestOdsReader : public QObject
{
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void usedRange_data();
    void usedRange();
};

void TestOdsReader::cells_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");

    // Names each row "handmade: …" and streams the fixture file first; the returned QTestData
    // reference lets the row, column, kind and text follow on the same line.
    const auto hand = [](const char *what) -> QTestData & { return QTest::addRow("handmade: %s", what) << QStringLiteral("handmade_cells.ods"); };
    // Row 1 column 1 is read from the second table, so the reader must follow the table marked
    // active, not simply the first one.
    hand("float on the active (second) table") << 1 << 1 << int(CellValue::Number) << "10,5";
    // Percentages and currencies give their bare stored value, 0,25 rather than a percent form.
    hand("percentage is its value") << 1 << 2 << int(CellValue::Number) << "0,25";
    hand("currency is its value") << 1 << 3 << int(CellValue::Number) << "1234,5";
    hand("date") << 1 << 4 << int(CellValue::DateTime) << "05.03.2024";
    hand("date and time") << 1 << 5 << int(CellValue::DateTime) << "01.06.2007 13:45:30";
    hand("time") << 1 << 6 << int(CellValue::DateTime) << "12:30:00";
    hand("true") << 1 << 7 << int(CellValue::Boolean) << "True";
    hand("false") << 1 << 8 << int(CellValue::Boolean) << "False";
    hand("error result") << 1 << 9 << int(CellValue::Error) << "#DIV/0!";
    hand("string value attribute") << 1 << 10 << int(CellValue::String) << "ab";
    hand("spaces, tab and line break") << 2 << 1 << int(CellValue::String) << "a b   c\td\ne";
    hand("paragraphs joined by line feeds") << 2 << 2 << int(CellValue::String)
                                            << "перший\nдругий з   відступом\n";
    hand("a note is not the cell's text") << 2 << 3 << int(CellValue::String) << "with note";
    // One cell with a repeat count fills columns 4 to 6; the first and third copies both read 7.
    hand("repeated value, first") << 2 << 4 << int(CellValue::Number) << "7";
    hand("repeated value, third") << 2 << 6 << int(CellValue::Number) << "7";
    hand("spanned cell") << 2 << 7 << int(CellValue::String) << "merged";
    // Column 8 lies under the span that starts at column 7, so it reads Empty with no text.
    hand("covered cell shows nothing") << 2 << 8 << int(CellValue::Empty) << "";
    hand("repeated row, first") << 3 << 3 << int(CellValue::String) << "twice";
    hand("repeated row, second") << 4 << 3 << int(CellValue::String) << "twice";
    // Rows 3 and 4 come from one repeated row; row 5 is empty, yet later rows such as row 8 keep
    // their numbers, so empty repeats must still advance the row count.
    hand("empty repeated rows keep counting") << 5 << 3 << int(CellValue::Empty) << "";
    hand("row inside a row group") << 8 << 1 << int(CellValue::Number) << "-0,001";
    // The number is written in the 15-digit form with an exponent, 1E-7, not as the cell's shown
    // text.
    hand("value wins over display text") << 8 << 2 << int(CellValue::Number) << "1E-7";
    hand("text without a value type") << 8 << 3 << int(CellValue::String) << "no type";
    hand("markup white space collapses, written spaces stay") << 8 << 4 << int(CellValue::String) << "raw white  space ";

    const auto lo = [](const char *what) -> QTestData & { return QTest::addRow("libreoffice: %s", what) << QStringLiteral("libreoffice_cells.ods"); };
    lo("string") << 1 << 1 << int(CellValue::String) << "Привіт";
    lo("decimal") << 1 << 2 << int(CellValue::Number) << "10,5";
    // LibreOffice turns imported booleans into =TRUE() formulas with a number result.
    lo("boolean as LibreOffice stores it") << 1 << 4 << int(CellValue::Number) << "1";
    lo("error") << 1 << 6 << int(CellValue::Error) << "#DIV/0!";
    lo("0.1+0.2") << 2 << 1 << int(CellValue::Number) << "0,3";
    lo("one third") << 2 << 2 << int(CellValue::Number) << "0,333333333333333";
    lo("date") << 3 << 1 << int(CellValue::DateTime) << "05.03.2024";
    lo("date and time") << 3 << 2 << int(CellValue::DateTime) << "01.06.2007 13:45:30";
    lo("line feed") << 4 << 1 << int(CellValue::String) << "рядок 1\nрядок 2";
    lo("formula result") << 4 << 2 << int(CellValue::Number) << "21";
    lo("merged cell") << 5 << 1 << int(CellValue::String) << "merged";
    lo("covered part of the merge") << 5 << 2 << int(CellValue::Empty) << "";
    lo("after the merge") << 5 << 3 << int(CellValue::String) << "after merge";
    lo("spaces kept") << 6 << 4 << int(CellValue::String) << "  spaced  text  ";
    lo("last cell") << 9 << 8 << int(CellValue::String) << "last";

    // Without settings, or with an active table name that matches no table, reading falls back to
    // the first table.
    QTest::newRow("no settings: first table") << "no_settings.ods" << 1 << 1 << int(CellValue::String) << "first table";
    QTest::newRow("active table missing: first table") << "active_missing.ods" << 1 << 1 << int(CellValue::Number) << "1";
}

void TestOdsReader::cells()
{
    checkCellFromData(QStringLiteral(TARVIL_FIXTURES_DIR "/sheets/ods/"));
}

void TestOdsReader::usedRange_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<int>("cells");
    // The handmade table pads to 1,048,576 rows and 16,384 columns with empty
    // repeats: the used range stops at the last value.
    QTest::newRow("handmade") << "handmade_cells.ods" << 8 << 10 << 23;
    // The LibreOffice file also holds 23 values, and its last one is at row 9 column 8, the "last
    // cell" row of cells_data; the handmade range ends at row 8 and column 10.
    QTest::newRow("libreoffice") << "libreoffice_cells.ods" << 9 << 8 << 23;
}

void TestOdsReader::usedRange()
{
    checkUsedRangeFromData(QStringLiteral(TARVIL_FIXTURES_DIR "/sheets/ods/"));
}

QTEST_GUILESS_MAIN(TestOdsReader)
#include "tst_odsreader.moc"
