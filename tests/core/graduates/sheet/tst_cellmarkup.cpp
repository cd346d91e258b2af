// The cells of a sheet part read the short way (a plain cell taken whole by
// its handler) and the long way (the parser's events) must come out alike.
// Fed whole, every plain cell goes the short way; cut into pieces, a cell that
// is cut off goes the long way; a handler that declines every cell reads it
// all the long way. Every way must give the values spelled out.
#include "core/graduates/sheet/OdsContentHandler.h"
#include "core/graduates/sheet/XlsxParts.h"
#include "core/graduates/sheet/XlsxSheetHandler.h"
#include "core/graduates/sheet/XmlSax.h"

#include <QRandomGenerator>
#include <QTest>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

namespace {

// Counts what the shortcut took, so that a case meant to go the short way
// is known to have done so; or declines every cell.
template<class Handler>
class Counting : public Handler
{
public:
    using Handler::Handler;
    bool longWayOnly = false;
    size_t taken = 0;
    size_t takeElements(char *begin, char *end, const XmlNamespaces &namespaces) override
    {
        // When the case goes the long way only, the handler takes nothing, so every element
        // reaches it through parser events.
        const size_t n = longWayOnly ? 0 : Handler::takeElements(begin, end, namespaces);
        // Summed over the whole run. manyDeclarations compares this sum with half the document's
        // length.
        taken += n;
        return n;
    }
};

QString cellName(int row, int col)
{
    QString letters;
    // Column letters count from 1 with no zero digit. For column 28: (27 % 26) gives B, then 27 /
    // 26 = 1 gives A, so "AB". Column 16384 gives "XFD".
    for (int c = col; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

// Every cell as "B3 n 2", "C3 s text", in order; the kind is the first letter
// of number, string, boolean, error, date.
QStringList dump(const SheetValues &values)
{
    QStringList out;
    // Scans every position up to the last row and column in use, and skips positions with no cell.
    // An absent cell is never dumped, which is how expected lists leave out empty cells.
    for (int r = 1; r <= values.lastRow(); ++r) {
        for (int c = 1; c <= values.lastColumn(); ++c) {
            const CellValue *v = values.cell(r, c);
            if (!v)
                continue;
            // The kind's numeric value picks the letter, so the order of this string has to follow
            // CellValue's kinds.
            static const char kinds[] = "-nsbed";
            const QString value = v->kind == CellValue::String || v->kind == CellValue::Error
                ? v->text
                : QString::number(v->number, 'g', 17).prepend(std::signbit(v->number) && v->number == 0 ? "-" : "");
            out << QStringLiteral("%1 %2 %3").arg(cellName(r, c), QChar(kinds[v->kind]), value);
        }
    }
    return out;
}

struct Outcome
{
    // The dumped cells, or empty when the parser stopped with an error.
    QStringList cells;
    QString error;
    // What the shortcut took over the run. Only checkEveryCut and manyDeclarations look at it.
    size_t taken = 0;
};

template<class Handler>
bool feedInChunks(XmlParser &parser, const QByteArray &document, qsizetype chunk)
{
    bool ok = true;
    // Feeds `chunk` bytes at a time; the last piece may be shorter. A 10-byte document in chunks
    // of 4 goes 4, 4, 2. Feeding stops at the first failure, and finish runs only if every piece
    // went in.
    for (qsizetype i = 0; ok && i < document.size(); i += chunk)
        ok = parser.feed(document.constData() + i, std::min(chunk, document.size() - i));
    return ok && parser.finish();
}

Outcome readOdsContent(const QByteArray &document, qsizetype chunk, bool longWayOnly)
{
    Counting<OdsContentHandler> handler{QString()};
    handler.longWayOnly = longWayOnly;
    XmlParser parser(handler);
    Outcome out;
    if (!feedInChunks<OdsContentHandler>(parser, document, chunk))
        out.error = parser.errorText();
    else
        out.cells = dump(handler.takeValues());
    out.taken = handler.taken;
    return out;
}

Outcome readXlsxSheet(const QByteArray &document, qsizetype chunk, bool longWayOnly)
{
    SheetValues values;
    // Two shared strings are loaded first, so t="s" cells can refer to 0 and 1. Index 2 is
    // missing, which the error row relies on.
    values.addStrings({QStringLiteral("shared zero"), QStringLiteral("shared one")});
    const std::vector<bool> dateFormats = {false, true}; // style 1 shows a date
    Counting<XlsxSheetHandler> handler(values, 0, 2, dateFormats, false);
    handler.longWayOnly = longWayOnly;
    XmlParser parser(handler);
    Outcome out;
    if (!feedInChunks<XlsxSheetHandler>(parser, document, chunk))
        out.error = parser.errorText();
    else
        out.cells = dump(values);
    out.taken = handler.taken;
    return out;
}

Outcome readSharedStrings(const QByteArray &document, qsizetype chunk, bool longWayOnly)
{
    Counting<SharedStringsHandler> handler;
    handler.longWayOnly = longWayOnly;
    XmlParser parser(handler);
    Outcome out;
    if (!feedInChunks<SharedStringsHandler>(parser, document, chunk))
        out.error = parser.errorText();
    else
        out.cells = QStringList(handler.strings.begin(), handler.strings.end());
    out.taken = handler.taken;
    return out;
}

// Reads the document at every cut and compares each outcome with the expected one.
template<class Read>
void checkEveryCut(Read read, const QByteArray &document, const QStringList &cells, const QString &error,
                   bool shortWay)
{
    // First, the whole document in one piece with the shortcut refused, as the reference reading.
    const Outcome longWay = read(document, document.size(), true);
    QCOMPARE(longWay.error, error);
    QCOMPARE(longWay.cells, cells);
    const Outcome whole = read(document, document.size(), false);
    QCOMPARE(whole.error, error);
    QCOMPARE(whole.cells, cells);
    // Read whole with the shortcut allowed, it must have taken something exactly when the row says
    // so.
    QCOMPARE(whole.taken > 0, shortWay);
    // Every cut from 1 byte up to one short of the whole is tried, so each cell is split at every
    // byte somewhere. A failure names the chunk size, the cells read and the error.
    for (qsizetype chunk = 1; chunk < document.size(); ++chunk) {
        const Outcome cut = read(document, chunk, false);
        if (cut.error != error || cut.cells != cells)
            QFAIL(qPrintable(QStringLiteral("chunks of %1 bytes: [%2] %3").arg(chunk).arg(cut.cells.join(u", "), cut.error)));
    }
}

// The four prefixes the ODS cases use. One case rewrites this text to make the table namespace the
// default.
const QByteArray kOdsNamespaces
    = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\"";

QByteArray odsContent(const QByteArray &rows, const QByteArray &extraDeclarations = {})
{
    // Every ODS case becomes a single table named A. extraDeclarations goes on the root element,
    // for cases that need another prefix bound.
    return "<?xml version=\"1.0\"?><office:document-content " + kOdsNamespaces + extraDeclarations
        + "><office:body><office:spreadsheet><table:table table:name=\"A\">" + rows
        + "</table:table></office:spreadsheet></office:body></office:document-content>";
}

QByteArray xlsxSheet(const QByteArray &rows, const QByteArray &root = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">",
                     const QByteArray &rootEnd = "</worksheet>", const QByteArray &sheetData = "sheetData")
{
    // The root element, its end and the sheetData name can be swapped, for the prefixed and
    // strict-namespace cases.
    return root + "<" + sheetData + ">" + rows + "</" + sheetData + ">" + rootEnd;
}

} // namespace

class TestCellMarkup : public QObject
{
    Q_OBJECT

private slots:
    void odsCells_data();
    void odsCells();
    void xlsxCells_data();
    void xlsxCells();
    void sharedStrings_data();
    void sharedStrings();
    void manyDeclarations();
    void numbersAsTheGeneralConversion();
    void odsNumbersAsTheLongWay();
};

void TestCellMarkup::odsCells_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("shortWay");

    // A plain cell that can always be read, put after odd markup to show the reader is back on
    // track and counting columns right.
    const QByteArray floatCell = "<table:table-cell office:value-type=\"float\" office:value=\"2\" "
                                 "calcext:value-type=\"float\"><text:p>2</text:p></table:table-cell>";
    // Percentage 0.25 is repeated into C1 and D1. The covered cells hide E and F, and the empty
    // cell G stores nothing. H1 takes office:value 10.5, not the shown "10,5". The repeated row
    // makes rows 2 and 3 alike: the date becomes day 45356, 12 hours becomes 0.5, and value "x"
    // falls back to the shown text.
    QTest::newRow("as LibreOffice writes them")
        << odsContent("<table:table-row table:style-name=\"ro1\">" + floatCell
                      + "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\">"
                        "<text:p>Ім&apos;я  По\tбатькові </text:p></table:table-cell>"
                        "<table:table-cell table:number-columns-repeated=\"2\" office:value-type=\"percentage\" "
                        "office:value=\"0.25\"><text:p>25%</text:p></table:table-cell>"
                        "<table:covered-table-cell table:number-columns-repeated=\"2\"><text:p>hidden</text:p></table:covered-table-cell>"
                        "<table:table-cell/>"
                        "<table:table-cell office:value-type=\"float\" office:value=\"10.5\" table:formula=\"of:=[.A1]\"><text:p>10,5</text:p></table:table-cell>"
                        "</table:table-row>"
                        "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell office:value-type=\"date\" "
                        "office:date-value=\"2024-03-05\"><text:p>05.03.24</text:p></table:table-cell>"
                        "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"><text:p>TRUE</text:p></table:table-cell>"
                        "<table:table-cell office:value-type=\"time\" office:time-value=\"PT12H\"/>"
                        "<table:table-cell office:value-type=\"float\" office:value=\"x\"><text:p>not a number</text:p></table:table-cell>"
                        "<table:table-cell calcext:value-type=\"error\"><text:p>#DIV/0!</text:p></table:table-cell>"
                        "</table:table-row>")
        << QStringList{"A1 n 2", "B1 s Ім'я По батькові ", "C1 n 0.25", "D1 n 0.25", "H1 n 10.5",
                       "A2 d 45356", "B2 b 1", "C2 d 0.5", "D2 s not a number", "E2 e #DIV/0!",
                       "A3 d 45356", "B3 b 1", "C3 d 0.5", "D3 s not a number", "E3 e #DIV/0!"}
        << QString() << true;
    // Paragraphs join with a newline; an empty paragraph gives an empty line. Inside a paragraph,
    // leading white space is dropped and runs collapse to one space, keeping a single trailing
    // one. office:value takes character references ("12"). office:string-value wins over the shown
    // text, but an empty one leaves no cell at D1.
    QTest::newRow("paragraphs, white space, single quotes and references")
        << odsContent("\n  <table:table-row>\n    <table:table-cell office:value-type='string'>\n"
                      "      <text:p>one</text:p>\n      <text:p/>\n      <text:p>  three\r\n  lines </text:p>\n    </table:table-cell>"
                      "<table:table-cell office:value-type='float' office:value='&#49;&#x32;'><text:p>?</text:p></table:table-cell>"
                      "<table:table-cell office:value-type=\"string\" office:string-value=\"a &amp; b &lt;c&gt; 1 > 0\"><text:p>shown</text:p></table:table-cell>"
                      "<table:table-cell office:value-type=\"string\" office:string-value=\"\"><text:p>shown</text:p></table:table-cell>"
                      "<table:table-cell office:value-type=\"string\"><text:p>x &amp;&#32; y</text:p></table:table-cell>\n  </table:table-row>\n")
        << QStringList{"A1 s one\n\nthree lines ", "B1 n 12", "C1 s a & b <c> 1 > 0", "E1 s x & y"} << QString() << true;
    // text:s with c="2" inserts two spaces that are not collapsed. Span text is kept; the
    // annotation's text is not.
    QTest::newRow("markup inside a cell goes the long way")
        << odsContent("<table:table-row><table:table-cell office:value-type=\"string\"><text:p>a<text:s text:c=\"2\"/>b</text:p></table:table-cell>"
                      "<table:table-cell office:value-type=\"string\"><text:p><text:span>styled</text:span> text</text:p>"
                      "<office:annotation><text:p>note</text:p></office:annotation></table:table-cell>" + floatCell + "</table:table-row>")
        << QStringList{"A1 s a  b", "B1 s styled text", "C1 n 2"} << QString() << true;
    // A second prefix for the table namespace, bound on the row, is honoured for both elements and
    // attributes: each repeat of 2 fills two columns.
    QTest::newRow("another prefix for the table namespace")
        << odsContent("<table:table-row xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\">"
                      "<t:table-cell office:value-type=\"float\" office:value=\"3\" t:number-columns-repeated=\"2\"/>"
                      "<table:table-cell t:number-columns-repeated=\"2\" office:value-type=\"float\" office:value=\"4\"/>"
                      "<table:table-cell office:value-type=\"float\" office:value=\"5\"/></table:table-row>")
        << QStringList{"A1 n 3", "B1 n 3", "C1 n 4", "D1 n 4", "E1 n 5"} << QString() << true;
    // With office rebound, the value attributes no longer count, so the cell is read as its shown
    // text "5,0". The next row is outside that binding and reads normally.
    QTest::newRow("office rebound to another namespace for a row")
        << odsContent("<table:table-row xmlns:office=\"urn:example:not-office\">"
                      "<table:table-cell office:value-type=\"float\" office:value=\"5\"><text:p>5,0</text:p></table:table-cell>"
                      "</table:table-row><table:table-row>" + floatCell + "</table:table-row>")
        << QStringList{"A1 s 5,0", "A2 n 2"} << QString() << true;
    // Inside the group, table: means another namespace, so that cell is not a cell and takes no
    // column. The cell after the group is B1.
    QTest::newRow("table rebound to another namespace for a row")
        << odsContent("<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"1\"/>"
                      "<x:group xmlns:x=\"urn:example:x\" xmlns:table=\"urn:example:not-table\">" + floatCell
                      + "</x:group><table:table-cell office:value-type=\"float\" office:value=\"3\"/></table:table-row>")
        << QStringList{"A1 n 1", "B1 n 3"} << QString() << true;
    QTest::newRow("a declaration on the cell itself")
        << odsContent("<table:table-row><table:table-cell xmlns:office=\"urn:example:not-office\" office:value-type=\"float\" "
                      "office:value=\"7\"><text:p>seven</text:p></table:table-cell>" + floatCell + "</table:table-row>")
        << QStringList{"A1 s seven", "B1 n 2"} << QString() << true;
    // Foreign elements named table-cell take no column, so floatCell lands in A1.
    QTest::newRow("a cell element of a foreign namespace")
        << odsContent("<table:table-row><f:table-cell office:value-type=\"float\" office:value=\"8\"/>" + floatCell
                      + "<f:table-cell office:value-type=\"float\" office:value=\"9\"><text:p>9</text:p></f:table-cell></table:table-row>",
                      " xmlns:f=\"urn:example:foreign\"")
        << QStringList{"A1 n 2"} << QString() << true;
    // Unprefixed attributes are in no namespace under XML namespaces, even with table as the
    // default. So number-columns-repeated here is ignored, and the second cell fills B1 only.
    QTest::newRow("table as the default namespace")
        << QByteArray("<office:document-content " + QByteArray(kOdsNamespaces).replace("xmlns:table=", "xmlns=")
                      + "><office:body><office:spreadsheet><table name=\"A\"><table-row>"
                        "<table-cell office:value-type=\"float\" office:value=\"6\"/>"
                        "<table-cell number-columns-repeated=\"3\" office:value-type=\"float\" office:value=\"1\"/></table-row>"
                        "</table></office:spreadsheet></office:body></office:document-content>")
        << QStringList{"A1 n 6", "B1 n 1"} << QString() << true;
    // Cells written like the one before but for their number or text are
    // taken by that likeness; whatever differs from it must be read as it stands.
    const auto number = [](const QByteArray &value, const QByteArray &attributes = {}) {
        // Number cells identical but for their value, so the shortcut's match against the cell
        // before is what decides them.
        return "<table:table-cell" + attributes + " office:value-type=\"float\" office:value=\"" + value
            + "\" calcext:value-type=\"float\"><text:p>" + value + "</text:p></table:table-cell>";
    };
    const auto text = [](const QByteArray &value) {
        return "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\"><text:p>" + value
            + "</text:p></table:table-cell>";
    };
    // "-2.675" has no exact double and prints as -2.6749999999999998. "&#51;" reads 3; "x" falls
    // back to text; " 7 ", "1." and "+4" read 7, 1 and 4. The empty value at M1 leaves no cell.
    QTest::newRow("numbers written alike")
        << odsContent("<table:table-row>" + number("1") + number("150.5") + number("-2.675") + number("&#51;") + number("x")
                      + number(" 7 ") + number("1.") + number("-0") + number("1e3") + number("123456789012.345")
                      + number("1234567890123.4567") + number("+4") + number("") + number("0.000000000000001") + "</table:table-row>")
        << QStringList{"A1 n 1", "B1 n 150.5", "C1 n -2.6749999999999998", "D1 n 3", "E1 s x", "F1 n 7", "G1 n 1",
                       "H1 n -0", "I1 n 1000", "J1 n 123456789012.345", "K1 n 1234567890123.4568", "L1 n 4", "N1 n 1.0000000000000001e-15"}
        << QString() << true;
    // Against the first cell, each of these differs in one way. Repeats fill B,C and D,E;
    // reordered attributes still give 5; a space after the paragraph still gives 6. Value "x" with
    // two paragraphs gives "a\nb". Of two office:value attributes the first, 9, counts. An error
    // type wins over float. Covered cells leave N and O empty, and string-value "given" wins over
    // "shown".
    QTest::newRow("cells like the one before but for what they hold")
        << odsContent("<table:table-row>" + number("1") + number("2", " table:number-columns-repeated=\"2\"")
                      + number("3", " table:number-columns-repeated=\"2\"") + number("4", " table:style-name=\"ce1\"")
                      + "<table:table-cell calcext:value-type=\"float\" office:value=\"5\" office:value-type=\"float\"><text:p>5</text:p></table:table-cell>"
                        "<table:table-cell office:value-type=\"float\" office:value=\"6\" calcext:value-type=\"float\"><text:p>6</text:p> </table:table-cell>"
                        "<table:table-cell office:value-type=\"float\" office:value=\"x\" calcext:value-type=\"float\"><text:p>a</text:p><text:p>b</text:p></table:table-cell>"
                        "<table:table-cell office:value-type=\"float\" office:value=\"8\" calcext:value-type=\"float\"><text:p>8<text:s/></text:p></table:table-cell>"
                        "<table:table-cell office:value-type=\"float\" office:value=\"9\" office:value=\"10\" calcext:value-type=\"float\"><text:p>9</text:p></table:table-cell>"
                      + QByteArray(2, 'x').replace("x", "<table:table-cell office:value-type=\"float\" office:value=\"0\" calcext:value-type=\"error\"><text:p>#DIV/0!</text:p></table:table-cell>")
                      + QByteArray(2, 'x').replace("x", "<table:covered-table-cell office:value-type=\"float\" office:value=\"1\" calcext:value-type=\"float\"><text:p>1</text:p></table:covered-table-cell>")
                      + QByteArray(2, 'x').replace("x", "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-05\"><text:p>05.03.24</text:p></table:table-cell>")
                      + QByteArray(2, 'x').replace("x", "<table:table-cell office:value-type=\"string\" office:string-value=\"given\"><text:p>shown</text:p></table:table-cell>")
                      + "</table:table-row>")
        << QStringList{"A1 n 1", "B1 n 2", "C1 n 2", "D1 n 3", "E1 n 3", "F1 n 4", "G1 n 5", "H1 n 6", "I1 s a\nb", "J1 n 8",
                       "K1 n 9", "L1 e #DIV/0!", "M1 e #DIV/0!", "P1 d 45356", "Q1 d 45356", "R1 s given", "S1 s given"}
        << QString() << true;
    // The empty text leaves F1 out, and spacing is collapsed as before. Runs like "ч", "ж", "ч"
    // and aXbYc/aYbXc differ only in content, so a text taken by likeness must not carry over the
    // cell before.
    QTest::newRow("texts written alike")
        << odsContent("<table:table-row>" + text("Курс 1") + text("Курс 2") + text("a &amp; b") + text("  lead and  inner  ")
                      + text("line\r\nend") + text("") + text("&lt;tag&gt;")
                      + "<table:table-cell><text:p>plain</text:p></table:table-cell><table:table-cell><text:p>too</text:p></table:table-cell>"
                      + number("5") + text("after") + text("ч") + text("ж") + text("ч") + text("aXbYc") + text("aYbXc") + text("aXbYc")
                      + "</table:table-row>")
        << QStringList{"A1 s Курс 1", "B1 s Курс 2", "C1 s a & b", "D1 s lead and inner ", "E1 s line end", "G1 s <tag>",
                       "H1 s plain", "I1 s too", "J1 n 5", "K1 s after", "L1 s ч", "M1 s ж", "N1 s ч", "O1 s aXbYc", "P1 s aYbXc", "Q1 s aXbYc"}
        << QString() << true;
    // The events read a value as a C string: a NUL in it ends it.
    const QByteArray nul("9\0.5", 4);
    // Each odd cell appears twice, so the second is read by likeness with the first. Both must
    // give 9 and an error.
    const QByteArray errorType = "<table:table-cell office:value-type=\"float\" office:value=\"3\" calcext:value-type=\""
        + QByteArray("error\0!", 7) + "\"><text:p>#N/A</text:p></table:table-cell>";
    QTest::newRow("control characters in values")
        << odsContent("<table:table-row>" + number("1") + number(nul) + number(nul) + number("\t7\n") + number("\t7\n")
                      + errorType + errorType + number("2") + "</table:table-row>")
        << QStringList{"A1 n 1", "B1 n 9", "C1 n 9", "D1 n 7", "E1 n 7", "F1 e #N/A", "G1 e #N/A", "H1 n 2"}
        << QString() << true;
    // More styles than the likenesses kept, a column empty at first, a column
    // of numbers and texts in turn.
    QByteArray styledRows;
    // 34 style names, one per column, then column 35 empty in row 1 only, and column 36 text in
    // row 2 only. For example, row 2, column 5 holds 205, dumped as "E2 n 205".
    QStringList styledCells;
    for (int r = 1; r <= 3; ++r) {
        styledRows += "<table:table-row>";
        for (int c = 1; c <= 34; ++c) {
            styledRows += number(QByteArray::number(r * 100 + c), " table:style-name=\"ce" + QByteArray::number(c) + "\"");
            styledCells << QStringLiteral("%1 n %2").arg(cellName(r, c)).arg(r * 100 + c);
        }
        styledRows += r == 1 ? QByteArray("<table:table-cell/>") : number("35");
        if (r > 1)
            styledCells << cellName(r, 35) + " n 35";
        styledRows += r == 2 ? text("thirty-six") : number("36");
        styledCells << cellName(r, 36) + (r == 2 ? " s thirty-six" : " n 36");
        styledRows += "</table:table-row>";
    }
    QTest::newRow("columns styled each their own way") << odsContent(styledRows) << styledCells << QString() << true;
    // With all three prefixes renamed, values still read. Row 2 rebinds o, so its cells become the
    // text "3" and "4". Row 3 returns to numbers.
    QTest::newRow("other prefixes, then one rebound under cells written alike")
        << QByteArray("<o:document-content xmlns:o=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                      "xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" xmlns:x=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
                      "<o:body><o:spreadsheet><t:table t:name=\"A\"><t:table-row>"
                      "<t:table-cell o:value-type=\"float\" o:value=\"1\"><x:p>1</x:p></t:table-cell>"
                      "<t:table-cell o:value-type=\"float\" o:value=\"2\"><x:p>2</x:p></t:table-cell></t:table-row>"
                      "<t:table-row xmlns:o=\"urn:example:not-office\">"
                      "<t:table-cell o:value-type=\"float\" o:value=\"3\"><x:p>3</x:p></t:table-cell>"
                      "<t:table-cell o:value-type=\"float\" o:value=\"4\"><x:p>4</x:p></t:table-cell></t:table-row>"
                      "<t:table-row><t:table-cell o:value-type=\"float\" o:value=\"5\"><x:p>5</x:p></t:table-cell></t:table-row>"
                      "</t:table></o:spreadsheet></o:body></o:document-content>")
        << QStringList{"A1 n 1", "B1 n 2", "A2 s 3", "B2 s 4", "A3 n 5"} << QString() << true;
    // 16384 empty columns push floatCell to column 16385, one past the last. The whole read fails
    // with this message and no cells.
    QTest::newRow("a row past the last column is refused alike")
        << odsContent("<table:table-row><table:table-cell table:number-columns-repeated=\"16384\"/>" + floatCell + "</table:table-row>")
        << QStringList{} << QStringLiteral("клітинка у рядку 1, стовпці 16385 поза межами аркуша") << true;
}

void TestCellMarkup::odsCells()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, cells);
    QFETCH(QString, error);
    QFETCH(bool, shortWay);
    checkEveryCut(readOdsContent, document, cells, error, shortWay);
}

