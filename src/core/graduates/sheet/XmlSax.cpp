#include "core/graduates/sheet/XmlSax.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
// The longest escape worth decoding: "&#x0010FFFF;" and the like.
constexpr ptrdiff_t kMaxEscapeBytes = 12;

// Character classes of the tokenizer, one table lookup per byte: a sheet has
// millions of tags, and a chain of comparisons per byte adds up.
enum CharClass : unsigned char {
    kSpace = 1,       // ' ', '\t', '\n', '\r'
    kNameStop = 2,    // ends an element name: space, '/', '>'
    kAttrStop = 4,    // ends an attribute name: space, '=', '>', '/', '<'
    kValueStop = 8,   // '<' (the quotes are told apart by the caller)
};

constexpr std::array<unsigned char, 256> makeClasses()
{
    std::array<unsigned char, 256> t{};
    for (const unsigned char c : {' ', '\t', '\n', '\r'})
        t[c] |= kSpace | kNameStop | kAttrStop;
    for (const unsigned char c : {'/', '>'})
        t[c] |= kNameStop | kAttrStop;
    t[static_cast<unsigned char>('=')] |= kAttrStop;
    t[static_cast<unsigned char>('<')] |= kAttrStop | kValueStop;
    return t;
}
constexpr std::array<unsigned char, 256> kClasses = makeClasses();

inline bool is(char c, CharClass cls)
{
    return kClasses[static_cast<unsigned char>(c)] & cls;
}

inline bool isSpace(char c)
{
    return is(c, kSpace);
}

char *appendUtf8(char *out, char32_t code)
{
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
    return out;
}

// "#1055" or "#x41" without the '#': the character, or 0.
char32_t characterReference(std::string_view ref)
{
    const bool hex = ref[0] == 'x';
    const std::string_view digits = ref.substr(hex ? 1 : 0);
    if (digits.empty())
        return 0;
    char32_t code = 0;
    for (const char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            return 0;
        code = code * (hex ? 16 : 10) + char32_t(d);
        if (code > 0x10FFFF)
            return 0;
    }
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return code;
}

// The character an escape between '&' and ';' stands for, or 0 when it is
// none XML knows (such text is kept as written).
char32_t escapedCharacter(std::string_view ref)
{
    if (ref.size() >= 2 && ref[0] == '#')
        return characterReference(ref.substr(1));
    if (ref == "lt")
        return '<';
    if (ref == "gt")
        return '>';
    if (ref == "amp")
        return '&';
    if (ref == "quot")
        return '"';
    if (ref == "apos")
        return '\'';
    return 0;
}

// "&#1055;" at p, as some producers write every character past ASCII: read
// in line and written at *out, where it ends returned. Anything else, or a
// reference escapedCharacter would not take, gives nullptr and is left to it.
char *decimalReference(char *p, char *end, char **out)
{
    const char *limit = p + std::min(end - p, kMaxEscapeBytes); // as far as the general reading looks for ';'
    const char *q = p + 2;
    if (q >= limit || p[1] != '#' || *q < '0' || *q > '9')
        return nullptr;
    char32_t code = 0;
    for (; q < limit && *q >= '0' && *q <= '9'; ++q) {
        code = code * 10 + char32_t(*q - '0');
        if (code > 0x10FFFF)
            return nullptr;
    }
    if (q >= limit || *q != ';' || code == 0 || (code >= 0xD800 && code <= 0xDFFF))
        return nullptr;
    *out = appendUtf8(*out, code);
    return const_cast<char *>(q) + 1;
}

