#include "core/graduates/sheet/OdsContentHandler.h"

#include "core/graduates/sheet/ExcelSerial.h"
#include "core/graduates/sheet/WorkbookReader.h"
#include "core/graduates/sheet/XlsxParts.h"
#include "core/graduates/sheet/XmlVocabularies.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

using Odf::kCalcExt;
using Odf::kDrawing;
using Odf::kOffice;
using Odf::kTable;
using Odf::kText;

// No spreadsheet cell holds more text than this (Excel stops at 32,767 characters).
constexpr size_t kMaxCellTextBytes = 1 << 20;
// Repeat counts beyond the grid mean nothing more; clamping keeps the arithmetic small.
constexpr qint64 kMaxRepeat = 1 << 24;

bool isMarkupSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

qint64 repeatCount(const char *text)
{
    long long n = 1;
    if (!text || !parseXmlInt(text, &n) || n < 1)
        return 1;
    return std::min<qint64>(n, kMaxRepeat);
}

// ISO 8601 duration as office:time-value carries it ("PT10H20M30S", "-PT1H",
// "P1DT2H"): the fraction of a day it stands for.
bool parseDuration(const QString &text, double *days)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(-)?P(?:(\\d+(?:\\.\\d+)?)D)?(?:T(?:(\\d+(?:\\.\\d+)?)H)?(?:(\\d+(?:\\.\\d+)?)M)?(?:(\\d+(?:\\.\\d+)?)S)?)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch() || text.trimmed() == QLatin1String("P") || text.trimmed().endsWith(QLatin1Char('T')))
        return false;
    const double d = m.captured(2).toDouble();
    const double h = m.captured(3).toDouble();
    const double min = m.captured(4).toDouble();
    const double s = m.captured(5).toDouble();
    double v = d + (h + (min + s / 60.0) / 60.0) / 24.0;
    if (!m.captured(1).isEmpty())
        v = -v;
    if (!std::isfinite(v))
        return false;
    *days = v;
    return true;
}

} // namespace

OdsContentHandler::OdsContentHandler(const QString &wantedTable) : m_wantedTable(wantedTable) {}

SheetValues OdsContentHandler::takeValues()
{
    return m_capturedWanted ? std::move(m_wanted) : std::move(m_first);
}

void OdsContentHandler::startElement(const XmlName &name, const XmlAttributes &attributes)
{
    onStart(name, attributes);
    updateOffer();
}

void OdsContentHandler::endElement(const XmlName &name)
{
    onEnd(name);
    updateOffer();
}

void OdsContentHandler::updateOffer()
{
    // The cells of the sheet's rows go the short way; everything else, and
    // every cell the shortcut declines, through the events.
    offerElements(m_inRow && !m_inCell && m_tableDepth == 1 && m_capturing && m_spreadsheet && !hasFailed());
}

void OdsContentHandler::onStart(const XmlName &name, const XmlAttributes &attributes)
{
    if (hasFailed())
        return;
    if (m_inCell) {
        startInCell(name, attributes);
        return;
    }
    if (name.is(kOffice, "spreadsheet")) {
        m_spreadsheet = true;
        return;
    }
    if (!m_spreadsheet || !name.in(kTable))
        return;
    if (name.isLocal("table")) {
        if (++m_tableDepth == 1)
            startTable(attributes);
        return;
    }
    if (m_tableDepth != 1 || !m_capturing)
        return;
    if (name.isLocal("table-row"))
        startRow(attributes);
    else if (m_inRow && (name.isLocal("table-cell") || name.isLocal("covered-table-cell"))) {
        CellAttributes cell;
        cell.repeat = attributes.value(kTable, "number-columns-repeated");
        const bool covered = name.isLocal("covered-table-cell");
        if (!covered) {
            cell.valueType = attributes.value(kOffice, "value-type");
            cell.extValueType = attributes.value(kCalcExt, "value-type");
            cell.value = attributes.value(kOffice, "value");
            cell.dateValue = attributes.value(kOffice, "date-value");
            cell.timeValue = attributes.value(kOffice, "time-value");
            cell.booleanValue = attributes.value(kOffice, "boolean-value");
            cell.stringValue = attributes.value(kOffice, "string-value");
        }
        startCell(covered, cell);
    }
}

