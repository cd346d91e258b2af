/*
 * Tests the .xls reader: each test loads a fixture from the fixtures directory (inflating ".zz"
 * files first), runs it through readXls or the content-dispatching readWorkbook and
 * readWorkbookBytes, and checks the WorkbookReadResult. Data-driven slots pair a _data function
 * that adds named rows with a body that QFETCHes them, so QTest reports each row separately.
 * Successful reads are checked through SheetValues' 1-based cell(row, col), which gives null where
 * there is no value. Failed reads must leave values empty and carry an error that passes
 * isUserReadableReason. The robustness tests build damaged inputs from good fixtures by cutting
 * them short or flipping bytes.
 */
#include "core/graduates/sheet/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

// Registers CellValue::Kind as a metatype so that QTest::addColumn and QFETCH can carry it as a
// column in cellKinds_data.
Q_DECLARE_METATYPE(CellValue::Kind)

namespace {

QString xlsFixture(const QString &name)
{
    // The literals join at compile time, so TARVIL_FIXTURES_DIR must expand to a string literal.
    return QStringLiteral(TARVIL_FIXTURES_DIR "/sheets/xls/") + name;
}

// Files of mostly empty sectors are stored compressed (".zz"): qCompress framing.
QByteArray fixtureBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(path));
    const QByteArray bytes = file.readAll();
    // qUncompress expects the four-byte length prefix that qCompress writes; files with any other
    // ending are returned as read.
    return path.endsWith(QLatin1String(".zz")) ? qUncompress(bytes) : bytes;
}

WorkbookReadResult readFixture(const QString &name)
{
    // readXls parses the bytes as .xls directly, without the dispatch by content that readWorkbook
    // and readWorkbookBytes do.
    return readXls(fixtureBytes(xlsFixture(name)));
}

// Equal only when the used ranges and cell counts agree and each position is empty in both or
// holds equal values; the scan visits every position up to lastRow × lastColumn, which for
// biff_cells.xls is 65536 × 256 = 16,777,216 lookups.
bool sameValues(const SheetValues &a, const SheetValues &b)
{
    if (a.lastRow() != b.lastRow() || a.lastColumn() != b.lastColumn() || a.cellCount() != b.cellCount())
        return false;
    for (int row = 1; row <= a.lastRow(); ++row)
        for (int col = 1; col <= a.lastColumn(); ++col) {
            const CellValue *x = a.cell(row, col);
            const CellValue *y = b.cell(row, col);
            // bool(x) != bool(y) catches a cell present in only one sheet; the x && guard skips
            // the dereference when both are null.
            if (bool(x) != bool(y) || (x && !(*x == *y)))
                return false;
        }
    return true;
}

// Every error must read as a reason a user can act on: Ukrainian, no placeholders.
bool isUserReadableReason(const QString &error)
{
    // Static, so the pattern is compiled once across calls; the class covers the Ukrainian
    // alphabet, including the letters the Russian range lacks.
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яІіЇїЄє]"));
    // "%\d" matches a QString::arg placeholder such as "%1" left unfilled; this second pattern is
    // built anew on each call.
    return error.contains(cyrillic) && !error.contains(QRegularExpression(QStringLiteral("%\\d")));
}

} // namespace

// Each private slot is one test; a slot with a _data partner runs once for every row that partner
// adds.
class TestXlsReader : public QObject
{
    Q_OBJECT

private slots:
    void cellKinds_data();
    void cellKinds();
    void usedRange_data();
    void usedRange();
    void activeSheet_data();
    void activeSheet();
    void containerLayouts_data();
    void containerLayouts();
    void xltReadsLikeXls();
    void rejected_data();
    void rejected();
    void truncatedFileNeverLosesDataSilently_data();
    void truncatedFileNeverLosesDataSilently();
    void everySingleByteCorruptionIsHandled();
    void fuzzRegressions();
    void templateReadsExactly_data();
    void templateReadsExactly();
    void emptyTemplateHasHeadersAndNoGraduates();
};

