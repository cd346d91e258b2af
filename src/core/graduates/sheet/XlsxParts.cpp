/*
 * Implements the SAX handlers that read an .xlsx package's relationships, workbook part, styles
 * part and shared string table, plus the small text parsers they share. Each handler receives
 * start, end and character events and fills either a public result (relationships, info, strings)
 * or private lists that dateFormats turns into a result later. The shared string handler can also
 * take whole plain si items straight from the buffer through takeElements. Its updateOffer tells
 * the parser when that shortcut may be used, and any item the shortcut declines is read through
 * the events instead.
 */
#include "core/graduates/sheet/XlsxParts.h"

#include "core/graduates/sheet/DateFormats.h"
#include "core/graduates/sheet/XmlPlainTag.h"
#include "core/graduates/sheet/XmlVocabularies.h"

#include <QHash>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

// Any other spelling reads as false, including "0", "false", "True" and a missing attribute
// (null); the comparison is case-sensitive.
bool xmlTrue(const char *value)
{
    if (!value)
        return false;
    return std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0 || std::strcmp(value, "on") == 0;
}

// Null text fails without touching *out.
bool parseXmlInt(const char *text, long long *out)
{
    if (!text)
        return false;
    // Mostly a style or row number of a few digits, nothing around it.
    long long n = 0;
    const char *p = text;
    // Fast path: at most 18 digits, so n stays below 10^18 and cannot overflow a long long.
    for (; *p >= '0' && *p <= '9' && p - text < 18; ++p)
        n = n * 10 + (*p - '0');
    // Taken only when the whole string was digits. "-5", " 7", "+3" or a 19th digit stop the loop
    // early and fall through to the general path, where from_chars also reports overflow.
    if (*p == '\0' && p != text) {
        *out = n;
        return true;
    }
    // Surrounding whitespace is trimmed from both ends. A '+' is dropped because from_chars
    // accepts '-' but rejects '+'.
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    const char *end = text + std::strlen(text);
    while (end > text && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r'))
        --end;
    if (text < end && *text == '+')
        ++text;
    // Success needs from_chars to consume everything left, and at least one character: " 12 "
    // gives 12, while "12a" and "" fail.
    const auto [ptr, ec] = std::from_chars(text, end, *out);
    return ec == std::errc() && ptr == end && text != end;
}

// Follows parseXmlInt: trim isspace from both ends, drop one leading '+', then try readPlainNumber
// before the general conversion.
bool parseXmlNumber(std::string_view text, double *out)
{
    const char *b = text.data();
    const char *e = b + text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(*b)))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(e[-1])))
        --e;
    if (b < e && *b == '+')
        ++b;
    if (readPlainNumber(std::string_view(b, size_t(e - b)), out))
        return true;
    // The general path handles exponents and long digit runs, so "+1E3" arrives as "1E3" and gives
    // 1000. from_chars also accepts "inf" and "nan" spellings, which isfinite then rejects.
    const auto [ptr, ec] = std::from_chars(b, e, *out);
    return ec == std::errc() && ptr == e && b != e && std::isfinite(*out);
}

// Each Relationship element adds one entry in document order, so later lookups by id or type find
// the first match.
void RelationshipsHandler::startElement(const XmlName &name, const XmlAttributes &attributes)
{
    if (!name.is(Ooxml::kPackageRelationships, "Relationship"))
        return;
    PackageRelationship r;
    r.id = QString::fromUtf8(attributes.value("Id"));
    r.type = QString::fromUtf8(attributes.value("Type"));
    r.target = QString::fromUtf8(attributes.value("Target"));
    const char *mode = attributes.value("TargetMode");
    // A missing TargetMode means the target is inside the package.
    r.external = mode && std::strcmp(mode, "External") == 0;
    relationships.append(r);
}

