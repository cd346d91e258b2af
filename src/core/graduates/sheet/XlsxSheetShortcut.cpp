#include "core/graduates/sheet/XlsxSheetHandler.h"

#include "core/graduates/sheet/XmlPlainTag.h"
#include "core/graduates/sheet/XmlVocabularies.h"

#include <algorithm>
#include <cstring>

// A sheet part is mostly cells: <c r="F143" t="n"><v>2</v></c>, or an inline
// string <c r="B7" t="inlineStr"><is><t>…</t></is></c>. A plain cell like
// these is read here in one go, by its names as written, and handled exactly
// as its events would be; anything else in it (rich text runs, phonetic
// hints, extensions, a declaration) leaves the cell to the parser.

namespace {
constexpr int kMaxTakenTexts = 8;
using TextSpan = XlsxSheetHandler::TextSpan;

char *skipMarkupSpace(char *p, char *end)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
        ++p;
    return p;
}

// The rest of an element of plain text, "<name …>text</name>" or "<name …/>",
// whose start tag was read: where it ends (nullptr when it is not one) and its text.
char *plainTextElement(const XmlPlainTag &tag, char *end, const std::string &name, TextSpan *text)
{
    if (tag.selfClosing) {
        *text = {tag.end, tag.end};
        return tag.end;
    }
    auto *lt = static_cast<char *>(std::memchr(tag.end, '<', size_t(end - tag.end)));
    char *after = lt ? xmlEndTagAt(lt, end, name) : nullptr;
    if (after)
        *text = {tag.end, lt};
    return after;
}

std::string_view decodedText(const TextSpan &text)
{
    return std::string_view(text.begin, size_t(decodeXmlText(text.begin, text.end) - text.begin));
}
} // namespace

bool XlsxSheetHandler::refreshShortcutNames(const XmlNamespaces &namespaces)
{
    ShortcutNames &n = m_names;
    std::string prefix;
    if (!namespaces.prefixOf(Ooxml::kSpreadsheet, &prefix))
        return false;
    if (!prefix.empty())
        prefix += ':';
    n.cell = prefix + "c";
    n.value = prefix + "v";
    n.formula = prefix + "f";
    n.inlineString = prefix + "is";
    n.text = prefix + "t";
    n.bare = prefix.empty();
    return true;
}

size_t XlsxSheetHandler::takeElements(char *begin, char *end, const XmlNamespaces &namespaces)
{
    if (!m_names.scope.usable(namespaces, [&] { return refreshShortcutNames(namespaces); }))
        return 0;
    const size_t taken = xmlTakeEach(
        begin, end,
        [this](char *p, char *limit) {
            char *next = takeCommonCell(p, limit);
            return next ? next : takeCell(p, limit);
        },
        [this] { return !hasFailed(); });
    updateOffer();
    return taken;
}

// The texts of an inline string from after its start tag: where the string
// ends (nullptr when it holds more than plain texts).
char *XlsxSheetHandler::takeInlineTexts(char *q, char *end, TextSpan *texts, int *textCount) const
{
    for (;;) {
        q = skipMarkupSpace(q, end);
        if (q >= end || *q != '<')
            return nullptr;
        if (char *after = xmlEndTagAt(q, end, m_names.inlineString))
            return after;
        XmlPlainTag text;
        if (*textCount == kMaxTakenTexts || !text.readNamed(q, end, m_names.text))
            return nullptr;
        q = plainTextElement(text, end, m_names.text, &texts[*textCount]);
        if (!q)
            return nullptr;
        ++*textCount;
    }
}

char *XlsxSheetHandler::takeCell(char *p, char *end)
{
    // Rows come here too, a tag of several attributes each: told apart by the
    // name before the whole tag is read.
    const std::string &cell = m_names.cell;
    if (size_t(end - p) <= cell.size() + 1 || !xmlSameBytes(p + 1, cell.data(), cell.size()))
        return nullptr;
    const char after = p[1 + cell.size()];
    if (after != ' ' && after != '\t' && after != '\n' && after != '\r' && after != '/' && after != '>')
        return nullptr;
    XmlPlainTag tag;
    if (!tag.read(p, end) || !tag.hasName(cell))
        return nullptr;
    // The cell is read by its unprefixed attributes only; prefixed ones are
    // in other namespaces (or none the reading knows).
    const XmlPlainTag::Attribute *ref = nullptr;
    const XmlPlainTag::Attribute *type = nullptr;
    const XmlPlainTag::Attribute *style = nullptr;
    for (int i = 0; i < tag.attributeCount; ++i) {
        const XmlPlainTag::Attribute &a = tag.attributes[i];
        if (a.nameEnd - a.name != 1)
            continue;
        const XmlPlainTag::Attribute **slot = *a.name == 'r' ? &ref : *a.name == 't' ? &type : *a.name == 's' ? &style : nullptr;
        if (slot && !*slot)
            *slot = &a; // the first of two alike, as the events give it
    }

    // The content: values, formulas and inline strings of plain text.
    bool hasValue = false;
    TextSpan value{};
    TextSpan texts[kMaxTakenTexts];
    int textCount = 0;
    char *q = tag.end;
    if (!tag.selfClosing) {
        for (;;) {
            q = skipMarkupSpace(q, end);
            if (q >= end || *q != '<')
                return nullptr;
            if (char *after = xmlEndTagAt(q, end, m_names.cell)) {
                q = after;
                break;
            }
            XmlPlainTag child;
            if (!child.readNamed(q, end, m_names.value) && !child.read(q, end))
                return nullptr;
            TextSpan text;
            if (child.hasName(m_names.value)) {
                q = plainTextElement(child, end, m_names.value, &text);
                hasValue = true; // the last value counts, as with the events
                value = text;
            } else if (child.hasName(m_names.formula)) {
                q = plainTextElement(child, end, m_names.formula, &text); // the formula itself is not read
            } else if (child.hasName(m_names.inlineString)) {
                q = child.selfClosing ? child.end : takeInlineTexts(child.end, end, texts, &textCount);
            } else {
                return nullptr;
            }
            if (!q)
                return nullptr;
        }
    }

    // Taken: the events' handling, in their order.
    const auto decoded = [](const XmlPlainTag::Attribute *a) { return a ? XmlPlainTag::decodedValue(*a) : nullptr; };
    startCell(decoded(ref), decoded(type), decoded(style));
    if (!hasFailed()) {
        m_hasValue = hasValue;
        if (hasValue)
            m_value = decodedText(value);
        for (int i = 0; i < textCount; ++i)
            m_inlineText += decodedText(texts[i]);
        finishCell();
    }
    m_inCell = false;
    return q;
}