void TestXlsReader::cellKinds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<CellValue::Kind>("kind");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");

    const auto str = [](const char *file, int row, int col, const QString &text) {
        // The row tag carries file, position and kind, e.g. "biff_cells.xls (1,1) string", so rows
        // for different fixtures and cells get distinct names.
        QTest::addRow("%s (%d,%d) string", file, row, col)
            << QString::fromLatin1(file) << row << col << CellValue::String << 0.0 << text;
    };
    // kind defaults to Number; dates and booleans pass it explicitly, and the tag prints it as an
    // int with the value formatted by %g.
    const auto num = [](const char *file, int row, int col, double v, CellValue::Kind kind = CellValue::Number) {
        QTest::addRow("%s (%d,%d) %d %g", file, row, col, int(kind), v)
            << QString::fromLatin1(file) << row << col << kind << v << QString();
    };
    const auto err = [](const char *file, int row, int col, const char *text) {
        QTest::addRow("%s (%d,%d) %s", file, row, col, text)
            << QString::fromLatin1(file) << row << col << CellValue::Error << 0.0 << QString::fromLatin1(text);
    };
    // An empty row expects cell() to return null, not a cell whose kind is Empty.
    const auto none = [](const char *file, int row, int col) {
        QTest::addRow("%s (%d,%d) empty", file, row, col)
            << QString::fromLatin1(file) << row << col << CellValue::Empty << 0.0 << QString();
    };
    const CellValue::Kind date = CellValue::DateTime;
    const CellValue::Kind boolean = CellValue::Boolean;

    // Shared strings split over CONTINUE records in every way a writer may split them.
    const char *b = "biff_cells.xls";
    str(b, 1, 1, QStringLiteral("Прізвище, ім'я, по батькові"));
    str(b, 1, 2, QStringLiteral("Ковальчук Олена Петрівна (registration no. 123456789)"));
    str(b, 1, 3, QStringLiteral("Багатий текст з форматуванням"));
    str(b, 1, 4, QStringLiteral("Фонетика"));
    str(b, 1, 5, QStringLiteral("Обидва додатки"));
    // In .xls an empty shared string still gives a String cell; the .xlsx tests expect no value
    // for an empty shared string.
    str(b, 1, 6, QString());
    str(b, 1, 7, QStringLiteral("A plain ASCII string that is long enough to be split more than once by the limit"));
    str(b, 1, 8, QStringLiteral("ж"));
    str(b, 1, 9, QStringLiteral("Ще один рядок після всіх розривів"));
    // RK: integer, integer/100, float, float/100, negative; NUMBER.
    num(b, 2, 1, 7);
    num(b, 2, 2, 10.5);
    num(b, 2, 3, 0.5);
    num(b, 2, 4, 123.45);
    num(b, 2, 5, -42);
    num(b, 2, 6, 3.14159);
    num(b, 2, 7, 1e20);
    num(b, 2, 8, -0.1);
    // MULRK, its last entry in a date format.
    num(b, 3, 1, 12);
    num(b, 3, 2, 10.5);
    num(b, 3, 3, 0.25);
    // A date keeps its serial as the number; only the kind becomes DateTime.
    num(b, 3, 4, 45092, date);
    none(b, 9, 1); // BLANK and MULBLANK hold no value
    none(b, 9, 3);
    // BOOLERR.
    num(b, 4, 1, 1, boolean);
    num(b, 4, 2, 0, boolean);
    err(b, 4, 3, "#NULL!");
    err(b, 4, 4, "#DIV/0!");
    err(b, 4, 5, "#VALUE!");
    err(b, 4, 6, "#REF!");
    err(b, 4, 7, "#NAME?");
    err(b, 4, 8, "#NUM!");
    err(b, 4, 9, "#N/A");
    // FORMULA cached results; strings come from the STRING record after it.
    num(b, 5, 1, 2.5);
    num(b, 5, 2, 1, boolean);
    err(b, 5, 3, "#DIV/0!");
    str(b, 5, 4, QString());
    str(b, 5, 5, QStringLiteral("Результат"));
    str(b, 5, 6, QStringLiteral("Спільна формула"));
    str(b, 5, 7, QStringLiteral("Довгий результат: the rest"));
    num(b, 5, 8, 45092.75, date);
    // LABEL, and numbers whose format does or does not make them dates.
    str(b, 6, 1, QStringLiteral("Label ASCII"));
    str(b, 6, 2, QStringLiteral("Мітка"));
    num(b, 6, 3, 45092.5, date);  // DD.MM.YYYY hh:mm
    num(b, 6, 4, 45092);          // 0.00" dmy": quoted letters
    num(b, 6, 5, 45092.25, date); // built-in 22
    num(b, 6, 6, 1.5, date);      // [h]:mm
    num(b, 6, 7, 45092);          // [Red]0.00
    num(b, 6, 8, 45092);          // 0\d
    num(b, 6, 9, 45092, date);    // [$-422]DD MMMM YYYY
    num(b, 6, 10, 0.5);           // built-in percent
    none(b, 7, 1);                // inside an embedded chart's substream
    str(b, 8, 1, QStringLiteral("ж"));
    // The last cell of the BIFF8 grid, row 65536 and column 256, is also what usedRange expects as
    // the used range of this file.
    num(b, 65536, 256, 1);

    // The 1904 date system: dates move to 1900-system serials, plain numbers do not.
    num("biff_1904.xls", 1, 1, 1462, date);
    num("biff_1904.xls", 1, 2, 45092, date);
    num("biff_1904.xls", 1, 3, 5);
    num("lo_1904.xls", 1, 1, 45092, date);
    num("lo_1904.xls", 1, 2, 5);

    // As LibreOffice writes them.
    for (const char *f : {"lo_kinds.xls", "lo_kinds.xlt"}) {
        str(f, 1, 1, QStringLiteral("Текст українською"));
        num(f, 1, 2, 10.5);
        num(f, 1, 3, 7);
        num(f, 1, 4, -3);
        num(f, 1, 5, 123456789012.0);
        num(f, 1, 6, 0.1);
        num(f, 1, 7, 1, boolean);
        num(f, 1, 8, 0, boolean);
        err(f, 2, 1, "#DIV/0!");
        err(f, 2, 2, "#N/A");
        str(f, 2, 4, QStringLiteral("Текст українською!"));
        num(f, 2, 5, 1, boolean);
        str(f, 2, 6, QString());
        num(f, 2, 7, 21);
        err(f, 2, 8, "#VALUE!");
        num(f, 3, 1, 45092, date);
        num(f, 3, 2, 45092, date);
        num(f, 3, 3, 45092.4375, date);
        num(f, 3, 4, 0.5, date);
        num(f, 3, 5, 0.5);
        num(f, 3, 6, 45351, date);
        // 45 characters repeated 200 times gives 9000 characters, about 18000 bytes as 16-bit
        // characters, more than one BIFF8 record's 8224 data bytes, so the string must span
        // several records.
        str(f, 4, 1, QStringLiteral("Довгий текст, що не вміщується в один запис. ").repeated(200));
        str(f, 4, 2, QStringLiteral("Ж"));
        str(f, 4, 3, QStringLiteral("рядок1\nрядок2"));
        // (120,30) sets the used range that usedRange expects for lo_kinds.xls; the empty (119,30)
        // checks that nothing is filled in between.
        str(f, 120, 30, QStringLiteral("далеко"));
        none(f, 119, 30);
    }
}

