#include "core/graduates/sheet/OdsContentHandler.h"

#include "core/graduates/sheet/XmlPlainTag.h"
#include "core/graduates/sheet/XmlVocabularies.h"

#include <algorithm>
#include <cstring>

// content.xml is mostly cells, about a hundred bytes of markup each:
//   <table:table-cell office:value-type="float" office:value="2" calcext:value-type="float"><text:p>2</text:p></table:table-cell>
// A plain cell like this (attributes, then paragraphs of plain text) is read
// here in one go, by its names as written, and handled exactly as its events
// would be. Anything else in it (spans, spaces, notes, a declaration, a prefix
// bound elsewhere) leaves the cell to the parser.

namespace {

using Odf::kCalcExt;
using Odf::kOffice;
using Odf::kTable;
using Odf::kText;

bool isMarkupSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

bool OdsContentHandler::refreshShortcutNames(const XmlNamespaces &namespaces)
{
    ShortcutNames &n = m_names;
    std::string table, text;
    if (!namespaces.prefixOf(kTable, &table))
        return false;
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
    n.common.forget();
    if (!n.paragraph.empty()) {
        n.common.paragraphOpen = '<' + n.paragraph + '>';
        n.common.closing = "</" + n.paragraph + "></" + n.cell + '>';
    }
    std::stable_sort(n.attributes.begin(), n.attributes.end(),
                     [](const auto &a, const auto &b) { return a.name.size() < b.name.size(); });
    n.byLength.fill({0, 0});
    for (size_t i = 0; i < n.attributes.size(); ++i) {
        auto &entry = n.byLength[n.attributes[i].name.size()];
        if (entry.second++ == 0)
            entry.first = quint8(i);
    }
    return true;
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
    if (!m_names.scope.usable(namespaces, [&] { return refreshShortcutNames(namespaces); }))
        return 0;
    const size_t taken = xmlTakeEach(
        begin, end,
        [&](char *p, char *limit) {
            // The likeliest way first: a cell like one before, then by its
            // attribute names as written before, then any plain cell.
            char *next = takeCellLikeBefore(p, limit);
            if (!next)
                next = takeCommonCell(p, limit, namespaces);
            return next ? next : takeCell(p, limit, namespaces);
        },
        [this] { return !hasFailed(); });
    updateOffer();
    return taken;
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

    Paragraphs paragraphs;
    char *q = tag.selfClosing ? tag.end : readParagraphs(tag.end, end, covered, paragraphs);
    if (!q)
        return nullptr;
    handleTakenCell(covered, found, paragraphs);
    return q;
}

char *OdsContentHandler::readParagraphs(char *q, char *end, bool covered, Paragraphs &paragraphs) const
{
    // Paragraphs of plain text, white space between them, then the cell's end tag.
    for (;;) {
        while (q < end && isMarkupSpace(*q))
            ++q;
        if (q >= end || *q != '<')
            return nullptr;
        if (char *after = xmlEndTagAt(q, end, covered ? m_names.coveredCell : m_names.cell))
            return after;
        XmlPlainTag paragraph;
        if (m_names.paragraph.empty() || paragraphs.count == kMaxTakenParagraphs
            || !paragraph.readNamed(q, end, m_names.paragraph))
            return nullptr;
        if (paragraph.selfClosing) {
            paragraphs.spans[paragraphs.count++] = {paragraph.end, paragraph.end};
            q = paragraph.end;
            continue;
        }
        auto *lt = static_cast<char *>(std::memchr(paragraph.end, '<', size_t(end - paragraph.end)));
        char *after = lt ? xmlEndTagAt(lt, end, m_names.paragraph) : nullptr;
        if (!after)
            return nullptr; // markup inside the paragraph, or cut off
        paragraphs.spans[paragraphs.count++] = {paragraph.end, lt};
        q = after;
    }
}

void OdsContentHandler::handleTakenCell(bool covered, const XmlPlainTag::Attribute *const found[kSlots],
                                        const Paragraphs &paragraphs)
{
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
            return;
        }
    }
    if (m_textUse != TextUse::None)
        appendParagraphs(paragraphs);
    endCell();
}

void OdsContentHandler::appendParagraphs(const Paragraphs &paragraphs)
{
    for (int i = 0; i < paragraphs.count && !hasFailed(); ++i) {
        startParagraph();
        const Paragraphs::Span &text = paragraphs.spans[i];
        if (text.end > text.begin) {
            char *decodedEnd = decodeXmlText(text.begin, text.end);
            if (decodedEnd > text.begin)
                paragraphText(text.begin, size_t(decodedEnd - text.begin));
        }
    }
}