void WorkbookHandler::startElement(const XmlName &name, const XmlAttributes &attributes)
{
    // The first element decides. Anything other than a spreadsheet workbook fails the parse and
    // leaves isWorkbook false, so the reader can report it as not a workbook.
    if (!m_seenRoot) {
        m_seenRoot = true;
        info.isWorkbook = name.is(Ooxml::kSpreadsheet, "workbook");
        if (!info.isWorkbook)
            fail(QStringLiteral("це не книга Excel"));
        return;
    }
    if (!name.in(Ooxml::kSpreadsheet))
        return; // extensions reuse the names (x14:workbookPr carries no date system)
    if (name.isLocal("workbookPr")) {
        info.date1904 = xmlTrue(attributes.value("date1904"));
    } else if (name.isLocal("workbookView") && !m_seenView) {
        m_seenView = true; // the first window is the one Excel opens with
        long long tab = 0;
        // A negative or huge activeTab is ignored and stays 0; the reader still checks it against
        // the sheet count.
        if (parseXmlInt(attributes.value("activeTab"), &tab) && tab >= 0 && tab < 1'000'000)
            info.activeTab = int(tab);
    } else if (name.isLocal("sheet")) {
        // Only the relationship id is namespaced; sheetId is a different attribute.
        const char *rid = attributes.value(Ooxml::kOfficeRelationships, "id");
        // Sheets keep document order, which is the tab order that activeTab indexes.
        info.sheets.append({QString::fromUtf8(attributes.value("name")), QString::fromUtf8(rid)});
    }
}

void StylesHandler::startElement(const XmlName &name, const XmlAttributes &attributes)
{
    if (!name.in(Ooxml::kSpreadsheet))
        return;
    if (name.isLocal("numFmt")) {
        long long id = 0;
        // Custom codes are kept with their id; an unreadable or out-of-range id drops the code.
        if (parseXmlInt(attributes.value("numFmtId"), &id) && id >= 0 && id < 1'000'000)
            m_customCodes.append({int(id), QString::fromUtf8(attributes.value("formatCode"))});
    } else if (name.isLocal("cellXfs")) {
        // The depth is counted so that xf elements elsewhere, such as under cellStyleXfs, are not
        // taken as cell formats.
        ++m_cellXfsDepth;
    } else if (name.isLocal("xf") && m_cellXfsDepth > 0) {
        long long id = 0;
        // Every xf inside cellXfs adds one entry, using 0 for a bad numFmtId. Entry i therefore
        // stays aligned with a sheet cell's style index s="i".
        m_xfFormatIds.push_back(parseXmlInt(attributes.value("numFmtId"), &id) && id >= 0 && id < 1'000'000 ? int(id) : 0);
    }
}

void StylesHandler::endElement(const XmlName &name)
{
    // The guard keeps an unmatched closing tag from driving the depth below zero.
    if (name.is(Ooxml::kSpreadsheet, "cellXfs") && m_cellXfsDepth > 0)
        --m_cellXfsDepth;
}

std::vector<bool> StylesHandler::dateFormats() const
{
    QHash<int, bool> customIsDate;
    for (const auto &[id, code] : m_customCodes)
        customIsDate.insert(id, isDateFormatCode(code));
    std::vector<bool> out;
    out.reserve(m_xfFormatIds.size());
    for (int id : m_xfFormatIds) {
        const auto custom = customIsDate.constFind(id);
        // A custom code wins over the built-in meaning of the same id; ids without a custom code
        // use the built-in table. With duplicate custom ids, the later one overwrites the earlier
        // in the hash.
        out.push_back(custom != customIsDate.cend() ? *custom : isBuiltInDateFormat(id));
    }
    return out;
}

// State is updated first, then the offer is recomputed so it reflects the element just opened or
// closed.
void SharedStringsHandler::startElement(const XmlName &name, const XmlAttributes &)
{
    onStart(name);
    updateOffer();
}

void SharedStringsHandler::endElement(const XmlName &name)
{
    onEnd(name);
    updateOffer();
}

void SharedStringsHandler::updateOffer()
{
    // Whole items may be taken from the buffer only between si elements and outside any rPh.
    // Inside an item, m_text already holds part of its text, so the events must finish it.
    offerElements(!m_inItem && m_phoneticDepth == 0);
}

void SharedStringsHandler::onStart(const XmlName &name)
{
    if (!name.in(Ooxml::kSpreadsheet))
        return;
    if (name.isLocal("si")) {
        m_inItem = true;
        m_text.clear();
    } else if (name.isLocal("rPh")) {
        ++m_phoneticDepth;
    } else if (name.isLocal("t") && m_inItem && m_phoneticDepth == 0) {
        m_inT = true;
    }
}

void SharedStringsHandler::onEnd(const XmlName &name)
{
    if (!name.in(Ooxml::kSpreadsheet))
        return;
    if (name.isLocal("si")) {
        // An si end seen without a start adds nothing. Each real item adds exactly one string,
        // even an empty one, which keeps indexes aligned with the cells' shared-string values.
        if (m_inItem)
            strings.push_back(decodeOoxmlEscapes(QString::fromUtf8(m_text)));
        m_inItem = false;
        m_inT = false;
    } else if (name.isLocal("rPh")) {
        if (m_phoneticDepth > 0)
            --m_phoneticDepth;
    } else if (name.isLocal("t")) {
        m_inT = false;
    }
}