void TestXlsReader::cellKinds()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(CellValue::Kind, kind);
    QFETCH(double, number);
    QFETCH(QString, text);

    // The fixture is read anew for each row.
    const WorkbookReadResult result = readFixture(file);
    QVERIFY2(result.ok(), qPrintable(result.error));
    // cell() gives null where there is no value; QVERIFY returns from the slot on failure, so the
    // dereferences below only run once a cell exists.
    const CellValue *cell = result.values.cell(row, col);
    if (kind == CellValue::Empty) {
        QVERIFY(!cell);
        return;
    }
    QVERIFY(cell);
    QCOMPARE(cell->kind, kind);
    // Text is compared for String and Error; Number, Boolean (1 or 0) and DateTime (the serial)
    // compare the number.
    if (kind == CellValue::String || kind == CellValue::Error)
        QCOMPARE(cell->text, text);
    else
        QCOMPARE(cell->number, number);
}

// For biff_cells.xls the 50 cells are exactly those listed as non-empty in cellKinds_data, 9 + 8 +
// 4 + 9 + 8 + 10 + 1 + 1 over rows 1 to 6, 8 and 65536; for lo_kinds.xls the 26 is one more than
// the 25 listed there.
void TestXlsReader::usedRange_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<int>("cells");
    QTest::newRow("far corner of the BIFF8 grid") << "biff_cells.xls" << 65536 << 256 << 50;
    QTest::newRow("LibreOffice") << "lo_kinds.xls" << 120 << 30 << 26;
}