// Decodes the escapes and line ends of [begin, end) in place (the result is
// never longer); returns the new end.
char *decode(char *begin, char *end)
{
    // Most text has neither. Values of a few characters are looked at in a
    // plain loop; a long run (a part of white space runs to hundreds of MB)
    // by two library scans, which are far faster than a loop over every byte.
    char *p = begin;
    if (end - begin < 64) {
        while (p < end && *p != '&' && *p != '\r')
            ++p;
    } else {
        const auto firstOf = [end](char *from, char c) {
            auto *found = static_cast<char *>(std::memchr(from, c, size_t(end - from)));
            return found ? found : end;
        };
        p = std::min(firstOf(begin, '&'), firstOf(begin, '\r'));
    }
    char *out = p;
    while (p < end) {
        const char c = *p;
        if (c == '&') {
            if (char *next = decimalReference(p, end, &out)) {
                p = next;
                continue;
            }
            const auto *semi = static_cast<char *>(std::memchr(p, ';', size_t(std::min(end - p, kMaxEscapeBytes))));
            if (semi) {
                if (const char32_t code = escapedCharacter(std::string_view(p + 1, size_t(semi - p - 1)))) {
                    out = appendUtf8(out, code);
                    p = const_cast<char *>(semi) + 1;
                    continue;
                }
            }
            *out++ = *p++;
        } else if (c == '\r') {
            *out++ = '\n';
            p += (p + 1 < end && p[1] == '\n') ? 2 : 1;
        } else {
            *out++ = *p++;
        }
    }
    return out;
}

// Where the local part of "p:local" starts (0 without a prefix).
size_t localOffset(std::string_view qualified)
{
    for (size_t i = 0; i < qualified.size(); ++i)
        if (qualified[i] == ':')
            return i + 1;
    return 0;
}

// Where text that goes on past the buffer may be cut: not inside an escape,
// not between the two characters of a CR LF.
char *safeTextEnd(char *begin, char *end)
{
    char *stop = end;
    const ptrdiff_t window = std::min(end - begin, kMaxEscapeBytes);
    for (ptrdiff_t i = 1; i <= window; ++i) {
        const char c = end[-i];
        if (c == ';')
            break;
        if (c == '&') {
            stop = end - i;
            break;
        }
    }
    if (stop > begin && stop[-1] == '\r')
        --stop;
    return stop;
}

} // namespace

char *decodeXmlText(char *begin, char *end)
{
    return decode(begin, end);
}

// ------------------------------------------------------------------ namespaces

bool XmlNamespaces::prefixOf(const XmlVocabulary &vocabulary, std::string *prefix) const
{
    // Workbooks declare a few dozen namespaces; a part with hundreds is no
    // workbook a shortcut is worth it for, and the search below would grow
    // with the square of them.
    constexpr size_t kMostBindingsSearched = 256;
    if (m_bindings.size() > kMostBindingsSearched)
        return false;
    std::vector<std::string_view> seen;
    for (auto it = m_bindings.rbegin(); it != m_bindings.rend(); ++it) {
        if (std::find(seen.begin(), seen.end(), std::string_view(it->prefix)) != seen.end())
            continue; // shadowed by a newer binding of the same prefix
        seen.push_back(it->prefix);
        if (it->prefix != "xml" && vocabulary.has(it->uri)) {
            *prefix = it->prefix;
            return true;
        }
    }
    return false;
}

void XmlNamespaces::push(std::string_view prefix, std::string_view uri)
{
    const std::string &stored = *m_uris.emplace(uri).first;
    m_bindings.push_back({std::string(prefix), std::string_view(stored)});
    ++m_generation;
}

bool XmlNamespaces::matches(std::string_view ns, const XmlVocabulary &vocabulary) const
{
    if (ns.empty())
        return vocabulary.has(ns);
    for (const Hit &h : m_hits)
        if (h.vocabulary == &vocabulary && h.uri == ns.data())
            return true;
    if (!vocabulary.has(ns))
        return false;
    m_hits[m_nextHit] = {&vocabulary, ns.data()};
    m_nextHit = (m_nextHit + 1) % 4;
    return true;
}

void XmlNamespaces::pop(int count)
{
    if (count == 0)
        return;
    for (int i = 0; i < count && !m_bindings.empty(); ++i)
        m_bindings.pop_back();
    ++m_generation;
}