void TestCellMarkup::xlsxCells_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("shortWay");

    // Covers shared indexes, style 1 as a date, _x000D_ as a carriage return, an ISO date at noon
    // giving 45356.5, and a formula with no value leaving no cell. A trimmed " 10.5 " reads as a
    // number; 1e400 is too large and stays text. In row 3, cells without r take the next column;
    // an empty v and an empty inline string leave no cell.
    QTest::newRow("as openpyxl and LibreOffice write them")
        << xlsxSheet("<row r=\"1\"><c r=\"A1\" t=\"n\"><v>2</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>&#1055;&#1030;&#1041; &amp; Co</t></is></c>"
                     "<c r=\"C1\" s=\"0\" t=\"s\"><v>1</v></c><c r=\"D1\" s=\"1\"><v>45356</v></c><c r=\"E1\" t=\"b\"><v>1</v></c>"
                     "<c r=\"F1\" t=\"e\"><v>#N/A</v></c><c r=\"G1\" t=\"str\"><f>A1&amp;\"x\"</f><v>2x_x000D_</v></c>"
                     "<c r=\"H1\"><f>1/0</f></c><c r=\"I1\" t=\"d\"><v>2024-03-05T12:00:00</v></c><c r=\"J1\" s=\"0\"/>"
                     "<c r=\"K1\"><v> 10.5 </v></c><c r=\"L1\"><v>1e400</v></c><c r=\"M1\" t=\"s\"><v>0</v></c></row>"
                     "<row r=\"3\"><c r=\"B3\"><v>-0</v></c><c><v>123456789012345</v></c><c><v>1234567890123456</v></c>"
                     "<c><v>+7</v></c><c><v>-12</v></c><c><v/></c><c t=\"inlineStr\"><is/></c></row>")
        << QStringList{"A1 n 2", "B1 s ПІБ & Co", "C1 s shared one", "D1 d 45356", "E1 b 1", "F1 e #N/A", "G1 s 2x\r",
                       "I1 d 45356.5", "K1 n 10.5", "L1 s 1e400", "M1 s shared zero",
                       "B3 n -0", "C3 n 123456789012345", "D3 n 1234567890123456", "E3 n 7", "F3 n -12"}
        << QString() << true;
    // Several t pieces join with no separator, and a CR-LF becomes a newline. Of two v elements
    // the last counts, and style 1 makes it a date.
    QTest::newRow("white space, single quotes, texts in several pieces")
        << xlsxSheet("\n<row r='2'>\n  <c r='A2' t='inlineStr'>\n    <is>\n      <t xml:space='preserve'> a </t>\n      <t>b\r\nc</t>\n    </is>\n  </c>\n"
                     "  <c r='B2' s='1' t='n'>\n    <v>&#49;</v>\n    <v>2</v>\n  </c>\n</row>\n")
        << QStringList{"A2 s  a b\nc", "B2 d 2"} << QString() << true;
    // Runs of rich text are joined; the phonetic hint's text is dropped.
    QTest::newRow("rich text and phonetic hints go the long way")
        << xlsxSheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><rPr><b/></rPr><t>bold</t></r><r><t> plain</t></r>"
                     "<rPh sb=\"0\" eb=\"1\"><t>hint</t></rPh></is></c><c r=\"B1\"><v>3</v></c></row>")
        << QStringList{"A1 s bold plain", "B1 n 3"} << QString() << true;
    // Under a prefixed root, unprefixed c and v are in no namespace, so B1 is left out.
    QTest::newRow("a prefix for the main namespace, strict URI")
        << xlsxSheet("<x:row r=\"1\"><x:c r=\"A1\"><x:v>4</x:v></x:c><c r=\"B1\"><v>5</v></c>"
                     "<x:c r=\"C1\" t=\"inlineStr\"><x:is><x:t>six</x:t></x:is></x:c></x:row>",
                     "<x:worksheet xmlns:x=\"http://purl.oclc.org/ooxml/spreadsheetml/main\">", "</x:worksheet>", "x:sheetData")
        << QStringList{"A1 n 4", "C1 s six"} << QString() << true;
    // A row or cell in another default namespace is skipped whole.
    QTest::newRow("the default namespace rebound for a row")
        << xlsxSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\" xmlns=\"urn:example:other\"><c r=\"A2\"><v>2</v></c></row>"
                     "<row r=\"3\"><c r=\"A3\"><v>3</v></c><c r=\"B3\" xmlns=\"urn:example:other\"><v>4</v></c></row>")
        << QStringList{"A1 n 1", "A3 n 3"} << QString() << true;
    // Foreign c elements are skipped, and a foreign v inside a cell is ignored. C1, with only a
    // foreign v, gets no cell.
    QTest::newRow("a cell element of a foreign namespace")
        << xlsxSheet("<row r=\"1\"><o:c r=\"A1\"><o:v>1</o:v></o:c><c r=\"B1\"><o:v>2</o:v><v>3</v></c><c r=\"C1\"><o:v>9</o:v></c><c r=\"D1\"><v>4</v></c></row>",
                     "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:o=\"urn:example:other\">")
        << QStringList{"B1 n 3", "D1 n 4"} << QString() << true;
    // Lowercase and $-anchored references are accepted, and "01" is shared index 1. A huge style
    // index is not a date, and cm is ignored. "7\r" and " 12 " read as numbers. An empty v leaves
    // no cell, and XFD is the last column allowed.
    QTest::newRow("common cells and their near misses")
        << xlsxSheet("<row r=\"1\"><c r=\"a1\"><v>1</v></c><c r=\"$B$1\"><v>2</v></c><c r=\"C1\" t=\"n\" s=\"1\"><v>45356</v></c>"
                     "<c r=\"D1\"><v>1&#48;</v></c><c r=\"E1\"><v>11.2</v></c><c r=\"F1\"><v>-150.5</v></c><c r=\"G1\"><v>0.1</v></c>"
                     "<c r=\"H1\" s=\"0\" t=\"s\"><v>0</v></c><c r=\"I1\" t=\"s\"><v>01</v></c><c r=\"J1\" s=\"99999999999\"><v>3</v></c>"
                     "<c r=\"K1\" cm=\"1\"><v>4</v></c><c r=\"L1\"><v>5</v><v>6</v></c><c r=\"M1\"><v> 12 </v></c><c r=\"N1\"><v>1e3</v></c>"
                     "<c r=\"O1\" t=\"b\"><v>0</v></c><c r=\"P1\" s=\"1\"></c><c r=\"Q1\" t=\"s\"><v></v></c><c r=\"R1\"><v>7\r</v></c>"
                     "<c r=\"XFD1\"><v>8</v></c></row>")
        << QStringList{"A1 n 1", "B1 n 2", "C1 d 45356", "D1 n 10", "E1 n 11.199999999999999", "F1 n -150.5",
                       "G1 n 0.10000000000000001", "H1 s shared zero", "I1 s shared one", "J1 n 3", "K1 n 4", "L1 n 6",
                       "M1 n 12", "N1 n 1000", "O1 b 0", "R1 n 7", "XFD1 n 8"}
        << QString() << true;
    // Empty inline strings, or one with only a v, leave no cell. A cell with is but no
    // t="inlineStr" leaves no cell either. CR and CR-LF become newlines. &#0065; and &#x41; become
    // A, while the other references are kept as written. "snake_case" is not an escape.
    QTest::newRow("inline strings and character references")
        << xlsxSheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&#1055;&#1030;&#1041; &amp; Co_x000D_</t></is></c>"
                     "<c r=\"B1\" t=\"inlineStr\"></c><c r=\"C1\" t=\"inlineStr\"><is><t></t></is></c>"
                     "<c r=\"D1\" t=\"inlineStr\"><is><t>a\r\nb\rc</t></is></c><c r=\"E1\" t=\"inlineStr\"><v>5</v></c>"
                     "<c r=\"F1\"><is><t>x</t></is></c><c r=\"G1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> y </t></is></c>"
                     "<c r=\"H1\" t=\"inlineStr\"><is><t>&#0;&#55296;&#1114112;&#00000000065;&#0065;&#x41;&#65</t></is></c>"
                     "<c r=\"I1\" t=\"inlineStr\"><is><t>snake_case</t></is></c></row>")
        << QStringList{"A1 s ПІБ & Co\r", "D1 s a\nb\nc", "G1 s  y ", "H1 s &#0;&#55296;&#1114112;&#00000000065;AA&#65",
                       "I1 s snake_case"}
        << QString() << true;
    // Each out-of-range or bad reference fails the whole read, whether or not the shortcut took
    // the cell before it.
    QTest::newRow("a cell past the last column is refused alike")
        << xlsxSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"XFE1\"><v>2</v></c></row>")
        << QStringList{} << QStringLiteral("клітинка XFE1 поза межами аркуша") << true;
    QTest::newRow("a row past the last one is refused alike")
        << xlsxSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"A1048577\"><v>2</v></c></row>")
        << QStringList{} << QStringLiteral("клітинка A1048577 поза межами аркуша") << true;
    QTest::newRow("a bad reference is refused alike")
        << xlsxSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"AAAA1\"><v>2</v></c></row>")
        << QStringList{} << QStringLiteral("клітинка AAAA1 поза межами аркуша") << true;
    QTest::newRow("a missing shared string is refused alike")
        << xlsxSheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c></row>")
        << QStringList{} << QStringLiteral("посилання на відсутній спільний рядок 2") << true;
}