void TestXlsReader::usedRange()
{
    QFETCH(QString, file);
    QFETCH(int, lastRow);
    QFETCH(int, lastColumn);
    QFETCH(int, cells);
    const WorkbookReadResult result = readFixture(file);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.values.lastRow(), lastRow);
    QCOMPARE(result.values.lastColumn(), lastColumn);
    QCOMPARE(result.values.cellCount(), qsizetype(cells));
}

// A1 of the sheet that was read tells which sheet the reader chose; when the active tab is a chart
// or its index is past the last sheet, the first worksheet is expected.
void TestXlsReader::activeSheet_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("a1");
    QTest::newRow("third of three") << "biff_active_third.xls" << QStringLiteral("третій");
    QTest::newRow("chart active: first worksheet") << "biff_active_chart.xls" << QStringLiteral("перший");
    QTest::newRow("index past the sheets") << "biff_active_out_of_range.xls" << QStringLiteral("перший");
    QTest::newRow("LibreOffice, second active") << "lo_active_second.xls" << QStringLiteral("другий");
}

void TestXlsReader::activeSheet()
{
    QFETCH(QString, file);
    QFETCH(QString, a1);
    const WorkbookReadResult result = readFixture(file);
    QVERIFY2(result.ok(), qPrintable(result.error));
    // Guards the dereference on the next line.
    QVERIFY(result.values.cell(1, 1));
    QCOMPARE(result.values.cell(1, 1)->text, a1);
}

// Every fixture holds the same 400 rows and differs only in how the compound file places the
// stream's sectors.
void TestXlsReader::containerLayouts_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("512-byte sectors") << "biff_regular_sectors.xls";
    QTest::newRow("4096-byte sectors") << "biff_sectors4096.xls";
    QTest::newRow("a stream's sectors out of order") << "biff_backward_sectors.xls";
    QTest::newRow("a stream's sectors in order, not one run") << "biff_gapped_sectors.xls";
    QTest::newRow("FAT sectors listed in a DIFAT sector") << "biff_difat.xls.zz";
}

void TestXlsReader::containerLayouts()
{
    QFETCH(QString, file);
    const WorkbookReadResult result = readFixture(file);
    QVERIFY2(result.ok(), qPrintable(result.error));
    // Column 1 holds row + 0.5 and column 2 "рядок N", so 400 rows give 800 cells; row 7, for
    // example, expects 7.5 and "рядок 7".
    QCOMPARE(result.values.lastRow(), 400);
    QCOMPARE(result.values.cellCount(), qsizetype(800));
    for (int row = 1; row <= 400; ++row) {
        const CellValue *n = result.values.cell(row, 1);
        const CellValue *s = result.values.cell(row, 2);
        QVERIFY(n && s);
        QCOMPARE(n->number, row + 0.5);
        QCOMPARE(s->text, QStringLiteral("рядок %1").arg(row));
    }
}