std::string_view XmlNamespaces::uri(std::string_view prefix) const
{
    if (prefix.empty() && m_defaultGeneration == m_generation)
        return m_defaultUri; // nearly every element of an .xlsx part

    const size_t slot = prefix.empty() ? 0 : (size_t(static_cast<unsigned char>(prefix[0])) * 7 + prefix.size()) % kCacheSize;
    Cached &c = m_cache[slot];
    if (c.generation == m_generation && c.length == prefix.size()
        && (prefix.empty() || std::memcmp(c.prefix, prefix.data(), prefix.size()) == 0))
        return c.uri;
    std::string_view found;
    for (auto it = m_bindings.rbegin(); it != m_bindings.rend(); ++it) {
        if (it->prefix == prefix) {
            found = it->uri;
            break;
        }
    }
    if (prefix.empty()) {
        m_defaultGeneration = m_generation;
        m_defaultUri = found;
    }
    if (prefix.size() <= sizeof(Cached::prefix)) {
        c.generation = m_generation;
        c.length = prefix.size();
        if (!prefix.empty()) // an empty view may have no address at all
            std::memcpy(c.prefix, prefix.data(), prefix.size());
        c.uri = found;
    }
    return found;
}

XmlName XmlNamespaces::resolve(std::string_view qualified, bool isAttribute) const
{
    // Names are a few characters: a plain loop, not a library call.
    size_t colon = std::string_view::npos;
    for (size_t i = 0; i < qualified.size(); ++i) {
        if (qualified[i] == ':') {
            colon = i;
            break;
        }
    }
    if (colon == std::string_view::npos)
        return {isAttribute ? std::string_view() : uri(std::string_view()), qualified, this};
    const std::string_view prefix = qualified.substr(0, colon);
    const std::string_view local = qualified.substr(colon + 1);
    if (prefix == "xml")
        return {kXmlNamespace, local, nullptr};
    return {uri(prefix), local, this};
}

// ------------------------------------------------------------------ attributes

namespace {
// Attribute names are a letter or a few: compared in line, not by a library call.
bool sameLocal(const XmlRawAttribute &a, std::string_view wanted)
{
    if (a.localLength != wanted.size())
        return false;
    for (size_t i = 0; i < wanted.size(); ++i)
        if (a.local[i] != wanted[i])
            return false;
    return true;
}
} // namespace

const char *XmlAttributes::decoded(XmlRawAttribute &attribute)
{
    if (!attribute.decoded) {
        // Most values ("B3", "1", "s") hold nothing to decode.
        char *p = attribute.value;
        while (p < attribute.valueEnd && *p != '&' && *p != '\r')
            ++p;
        if (p < attribute.valueEnd)
            attribute.valueEnd = decode(attribute.value, attribute.valueEnd);
        *attribute.valueEnd = '\0';
        attribute.decoded = true;
    }
    return attribute.value;
}

const char *XmlAttributes::value(std::string_view localName) const
{
    for (XmlRawAttribute *a = m_begin; a != m_end; ++a)
        if (a->local == a->name && sameLocal(*a, localName))
            return decoded(*a);
    return nullptr;
}

const char *XmlAttributes::value(const XmlVocabulary &vocabulary, std::string_view localName) const
{
    for (XmlRawAttribute *a = m_begin; a != m_end; ++a) {
        if (a->local == a->name || !sameLocal(*a, localName))
            continue;
        const std::string_view qualified(a->name, size_t(a->local - a->name) + localName.size());
        if (m_namespaces.matches(m_namespaces.resolve(qualified, true).ns, vocabulary))
            return decoded(*a);
    }
    return nullptr;
}

// ------------------------------------------------------------------ handler

void XmlHandler::fail(const QString &reason)
{
    m_failed = true;
    if (m_parser)
        m_parser->abort(reason);
}

// ------------------------------------------------------------------ parser

XmlParser::XmlParser(XmlHandler &handler) : m_handler(handler)
{
    handler.m_parser = this;
}

XmlParser::~XmlParser()
{
    m_handler.m_parser = nullptr;
}

void XmlParser::abort(const QString &reason)
{
    if (m_failed)
        return;
    m_failed = true;
    m_error = reason;
}

void XmlParser::malformed(qsizetype offsetInBuffer)
{
    if (!m_failed)
        m_syntaxError = true;
    abort(QStringLiteral("некоректний XML (байт %1)").arg(m_bufferOffset + offsetInBuffer));
}