void TestCellMarkup::xlsxCells()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, cells);
    QFETCH(QString, error);
    QFETCH(bool, shortWay);
    checkEveryCut(readXlsxSheet, document, cells, error, shortWay);
}

void TestCellMarkup::sharedStrings_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("cells"); // the strings, in order
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("shortWay");

    // count says 9, but there are 7 items, and the list must hold exactly those 7.
    const QByteArray sst = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"9\">";
    // An empty si or an empty t gives an empty string. Rich runs join and phonetic text is
    // dropped. White space between t pieces is ignored, and the piece's CR-LF becomes a newline.
    QTest::newRow("plain, rich and phonetic strings")
        << QByteArray(sst + "<si><t xml:space=\"preserve\">Предмет 1</t></si><si><t>a &amp; b_x000D_</t></si>"
                      "<si><r><rPr><b/></rPr><t>bold</t></r><r><t xml:space='preserve'> plain</t></r></si>"
                      "<si><t>漢字</t><rPh sb=\"0\" eb=\"2\"><t>かんじ</t></rPh></si>"
                      "<si/><si><t/></si><si>\n  <t>two</t>\n  <t>\r\nparts</t>\n</si></sst>")
        << QStringList{"Предмет 1", "a & b\r", "bold plain", "漢字", "", "", "two\nparts"} << QString() << true;
    // Foreign si items and foreign t pieces are skipped. Inside the group, x is rebound, so the si
    // there is not an item.
    QTest::newRow("a prefix, a foreign item and a rebinding")
        << QByteArray("<x:sst xmlns:x=\"http://purl.oclc.org/ooxml/spreadsheetml/main\" xmlns:o=\"urn:example:other\">"
                      "<x:si><x:t>one</x:t></x:si><o:si><o:t>foreign</o:t></o:si><x:si><o:t>foreign text</o:t><x:t>two</x:t></x:si>"
                      "<x:group xmlns:x=\"urn:example:other\"><x:si><x:t>not an item</x:t></x:si></x:group>"
                      "<x:si><x:t>three</x:t></x:si></x:sst>")
        << QStringList{"one", "two", "three"} << QString() << true;
}