void TestXlsReader::xltReadsLikeXls()
{
    // Dispatch goes by content, so a template reads through the same path.
    const WorkbookReadResult xls = readWorkbook(xlsFixture(QStringLiteral("lo_kinds.xls")));
    const WorkbookReadResult xlt = readWorkbook(xlsFixture(QStringLiteral("lo_kinds.xlt")));
    QVERIFY2(xls.ok(), qPrintable(xls.error));
    QVERIFY2(xlt.ok(), qPrintable(xlt.error));
    QVERIFY(sameValues(xls.values, xlt.values));
}

// reason is a substring that the error must contain; the hex values are the BIFF identifiers of
// the named record (0x0203 NUMBER, 0x00bd MULRK, 0x0006 FORMULA), and "№99" is the shared string
// index that is out of range.
void TestXlsReader::rejected_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    const QString damaged = QStringLiteral("Файл пошкоджений");
    QTest::newRow("Excel 5.0 Book stream") << "biff5_book.xls" << QStringLiteral("застарілому форматі");
    QTest::newRow("BIFF5 records in Workbook") << "biff5_in_workbook.xls" << QStringLiteral("застарілому форматі");
    QTest::newRow("encrypted") << "encrypted.xls" << QStringLiteral("захищена паролем");
    QTest::newRow("Word document") << "word_document.doc" << QStringLiteral("не містить книги Excel");
    QTest::newRow("only a chart sheet") << "chart_only.xls" << QStringLiteral("немає жодного аркуша");
    QTest::newRow("FAT chain loops") << "corrupt_fat_cycle.xls" << damaged;
    QTest::newRow("FAT points past the file") << "corrupt_fat_out_of_range.xls" << damaged;
    QTest::newRow("directory chain loops") << "corrupt_directory_cycle.xls" << damaged;
    // A directory tree that loops is expected to end up reported as a file with no workbook
    // stream, not as damaged.
    QTest::newRow("directory tree loops") << "corrupt_directory_loop_no_workbook.xls"
                                          << QStringLiteral("не містить книги Excel");
    QTest::newRow("mini FAT loops") << "corrupt_minifat_cycle.xls" << damaged;
    QTest::newRow("DIFAT chain loops") << "corrupt_difat_cycle.xls.zz" << damaged;
    QTest::newRow("stream size beyond the file") << "corrupt_stream_size.xls" << damaged;
    QTest::newRow("absurd sector size") << "corrupt_header_sector_size.xls" << damaged;
    QTest::newRow("record longer than the stream") << "corrupt_record_past_end.xls" << damaged;
    QTest::newRow("shared string index out of range") << "corrupt_sst_index.xls" << QStringLiteral("№99");
    QTest::newRow("shared string cut short") << "corrupt_sst_truncated.xls" << damaged;
    QTest::newRow("NUMBER too short") << "corrupt_short_number.xls" << QStringLiteral("0x0203");
    QTest::newRow("MULRK of odd length") << "corrupt_mulrk_length.xls" << QStringLiteral("0x00bd");
    QTest::newRow("unknown formula result") << "corrupt_formula_result.xls" << QStringLiteral("0x0006");
    QTest::newRow("sheet offset past the stream") << "corrupt_sheet_offset.xls" << damaged;
    QTest::newRow("sheet without EOF") << "corrupt_no_sheet_eof.xls" << damaged;
    QTest::newRow("stream not starting with BOF") << "corrupt_not_bof.xls" << damaged;
}

void TestXlsReader::rejected()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const WorkbookReadResult result = readFixture(file);
    QVERIFY(!result.ok());
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    // A refused file must not hand back any cells read before the failure.
    QVERIFY(result.values.isEmpty());
}