void OdsContentHandler::onEnd(const XmlName &name)
{
    if (m_inCell) {
        if (m_cellDepth > 0) {
            if (m_skipDepth > 0 && m_skipDepth == m_cellDepth)
                m_skipDepth = 0;
            if (m_paragraphDepth > 0 && m_paragraphDepth == m_cellDepth)
                m_paragraphDepth = 0;
            --m_cellDepth;
            return;
        }
        endCell();
        return;
    }
    if (!name.in(kTable)) {
        if (name.is(kOffice, "spreadsheet"))
            m_spreadsheet = false;
        return;
    }
    if (name.isLocal("table") && m_tableDepth > 0) {
        if (--m_tableDepth == 0) {
            m_capturing = false;
            m_target = nullptr;
        }
    } else if (name.isLocal("table-row") && m_inRow && m_tableDepth == 1) {
        endRow();
    }
}

void OdsContentHandler::startTable(const XmlAttributes &attributes)
{
    const QString tableName = QString::fromUtf8(attributes.value(kTable, "name"));
    const bool first = m_tablesSeen++ == 0;
    const bool wanted = !m_capturedWanted && !m_wantedTable.isEmpty() && tableName == m_wantedTable;
    m_capturing = first || wanted;
    if (wanted) {
        m_capturedWanted = true;
        m_target = &m_wanted;
    } else {
        m_target = first ? &m_first : nullptr;
    }
    if (wanted && first)
        m_target = &m_wanted;
    m_row = 1;
    m_stored = 0;
}

void OdsContentHandler::startRow(const XmlAttributes &attributes)
{
    m_inRow = true;
    m_rowRepeat = repeatCount(attributes.value(kTable, "number-rows-repeated"));
    m_col = 1;
    m_rowCells.clear();
}

void OdsContentHandler::startCell(bool covered, const CellAttributes &attributes)
{
    m_cellRepeat = repeatCount(attributes.repeat);
    m_inCell = true;
    m_cellDepth = 0;
    m_skipDepth = 0;
    m_paragraphDepth = 0;
    m_paragraphs = 0;
    m_text.clear();
    m_value.clear();
    m_valueType = ValueType::Other;
    m_hasStringValue = false;
    m_textUse = TextUse::None;
    if (covered) {
        // Hidden under a merged cell: takes its place in the row, shows nothing.
        return;
    }
    if (attributes.extValueType && std::strcmp(attributes.extValueType, "error") == 0) {
        m_textUse = TextUse::Error;
        return;
    }
    const std::string_view type(attributes.valueType ? attributes.valueType : "");
    const char *valueAttr = nullptr;
    if (type == "float" || type == "percentage" || type == "currency") {
        m_valueType = ValueType::Number;
        valueAttr = attributes.value;
    } else if (type == "date") {
        m_valueType = ValueType::Date;
        valueAttr = attributes.dateValue;
    } else if (type == "time") {
        m_valueType = ValueType::Time;
        valueAttr = attributes.timeValue;
    } else if (type == "boolean") {
        m_valueType = ValueType::Boolean;
        valueAttr = attributes.booleanValue;
    } else if (type == "string") {
        m_valueType = ValueType::String;
        valueAttr = attributes.stringValue;
        m_hasStringValue = valueAttr != nullptr;
    }
    if (valueAttr)
        m_value = valueAttr;
    // The paragraphs are the value for strings, and the fallback when a typed
    // value is missing or unreadable.
    m_textUse = TextUse::Value;
}

void OdsContentHandler::startInCell(const XmlName &name, const XmlAttributes &attributes)
{
    ++m_cellDepth;
    if (m_skipDepth > 0 || m_textUse == TextUse::None)
        return;
    if (name.is(kOffice, "annotation") || name.in(kDrawing) || name.is(kText, "note")) {
        m_skipDepth = m_cellDepth;
        return;
    }
    if (!name.in(kText))
        return;
    if (m_paragraphDepth == 0) {
        if (name.isLocal("p") || name.isLocal("h")) {
            startParagraph();
            m_paragraphDepth = m_cellDepth;
        }
        return;
    }
    if (name.isLocal("s") || name.isLocal("tab") || name.isLocal("line-break"))
        m_afterRawSpace = false; // a written space or break is no markup white space
    if (name.isLocal("s")) {
        long long count = 1;
        const char *c = attributes.value(kText, "c");
        if (c && (!parseXmlInt(c, &count) || count < 0))
            count = 1;
        if (size_t(count) > kMaxCellTextBytes) {
            fail(QStringLiteral("клітинка з надто довгим текстом"));
            return;
        }
        m_text.append(size_t(count), ' ');
        appendText("", 0);
    } else if (name.isLocal("tab")) {
        appendText("\t", 1);
    } else if (name.isLocal("line-break")) {
        appendText("\n", 1);
    }
}