void TestCellMarkup::sharedStrings()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, cells);
    QFETCH(QString, error);
    QFETCH(bool, shortWay);
    checkEveryCut(readSharedStrings, document, cells, error, shortWay);
}

void TestCellMarkup::manyDeclarations()
{
    // Hundreds of prefixes in scope, or declarations that change on every
    // row: the shortcut gives way to the events, and the values stay.
    QByteArray prefixes;
    // 300 extra prefixes on the root, none of them used.
    for (int i = 0; i < 300; ++i)
        prefixes += " xmlns:p" + QByteArray::number(i) + "=\"urn:example:" + QByteArray::number(i) + "\"";
    const QByteArray crowded = xlsxSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>b</t></is></c></row>",
                                         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"" + prefixes + ">");
    QByteArray rows;
    QStringList expected;
    // Each of the 1500 rows declares the same prefix anew, so the scope changes on every row.
    for (int r = 1; r <= 1500; ++r) {
        rows += "<row r=\"" + QByteArray::number(r) + "\" xmlns:q=\"urn:example:q\"><c r=\"A" + QByteArray::number(r) + "\"><v>"
            + QByteArray::number(r) + "</v></c></row>";
        expected << QStringLiteral("A%1 n %1").arg(r);
    }
    const QByteArray changing = xlsxSheet(rows);
    // Each document is read long way only, and then short way whole, in 4096-byte pieces and in
    // 61-byte pieces; all must match.
    for (const auto &[document, cells] : {std::pair{crowded, QStringList{"A1 n 1", "B1 s b"}}, std::pair{changing, expected}}) {
        QCOMPARE(readXlsxSheet(document, document.size(), true).cells, cells);
        for (qsizetype chunk : {document.size(), qsizetype(4096), qsizetype(61)}) {
            const Outcome r = readXlsxSheet(document, chunk, false);
            QCOMPARE(r.error, QString());
            QCOMPARE(r.cells, cells);
        }
    }
    // With that many prefixes in scope, the shortcut takes nothing at all.
    QCOMPARE(readXlsxSheet(crowded, crowded.size(), false).taken, size_t(0));
    // The first rows go the short way; after a thousand changes of scope the rest go the long way.
    const size_t taken = readXlsxSheet(changing, changing.size(), false).taken;
    QVERIFY(taken > 0);
    QVERIFY(taken < size_t(changing.size()) / 2);
}