void TestXlsReader::truncatedFileNeverLosesDataSilently_data()
{
    QTest::addColumn<QString>("file");
    // For example, with a 3000-byte file keep 3000 and keep -4096 are dropped, and keep -1000
    // keeps the first 2000 bytes.
    QTest::addColumn<int>("keep"); // bytes kept; negative counts from the end
    for (const char *file : {"lo_kinds.xls", "biff_cells.xls", "biff_sectors4096.xls"}) {
        // The full size is needed here to drop rows that would keep the whole file or a negative
        // count.
        const qsizetype size = fixtureBytes(xlsFixture(QString::fromLatin1(file))).size();
        // The values lie around the 512-byte header and sector boundaries and around 4096, the
        // sector size of biff_sectors4096.xls, plus a few bytes cut from the end.
        for (int keep : {0, 8, 100, 511, 512, 600, 1536, 3000, 8192, -4096, -1000, -512, -1}) {
            if ((keep >= 0 ? keep : size + keep) < size && size + keep >= 0)
                QTest::addRow("%s %d", file, keep) << QString::fromLatin1(file) << keep;
        }
    }
}

void TestXlsReader::truncatedFileNeverLosesDataSilently()
{
    QFETCH(QString, file);
    QFETCH(int, keep);
    const QByteArray full = fixtureBytes(xlsFixture(file));
    // The same arithmetic as the filter in the _data function, so left() always gets a length from
    // 0 up to one less than the size.
    const qsizetype length = keep >= 0 ? keep : full.size() + keep;
    const WorkbookReadResult whole = readXls(full);
    const WorkbookReadResult cut = readXls(full.left(length));
    QVERIFY(whole.ok());
    // Padding at the end may go unnoticed; anything else must be an error.
    if (cut.ok())
        QVERIFY(sameValues(cut.values, whole.values));
    else
        QVERIFY2(isUserReadableReason(cut.error), qPrintable(cut.error));
}

// XOR with the nonzero 0xA5 always changes the byte, and each byte of the file is changed in turn,
// so the reader runs once per byte.
void TestXlsReader::everySingleByteCorruptionIsHandled()
{
    const QByteArray original = fixtureBytes(xlsFixture(QStringLiteral("biff_cells.xls")));
    int failures = 0;
    for (qsizetype i = 0; i < original.size(); ++i) {
        QByteArray bytes = original;
        bytes[i] = char(bytes[i] ^ 0xA5);
        const WorkbookReadResult result = readXls(bytes);
        // Reads that still succeed are allowed and their values are not compared; only failures
        // are checked.
        if (!result.ok()) {
            ++failures;
            QVERIFY2(isUserReadableReason(result.error), qPrintable(result.error));
            QVERIFY(result.values.isEmpty());
        }
    }
    // Flipping a byte of the header or of a record length must be noticed.
    QVERIFY(failures > 0);
}

// Every file named xls-* in the regressions directory goes through readWorkbookBytes; there are no
// expected values, only that a failure gives a readable reason.
void TestXlsReader::fuzzRegressions()
{
    const QDir dir(QStringLiteral(TARVIL_FIXTURES_DIR "/sheets/regressions"));
    const QStringList inputs = dir.entryList({QStringLiteral("xls-*")}, QDir::Files);
    if (inputs.isEmpty())
        QSKIP("no .xls fuzz findings kept");
    for (const QString &name : inputs) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const WorkbookReadResult result = readWorkbookBytes(file.readAll());
        if (!result.ok())
            QVERIFY2(isUserReadableReason(result.error), qPrintable(name + QLatin1String(": ") + result.error));
    }
}