void XmlParser::append(const char *data, qsizetype size)
{
    if (m_utf16) {
        // A surrogate pair may be cut between two pieces: keep its first half back.
        QString text = m_pendingHighSurrogate + QString((*m_utf16)(QByteArrayView(data, size)));
        m_pendingHighSurrogate.clear();
        if (!text.isEmpty() && text.back().isHighSurrogate()) {
            m_pendingHighSurrogate = text.back();
            text.chop(1);
        }
        const QByteArray utf8 = text.toUtf8();
        m_buffer.append(utf8.constData(), size_t(utf8.size()));
    } else {
        m_buffer.append(data, size_t(size));
    }
}

bool XmlParser::feed(const char *data, qsizetype size)
{
    if (m_failed)
        return false;
    if (!m_started) {
        // The byte order mark, if any, decides the encoding.
        m_buffer.append(data, size_t(size));
        if (m_buffer.size() < 3)
            return true;
        m_started = true;
        std::string first;
        first.swap(m_buffer);
        const auto *b = reinterpret_cast<const unsigned char *>(first.data());
        if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
            m_buffer.assign(first, 3);
        } else if ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)) {
            m_utf16 = std::make_unique<QStringDecoder>(b[0] == 0xFF ? QStringConverter::Utf16LE
                                                                    : QStringConverter::Utf16BE);
            append(first.data() + 2, qsizetype(first.size()) - 2);
        } else {
            m_buffer.swap(first);
        }
    } else {
        append(data, size);
    }
    run(false);
    if (m_position > 0) {
        m_buffer.erase(0, m_position);
        m_bufferOffset += qint64(m_position);
        m_position = 0;
    }
    return !m_failed;
}

bool XmlParser::finish()
{
    if (m_failed)
        return false;
    m_started = true;
    run(true);
    if (m_failed)
        return false;
    if (!m_seenRoot || !m_open.empty()) {
        malformed(qsizetype(m_buffer.size()));
        return false;
    }
    return true;
}

void XmlParser::run(bool atEnd)
{
    while (!m_failed) {
        char *base = m_buffer.data();
        char *p = base + m_position;
        char *end = base + m_buffer.size();
        if (p >= end)
            return;
        if (*p != '<') {
            auto *lt = static_cast<char *>(std::memchr(p, '<', size_t(end - p)));
            char *stop = lt ? lt : end;
            if (!lt && !atEnd) {
                stop = safeTextEnd(p, end);
                if (stop == p)
                    return;
            }
            m_position = size_t(stop - base);
            text(p, stop);
            continue;
        }
        if (m_handler.m_offersElements && !m_open.empty()) {
            if (const size_t taken = m_handler.takeElements(p, end, m_namespaces)) {
                m_position += taken;
                m_scanned = m_located = 0; // a tag the parser waited for may be among them
                m_quote = 0;
                continue;
            }
        }
        if (markup(p, end, atEnd) == Step::NeedMore) {
            if (atEnd)
                malformed(p - base);
            return;
        }
    }
}

void XmlParser::text(char *begin, char *end)
{
    char *decodedEnd = decode(begin, end);
    if (m_open.empty()) {
        // Outside the root element only white space may stand.
        for (char *p = begin; p < decodedEnd; ++p) {
            if (!isSpace(*p)) {
                malformed(begin - m_buffer.data());
                return;
            }
        }
        return;
    }
    if (decodedEnd > begin)
        m_handler.characters(begin, int(decodedEnd - begin));
}

XmlParser::Step XmlParser::markup(char *p, char *end, bool atEnd)
{
    if (end - p < 2)
        return Step::NeedMore;
    switch (p[1]) {
    case '/':
        return endTag(p, end, atEnd);
    case '?':
        return skipUntil(p, end, atEnd, "?>", false);
    case '!': {
        const std::string_view rest(p, size_t(std::min<ptrdiff_t>(end - p, 9)));
        const std::string_view comment = "<!--", cdata = "<![CDATA[", doctype = "<!DOCTYPE";
        if (rest.starts_with(comment))
            return skipUntil(p, end, atEnd, "-->", false);
        if (rest.starts_with(cdata)) {
            if (m_open.empty()) {
                malformed(p - m_buffer.data());
                return Step::Failed;
            }
            return skipUntil(p, end, atEnd, "]]>", true);
        }
        if (rest.starts_with(doctype)) {
            abort(QStringLiteral("XML з оголошенням типу документа (DTD) не приймається"));
            return Step::Failed;
        }
        for (const std::string_view prefix : {comment, cdata, doctype})
            if (rest.size() < prefix.size() && prefix.starts_with(rest))
                return Step::NeedMore;
        malformed(p - m_buffer.data());
        return Step::Failed;
    }
    default:
        return startTag(p, end);
    }
}