void TestCellMarkup::odsNumbersAsTheLongWay()
{
    // Decimals of every length around the 15 digits a double holds exactly,
    // read the short way, must be the very doubles the general conversion gives.
    std::mt19937 random(17);
    QByteArray rows;
    int cells = 0;
    for (int r = 0; r < 50; ++r) {
        rows += "<table:table-row>";
        for (int c = 0; c < 60; ++c, ++cells) {
            // 1 to 18 digits, and 1 in 4 values is negative.
            const int digits = 1 + int(random() % 18);
            QByteArray value = random() % 4 == 0 ? "-" : "";
            // A point goes before digit `point`, but never before the first. So point 0, or one
            // equal to the digit count, gives a whole number. With 3 digits and point 1 the value
            // is like "4.07".
            const int point = int(random() % (digits + 1));
            for (int d = 0; d < digits; ++d)
                value += (d == point && d > 0 ? "." : "") + QByteArray::number(int(random() % 10));
            rows += "<table:table-cell office:value-type=\"float\" office:value=\"" + value
                + "\" calcext:value-type=\"float\"><text:p>?</text:p></table:table-cell>";
        }
        rows += "</table:table-row>";
    }
    const QByteArray document = odsContent(rows);
    const Outcome longWay = readOdsContent(document, document.size(), true);
    const Outcome shortWay = readOdsContent(document, document.size(), false);
    // 50 rows of 60 cells, all read on the long way.
    QCOMPARE(longWay.cells.size(), cells);
    QCOMPARE(shortWay.error, QString());
    QCOMPARE(shortWay.cells, longWay.cells);
}