void TestXlsReader::templateReadsExactly_data()
{
    QTest::addColumn<QString>("workbook");
    // The JSON is an array of objects with row, col, kind and value; the same empty template path
    // is used by emptyTemplateHasHeadersAndNoGraduates.
    QTest::addColumn<QString>("expected"); // every non-empty cell, as the generator put it in
    const QString sheets = QStringLiteral(TARVIL_FIXTURES_DIR "/sheets/");
    QTest::newRow("empty template")
        << QStringLiteral(TARVIL_SOURCE_DIR "/resources/Шаблон в\u0069домост\u0069.xlt")
        << sheets + QStringLiteral("template_empty.expected.json");
    QTest::newRow("filled copy") << sheets + QStringLiteral("template_filled.xls")
                                 << sheets + QStringLiteral("template_filled.expected.json");
}

void TestXlsReader::templateReadsExactly()
{
    QFETCH(QString, workbook);
    QFETCH(QString, expected);
    const WorkbookReadResult result = readWorkbook(workbook);
    QVERIFY2(result.ok(), qPrintable(result.error));
    // Invalid JSON gives a null document whose array() is empty, which the next check rejects.
    const QJsonArray cells = QJsonDocument::fromJson(fixtureBytes(expected)).array();
    QVERIFY(!cells.isEmpty());
    for (const QJsonValue &entry : cells) {
        const QJsonObject c = entry.toObject();
        const int row = c.value(QLatin1String("row")).toInt();
        const int col = c.value(QLatin1String("col")).toInt();
        const CellValue *cell = result.values.cell(row, col);
        const QByteArray where = QStringLiteral("cell (%1,%2)").arg(row).arg(col).toUtf8();
        QVERIFY2(cell, where.constData());
        // Every kind other than "number" is checked as a String, so a date, boolean or error cell
        // in the workbook fails the kind check.
        if (c.value(QLatin1String("kind")).toString() == QLatin1String("number")) {
            QVERIFY2(cell->kind == CellValue::Number, where.constData());
            QCOMPARE(cell->number, c.value(QLatin1String("value")).toDouble());
        } else {
            QVERIFY2(cell->kind == CellValue::String, where.constData());
            QCOMPARE(cell->text, c.value(QLatin1String("value")).toString());
        }
    }
    // Since every listed cell has been matched, an equal count means the sheet holds no other
    // cells.
    QCOMPARE(result.values.cellCount(), qsizetype(cells.size())); // and nothing else
}

void TestXlsReader::emptyTemplateHasHeadersAndNoGraduates()
{
    // The name carries two Latin letters i; the Cyrillic spelling must not be found.
    const QString path = QStringLiteral(TARVIL_SOURCE_DIR "/resources/Шаблон в\u0069домост\u0069.xlt");
    QVERIFY(!QFile::exists(QStringLiteral(TARVIL_SOURCE_DIR "/resources/Шаблон відомості.xlt")));
    const WorkbookReadResult result = readWorkbook(path);
    QVERIFY2(result.ok(), qPrintable(result.error));
    const SheetValues &v = result.values;
    // B1 is expected to hold the number 9.
    QCOMPARE(v.cell(1, 2)->number, 9.0);
    int markers = 0;
    for (int col = 1; col <= v.lastColumn(); ++col)
        markers += v.text(3, col) == QLatin1String("*");
    QCOMPARE(markers, 3);
    QCOMPARE(v.text(3, 2), QStringLiteral("Прізвище, ім'я, по батькові"));
    // Row 4 is in the used range (so the block has its four rows) but holds no
    // graduate: its name cell is empty and nothing lies in the columns the import reads.
    QVERIFY(v.lastRow() >= 4);
    QVERIFY(v.text(4, 2).isEmpty());
    // All columns but the last are checked, so only the last column of row 4 may hold a cell.
    const int lastReadColumn = v.lastColumn() - 1;
    for (int col = 1; col <= lastReadColumn; ++col)
        QVERIFY(!v.cell(4, col));
}

QTEST_GUILESS_MAIN(TestXlsReader)
#include "tst_xls_reader.moc"