XmlParser::Step XmlParser::skipUntil(char *p, char *end, bool atEnd, std::string_view terminator, bool isCdata)
{
    const size_t skip = isCdata ? 9 : (terminator == "-->" ? 4 : 2);
    const size_t from = std::max(skip, m_scanned >= terminator.size() ? m_scanned - terminator.size() + 1 : 0);
    const std::string_view rest(p, size_t(end - p));
    const size_t found = from <= rest.size() ? rest.find(terminator, from) : std::string_view::npos;
    if (found == std::string_view::npos) {
        m_scanned = rest.size();
        if (rest.size() > size_t(kMaxMarkupBytes)) {
            malformed(p - m_buffer.data());
            return Step::Failed;
        }
        (void)atEnd;
        return Step::NeedMore;
    }
    m_scanned = 0;
    m_position = size_t(p - m_buffer.data()) + found + terminator.size();
    if (isCdata) {
        // Raw text: only line ends are normalised.
        char *b = p + skip;
        char *e = p + found;
        char *out = b;
        for (char *q = b; q < e; ++q) {
            if (*q == '\r') {
                *out++ = '\n';
                if (q + 1 < e && q[1] == '\n')
                    ++q;
            } else {
                *out++ = *q;
            }
        }
        if (out > b)
            m_handler.characters(b, int(out - b));
    }
    return m_failed ? Step::Failed : Step::Done;
}

XmlParser::Step XmlParser::endTag(char *p, char *end, bool atEnd)
{
    (void)atEnd;
    // End tags are short: a plain loop finds the '>' sooner than a library call.
    char *gt = p + 2;
    while (gt < end && *gt != '>')
        ++gt;
    if (gt == end) {
        if (end - p > kMaxMarkupBytes) {
            malformed(p - m_buffer.data());
            return Step::Failed;
        }
        return Step::NeedMore;
    }
    char *nameEnd = p + 2;
    while (nameEnd < gt && !isSpace(*nameEnd))
        ++nameEnd;
    for (char *q = nameEnd; q < gt; ++q) {
        if (!isSpace(*q)) {
            malformed(q - m_buffer.data());
            return Step::Failed;
        }
    }
    const std::string_view qualified(p + 2, size_t(nameEnd - p - 2));
    if (m_open.empty() || m_open.back().nameLength != qualified.size()
        || std::memcmp(m_openNames.data() + m_open.back().nameOffset, qualified.data(), qualified.size()) != 0) {
        malformed(p - m_buffer.data());
        return Step::Failed;
    }
    m_position = size_t(gt + 1 - m_buffer.data());
    const Open &open = m_open.back();
    m_handler.endElement(XmlName{open.ns, qualified.substr(localOffset(qualified)), open.scope});
    m_namespaces.pop(m_open.back().declarations);
    m_openNames.resize(m_open.back().nameOffset);
    m_open.pop_back();
    if (m_open.empty())
        m_rootClosed = true;
    return m_failed ? Step::Failed : Step::Done;
}

// A start tag longer than this that has not ended yet is first searched for
// its end, from where the last search stopped, before it is read: reading it
// afresh for each new chunk would take time in the square of its length.
static constexpr size_t kQuickTagBytes = 64 * 1024;