void OdsContentHandler::startParagraph()
{
    if (m_paragraphs++ > 0)
        appendText("\n", 1);
    m_afterRawSpace = true;
}

void OdsContentHandler::characters(const char *text, int len)
{
    if (!m_inCell || m_paragraphDepth == 0 || m_skipDepth > 0 || m_textUse == TextUse::None)
        return;
    paragraphText(text, size_t(len));
}

void OdsContentHandler::paragraphText(const char *text, size_t len)
{
    // OpenDocument text collapses every run of white space in the markup to one
    // space and drops it at the start of a paragraph; spaces meant to stay are
    // written as text:s, tabs and breaks as elements.
    const char *end = text + len;
    const char *p = text;
    while (p < end) {
        const char *run = p;
        while (p < end && !isMarkupSpace(*p))
            ++p;
        if (p > run) {
            m_text.append(run, size_t(p - run));
            m_afterRawSpace = false;
        }
        if (p == end)
            break;
        while (p < end && isMarkupSpace(*p))
            ++p;
        if (!m_afterRawSpace)
            m_text += ' ';
        m_afterRawSpace = true;
    }
    appendText("", 0); // the cap on the cell's text
}

void OdsContentHandler::appendText(const char *text, size_t len)
{
    m_text.append(text, len);
    if (m_text.size() > kMaxCellTextBytes)
        fail(QStringLiteral("клітинка з надто довгим текстом"));
}

CellValue OdsContentHandler::cellValue()
{
    const auto textValue = [this](bool error) {
        if (m_text.empty())
            return CellValue();
        const QString text = QString::fromUtf8(m_text);
        return error ? CellValue::fromError(text) : CellValue::fromString(text);
    };
    if (m_textUse == TextUse::Error)
        return textValue(true);
    if (m_textUse == TextUse::None)
        return {};
    if (std::optional<CellValue> typed = typedValue())
        return std::move(*typed);
    return textValue(false);
}

std::optional<CellValue> OdsContentHandler::typedValue() const
{
    double v = 0;
    switch (m_valueType) {
    case ValueType::Number:
        if (parseXmlNumber(m_value, &v))
            return CellValue::fromNumber(v);
        break;
    case ValueType::Date:
        if (excelSerialFromIsoText(QString::fromUtf8(m_value), &v))
            return CellValue::fromDateTime(v);
        break;
    case ValueType::Time:
        if (parseDuration(QString::fromUtf8(m_value), &v))
            return CellValue::fromDateTime(v);
        break;
    case ValueType::Boolean:
        if (!m_value.empty())
            return CellValue::fromBoolean(xmlTrue(m_value.c_str()));
        break;
    case ValueType::String:
        if (m_hasStringValue)
            return m_value.empty() ? CellValue() : CellValue::fromString(QString::fromUtf8(m_value));
        break;
    case ValueType::Other:
        break;
    }
    return std::nullopt;
}

void OdsContentHandler::endCell()
{
    m_inCell = false;
    if (hasFailed())
        return;
    storeCell(cellValue());
}

void OdsContentHandler::storeCell(CellValue value)
{
    if (!value.isEmpty())
        m_rowCells.push_back(PendingCell{m_col, m_cellRepeat, std::move(value)});
    m_col += m_cellRepeat;
}

void OdsContentHandler::endRow()
{
    m_inRow = false;
    if (hasFailed())
        return;
    const qint64 firstRow = m_row;
    m_row += m_rowRepeat;
    if (m_rowCells.empty() || !m_target)
        return;
    qint64 cellsPerRow = 0;
    for (const PendingCell &c : m_rowCells) {
        const qint64 lastCol = c.column + c.repeat - 1;
        if (lastCol > SheetValues::kMaxColumn) {
            fail(WorkbookErrors::cellOutOfRange(QStringLiteral("у рядку %1, стовпці %2").arg(firstRow).arg(lastCol)));
            return;
        }
        cellsPerRow += c.repeat;
    }
    const qint64 lastRow = firstRow + m_rowRepeat - 1;
    if (lastRow > SheetValues::kMaxRow) {
        fail(WorkbookErrors::cellOutOfRange(QStringLiteral("у рядку %1").arg(lastRow)));
        return;
    }
    if (m_stored + cellsPerRow * m_rowRepeat > kMaxWorkbookCells) {
        fail(WorkbookErrors::tooManyCells());
        return;
    }
    m_stored += cellsPerRow * m_rowRepeat;
    for (qint64 r = firstRow; r <= lastRow; ++r)
        for (const PendingCell &c : m_rowCells)
            for (qint64 k = 0; k < c.repeat; ++k)
                m_target->setCell(int(r), int(c.column + k), c.value);
}