// Values a sheet holds most (marks, averages, row numbers) are read without
// the general conversion: they must come out as the very same doubles.
void TestCellMarkup::numbersAsTheGeneralConversion()
{
    QRandomGenerator random(17);
    // 200000 strings of 1 to 16 digits. Half get a point anywhere, even first or last, as in ".5"
    // or "5.", and a quarter get a minus.
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + int(random.bounded(16));
        QByteArray text;
        for (int d = 0; d < digits; ++d)
            text += char('0' + random.bounded(10));
        if (random.bounded(2))
            text.insert(int(random.bounded(qint64(digits + 1))), '.');
        if (random.bounded(4) == 0)
            text.prepend('-');
        double expected = 0;
        // std::from_chars is the reference. A string counts as readable only if it converts with
        // no error and is used to its end.
        const auto [ptr, ec] = std::from_chars(text.constData(), text.constData() + text.size(), expected);
        const bool readable = ec == std::errc() && ptr == text.constData() + text.size();
        double got = 0;
        const bool read = parseXmlNumber(std::string_view(text.constData(), size_t(text.size())), &got);
        // Must accept and refuse the same strings, and give bit-for-bit the same double; memcmp
        // also tells -0 from 0.
        if (read != readable || (read && std::memcmp(&got, &expected, sizeof got) != 0))
            QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3").arg(QString::fromLatin1(text)).arg(got, 0, 'g', 17).arg(expected, 0, 'g', 17)));
    }
}

QTEST_GUILESS_MAIN(TestCellMarkup)
#include "tst_cellmarkup.moc"