XmlParser::Step XmlParser::startTag(char *p, char *end)
{
    const auto bad = [this](const char *at) {
        malformed(at - m_buffer.data());
        return Step::Failed;
    };
    if (m_scanned > kQuickTagBytes) {
        // The quick reading does not keep the quote state: this search starts
        // once from the tag's beginning and then goes on from where it stopped.
        char *q = p + std::max<size_t>(1, m_located);
        char quote = m_located ? m_quote : 0;
        for (; q < end; ++q) {
            const char c = *q;
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (q == end) {
            m_scanned = m_located = size_t(end - p);
            m_quote = quote;
            return end - p > kMaxMarkupBytes ? bad(p) : Step::NeedMore;
        }
        m_located = 0;
        end = q + 1; // the whole tag is there: read it below
    }
    const auto needMore = [&]() {
        m_scanned = size_t(end - p);
        m_quote = 0;
        return end - p > kMaxMarkupBytes ? bad(p) : Step::NeedMore;
    };

    // One pass over the tag, noting where its parts are; nothing is changed
    // until the whole tag is known to be there.
    char *nameBegin = p + 1;
    char *q = nameBegin;
    while (q < end && !is(*q, kNameStop))
        ++q;
    if (q >= end)
        return needMore();
    char *nameEnd = q;
    if (nameEnd == nameBegin || *nameBegin == ':' || *nameBegin == '-' || *nameBegin == '.'
        || (*nameBegin >= '0' && *nameBegin <= '9') || *nameBegin == '<')
        return bad(nameBegin);
    m_spans.clear();
    char *gt = nullptr;
    bool selfClosing = false;
    for (;;) {
        while (q < end && isSpace(*q))
            ++q;
        if (q >= end)
            return needMore();
        if (*q == '>') {
            gt = q;
            break;
        }
        if (*q == '/') {
            if (q + 1 >= end)
                return needMore();
            if (q[1] != '>')
                return bad(q);
            gt = q + 1;
            selfClosing = true;
            break;
        }
        Span span;
        span.name = q;
        while (q < end && !is(*q, kAttrStop))
            ++q;
        span.nameEnd = q;
        while (q < end && isSpace(*q))
            ++q;
        if (q >= end)
            return needMore();
        if (span.nameEnd == span.name || *q != '=')
            return bad(q);
        ++q;
        while (q < end && isSpace(*q))
            ++q;
        if (q >= end)
            return needMore();
        if (*q != '"' && *q != '\'')
            return bad(q);
        // Values are mostly a few characters: a plain loop beats library calls.
        const char quoteChar = *q++;
        span.value = q;
        while (q < end && *q != quoteChar && *q != '<')
            ++q;
        if (q >= end)
            return needMore();
        if (*q == '<')
            return bad(q);
        span.valueEnd = q++;
        if (q < end && !isSpace(*q) && *q != '>' && *q != '/')
            return bad(q);
        m_spans.push_back(span);
    }
    m_scanned = 0;
    m_quote = 0;
    if (m_rootClosed)
        return bad(p); // a second root element

    m_attributes.clear();
    m_declarations.clear();
    for (const Span &span : m_spans) {
        *span.nameEnd = '\0';
        const std::string_view n(span.name, size_t(span.nameEnd - span.name));
        if (n == "xmlns" || n.starts_with("xmlns:")) {
            *decode(span.value, span.valueEnd) = '\0';
            m_declarations.emplace_back(span.name, span.value);
        } else {
            const size_t local = localOffset(n);
            m_attributes.push_back({span.name, span.name + local, n.size() - local, span.value, span.valueEnd, false});
        }
    }
    const std::string_view qualified(nameBegin, size_t(nameEnd - nameBegin));
    m_position = size_t(gt + 1 - m_buffer.data());

    for (const auto &[declName, uri] : m_declarations)
        m_namespaces.push(declName[5] == ':' ? std::string_view(declName + 6) : std::string_view(), uri);
    const int declarations = int(m_declarations.size());
    const XmlName name = m_namespaces.resolve(qualified, false);
    m_seenRoot = true;
    m_handler.startElement(name, XmlAttributes(m_attributes.data(), m_attributes.data() + m_attributes.size(),
                                               m_namespaces));
    if (m_failed)
        return Step::Failed;
    if (selfClosing) {
        m_handler.endElement(name);
        m_namespaces.pop(declarations);
        if (m_open.empty())
            m_rootClosed = true;
    } else {
        m_open.push_back({uint32_t(m_openNames.size()), uint32_t(qualified.size()), declarations, name.ns, name.scope});
        m_openNames.append(qualified);
    }
    return m_failed ? Step::Failed : Step::Done;
}