// ------------------------------------------------------------------ shortcut
//
// content.xml is mostly cells, about a hundred bytes of markup each:
//   <table:table-cell office:value-type="float" office:value="2" calcext:value-type="float"><text:p>2</text:p></table:table-cell>
// A plain cell like this (attributes, then paragraphs of plain text) is read
// here in one go, by its names as written, and handled exactly as its events
// would be. Anything else in it (spans, spaces, notes, a declaration, a prefix
// bound elsewhere) leaves the cell to the parser.

namespace {
// A cell whose markup runs longer than this is left to the parser, which
// caps markup by itself; it also bounds what is searched again when a cell
// is cut off at the end of the input so far.
constexpr ptrdiff_t kMaxTakenCellBytes = 64 * 1024;
constexpr int kMaxTakenParagraphs = 8;

} // namespace

void OdsContentHandler::refreshShortcutNames(const XmlNamespaces &namespaces)
{
    ShortcutNames &n = m_names;
    n.generation = namespaces.generation();
    std::string table, text;
    n.usable = namespaces.prefixOf(kTable, &table);
    if (!n.usable)
        return;
    const auto qualified = [](const std::string &prefix, const char *local) {
        return prefix.empty() ? std::string(local) : prefix + ':' + local;
    };
    n.cell = qualified(table, "table-cell");
    n.coveredCell = qualified(table, "covered-table-cell");
    // Without a text prefix no paragraph matches, and cells with text are left to the parser.
    n.paragraph = namespaces.prefixOf(kText, &text) ? qualified(text, "p") : std::string();
    // The default namespace never applies to attributes.
    n.table = table;
    if (!namespaces.prefixOf(kOffice, &n.office))
        n.office.clear();
    if (!namespaces.prefixOf(kCalcExt, &n.calcExt))
        n.calcExt.clear();
    n.attributes.clear();
    const auto add = [&n](const std::string &prefix, const char *local, AttributeSlot slot) {
        const std::string name = prefix + ':' + local;
        if (!prefix.empty() && name.size() <= ShortcutNames::kLongestKnown)
            n.attributes.push_back({name, slot});
    };
    add(n.office, "value-type", ValueTypeSlot);
    add(n.office, "value", ValueSlot);
    add(n.calcExt, "value-type", ExtValueTypeSlot);
    add(n.table, "number-columns-repeated", RepeatSlot);
    add(n.office, "string-value", StringValueSlot);
    add(n.office, "date-value", DateValueSlot);
    add(n.office, "time-value", TimeValueSlot);
    add(n.office, "boolean-value", BooleanValueSlot);
    std::stable_sort(n.attributes.begin(), n.attributes.end(),
                     [](const auto &a, const auto &b) { return a.name.size() < b.name.size(); });
    n.byLength.fill({0, 0});
    for (size_t i = 0; i < n.attributes.size(); ++i) {
        auto &entry = n.byLength[n.attributes[i].name.size()];
        if (entry.second++ == 0)
            entry.first = quint8(i);
    }
}

const OdsContentHandler::ShortcutNames::Known *OdsContentHandler::ShortcutNames::lookUp(const XmlPlainTag::Attribute &a) const
{
    const size_t length = size_t(a.nameEnd - a.name);
    if (length > kLongestKnown)
        return nullptr;
    const auto [first, count] = byLength[length];
    for (size_t i = first; i < size_t(first) + count; ++i)
        if (xmlSameBytes(a.name, attributes[i].name.data(), length))
            return &attributes[i];
    return nullptr;
}

size_t OdsContentHandler::takeElements(char *begin, char *end, const XmlNamespaces &namespaces)
{
    if (m_names.generation != namespaces.generation())
        refreshShortcutNames(namespaces);
    if (!m_names.usable)
        return 0;
    char *p = begin;
    while (p < end && *p == '<' && !hasFailed()) {
        char *next = takeCell(p, std::min(end, p + kMaxTakenCellBytes), namespaces);
        if (!next)
            break;
        p = next;
    }
    updateOffer();
    return size_t(p - begin);
}