void SharedStringsHandler::characters(const char *text, int len)
{
    // Text outside a counted t is dropped.
    if (m_inT)
        m_text.append(text, size_t(len));
}

// A string of plain texts, <si><t xml:space="preserve">…</t></si>, is read in
// one go; rich text runs and phonetic hints go through the events.
size_t SharedStringsHandler::takeElements(char *begin, char *end, const XmlNamespaces &namespaces)
{
    // Builds the qualified names of si and t with whatever prefix the spreadsheet namespace has in
    // scope, for example "x:si" for prefix x. It fails if that namespace is not declared.
    const auto names = [&] {
        std::string prefix;
        if (!namespaces.prefixOf(Ooxml::kSpreadsheet, &prefix))
            return false;
        if (!prefix.empty())
            prefix += ':';
        m_itemName = prefix + "si";
        m_textName = prefix + "t";
        return true;
    };
    // With no usable names nothing is taken here, and the events read the items.
    if (!m_scope.usable(namespaces, names))
        return 0;
    return xmlTakeEach(
        begin, end, [this](char *p, char *limit) { return takeItem(p, limit); }, [] { return true; });
}

// Returns the position after the item's end tag, or nullptr to decline the item so the event path
// reads it; a decline appends nothing to strings.
char *SharedStringsHandler::takeItem(char *p, char *end)
{
    XmlPlainTag item;
    if (!item.read(p, end) || !item.hasName(m_itemName))
        return nullptr;
    // Items with more than eight t runs are declined.
    constexpr int kMaxTexts = 8;
    std::pair<char *, char *> texts[kMaxTexts];
    int textCount = 0;
    char *q = item.end;
    if (!item.selfClosing) {
        for (;;) {
            // Only whitespace may sit between child tags; text or any other content makes the item
            // decline.
            while (q < end && (*q == ' ' || *q == '\t' || *q == '\n' || *q == '\r'))
                ++q;
            if (q >= end || *q != '<')
                return nullptr;
            if (char *after = xmlEndTagAt(q, end, m_itemName)) {
                q = after;
                break;
            }
            XmlPlainTag text;
            // Any child other than t declines, including r rich-text runs.
            if (textCount == kMaxTexts || !text.readNamed(q, end, m_textName))
                return nullptr;
            if (text.selfClosing) {
                q = text.end;
                continue;
            }
            // The run's text ends at the first '<', which must begin the matching end tag; a run
            // that contains any other tag declines.
            auto *lt = static_cast<char *>(std::memchr(text.end, '<', size_t(end - text.end)));
            char *after = lt ? xmlEndTagAt(lt, end, m_textName) : nullptr;
            if (!after)
                return nullptr;
            // Runs are only recorded here and decoded after the whole item has passed, so a
            // decline leaves m_text and strings untouched.
            texts[textCount++] = {text.end, lt};
            q = after;
        }
    }
    m_text.clear();
    for (int i = 0; i < textCount; ++i)
        m_text.append(texts[i].first, decodeXmlText(texts[i].first, texts[i].second));
    strings.push_back(decodeOoxmlEscapes(QString::fromUtf8(m_text)));
    return q;
}

namespace {
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}
} // namespace

QString decodeOoxmlEscapes(const QString &s)
{
    // Text without "_x" is returned unchanged.
    if (!s.contains(QLatin1String("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        // An escape needs seven characters: '_', 'x', four hex digits, '_'. For "_x005F_" the
        // digits give ((0·16+0)·16+5)·16+15 = 0x5F, a single underscore. A non-hex digit leaves
        // the '_' as ordinary text, and scanning goes on at the next character.
        if (s.at(i) == u'_' && i + 6 < n && s.at(i + 1) == u'x' && s.at(i + 6) == u'_') {
            int code = 0;
            bool ok = true;
            for (int k = 2; k < 6 && ok; ++k) {
                const int h = hexValue(s.at(i + k));
                ok = h >= 0;
                code = code * 16 + h;
            }
            if (ok) {
                out += QChar(char16_t(code));
                // Skips the rest of the escape; the loop's ++i then passes the closing '_'.
                i += 6;
                continue;
            }
        }
        out += s.at(i);
    }
    return out;
}