bool OdsContentHandler::isIgnoredAttribute(const XmlPlainTag::Attribute &a, const XmlNamespaces &namespaces) const
{
    const auto *colon = static_cast<const char *>(std::memchr(a.name, ':', size_t(a.nameEnd - a.name)));
    if (!colon)
        return true; // in no namespace: nothing the cell is read by
    const auto prefixIs = [&](std::string_view prefix) {
        return !prefix.empty() && size_t(colon - a.name) == prefix.size()
            && xmlSameBytes(a.name, prefix.data(), prefix.size());
    };
    if (prefixIs(m_names.table) || prefixIs(m_names.office) || prefixIs(m_names.calcExt) || prefixIs("xml"))
        return true; // another attribute of theirs (table:style-name, table:formula)
    // Another prefix may be bound to one of the cell's namespaces as well.
    const std::string_view ns = namespaces.resolve(std::string_view(a.name, size_t(a.nameEnd - a.name)), true).ns;
    return !kTable.has(ns) && !kOffice.has(ns) && !kCalcExt.has(ns);
}

char *OdsContentHandler::takeCell(char *p, char *end, const XmlNamespaces &namespaces)
{
    XmlPlainTag tag;
    if (!tag.read(p, end))
        return nullptr;
    const bool covered = tag.hasName(m_names.coveredCell);
    if (!covered && !tag.hasName(m_names.cell))
        return nullptr;

    // Which attribute is which, by its name as written; nothing is decoded yet.
    const XmlPlainTag::Attribute *found[kSlots] = {};
    for (int i = 0; i < tag.attributeCount; ++i) {
        const XmlPlainTag::Attribute &a = tag.attributes[i];
        if (const ShortcutNames::Known *known = m_names.lookUp(a)) {
            if (!found[known->slot])
                found[known->slot] = &a; // the first of two alike, as the events give it
        } else if (!isIgnoredAttribute(a, namespaces)) {
            return nullptr;
        }
    }

    // The content: paragraphs of plain text, white space between them.
    struct Span
    {
        char *begin;
        char *end;
    };
    Span paragraphs[kMaxTakenParagraphs];
    int paragraphCount = 0;
    char *q = tag.end;
    if (!tag.selfClosing) {
        for (;;) {
            while (q < end && isMarkupSpace(*q))
                ++q;
            if (q >= end || *q != '<')
                return nullptr;
            if (char *after = xmlEndTagAt(q, end, covered ? m_names.coveredCell : m_names.cell)) {
                q = after;
                break;
            }
            XmlPlainTag paragraph;
            if (m_names.paragraph.empty() || paragraphCount == kMaxTakenParagraphs
                || !paragraph.readNamed(q, end, m_names.paragraph))
                return nullptr;
            if (paragraph.selfClosing) {
                paragraphs[paragraphCount++] = {paragraph.end, paragraph.end};
                q = paragraph.end;
                continue;
            }
            auto *lt = static_cast<char *>(std::memchr(paragraph.end, '<', size_t(end - paragraph.end)));
            char *after = lt ? xmlEndTagAt(lt, end, m_names.paragraph) : nullptr;
            if (!after)
                return nullptr; // markup inside the paragraph, or cut off
            paragraphs[paragraphCount++] = {paragraph.end, lt};
            q = after;
        }
    }

    // Taken: the events' handling, in their order.
    const auto value = [&found](AttributeSlot slot) {
        return found[slot] ? XmlPlainTag::decodedValue(*found[slot]) : nullptr;
    };
    CellAttributes cell;
    cell.repeat = value(RepeatSlot);
    if (!covered) {
        cell.valueType = value(ValueTypeSlot);
        cell.extValueType = value(ExtValueTypeSlot);
        cell.value = value(ValueSlot);
        cell.dateValue = value(DateValueSlot);
        cell.timeValue = value(TimeValueSlot);
        cell.booleanValue = value(BooleanValueSlot);
        cell.stringValue = value(StringValueSlot);
    }
    startCell(covered, cell);
    if (m_textUse == TextUse::Value) {
        // A readable typed value is the cell's value: its paragraphs (the
        // value as shown) need not be read.
        if (std::optional<CellValue> typed = typedValue()) {
            m_inCell = false;
            storeCell(std::move(*typed));
            return q;
        }
    }
    if (m_textUse != TextUse::None) {
        for (int i = 0; i < paragraphCount && !hasFailed(); ++i) {
            startParagraph();
            const Span &text = paragraphs[i];
            if (text.end > text.begin) {
                char *decodedEnd = decodeXmlText(text.begin, text.end);
                if (decodedEnd > text.begin)
                    paragraphText(text.begin, size_t(decodedEnd - text.begin));
            }
        }
    }
    endCell();
    return q;
}
