#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class QStringDecoder;

// The namespace URIs a vocabulary is known by: OOXML has a transitional and a
// strict URI for the same names.
class XmlVocabulary
{
public:
    constexpr explicit XmlVocabulary(std::string_view uri, std::string_view alternative = {})
        : m_uri(uri), m_alternative(alternative)
    {
    }
    bool has(std::string_view ns) const
    {
        return ns == m_uri || (!m_alternative.empty() && ns == m_alternative);
    }

private:
    std::string_view m_uri;
    std::string_view m_alternative;
};

// An element or attribute name with its namespace resolved: the namespace URI
// (empty for none) and the local part. Handlers match both, whatever prefix a
// file binds: extensions reuse the local names of the main vocabulary under
// their own namespaces (x14:workbookPr beside workbookPr).
class XmlNamespaces;

struct XmlName
{
    std::string_view ns;
    std::string_view local;
    const XmlNamespaces *scope = nullptr; // the parser's declarations, which remember matches

    bool is(const XmlVocabulary &vocabulary, std::string_view localName) const
    {
        return isLocal(localName) && in(vocabulary);
    }
    inline bool in(const XmlVocabulary &vocabulary) const;

    // The local part compared in line: the names are a few characters, and
    // handlers ask several of them for every cell.
    bool isLocal(std::string_view name) const
    {
        if (local.size() != name.size())
            return false;
        for (size_t i = 0; i < name.size(); ++i)
            if (local[i] != name[i])
                return false;
        return true;
    }
};

// The in-scope namespace declarations of the element being parsed.
class XmlNamespaces
{
public:
    void push(std::string_view prefix, std::string_view uri);
    void pop(int count);

    // Splits "p:local" and resolves p (the default namespace for elements
    // without a prefix; none for unprefixed attributes). Unbound prefixes give
    // no namespace.
    XmlName resolve(std::string_view qualified, bool isAttribute) const;

    // Whether ns, as resolved here, is the vocabulary's. Every URI is stored
    // once for the whole parse, so after the first match it is a comparison
    // of addresses, not of 60-character texts, for each element.
    bool matches(std::string_view ns, const XmlVocabulary &vocabulary) const;

    // Changes whenever a declaration comes into or goes out of scope: what was
    // worked out from the declarations holds while it stays the same.
    quint64 generation() const { return m_generation; }

    // The prefix bound to the vocabulary here ("" for the default namespace),
    // newest first; a prefix rebound further in to another namespace does not
    // count. False when none is, and when hundreds of prefixes are bound.
    // "xml" is never one: it cannot be rebound.
    bool prefixOf(const XmlVocabulary &vocabulary, std::string *prefix) const;

private:
    std::string_view uri(std::string_view prefix) const;

    struct Binding
    {
        std::string prefix;
        std::string_view uri; // into m_uris
    };
    std::unordered_set<std::string> m_uris; // each URI once; never shrinks during a parse
    std::deque<Binding> m_bindings;
    struct Hit
    {
        const XmlVocabulary *vocabulary = nullptr;
        const char *uri = nullptr;
    };
    mutable Hit m_hits[4];
    mutable int m_nextHit = 0;
    quint64 m_generation = 0;
    // Documents declare their prefixes once and use a handful of them in
    // turn (table, text, office): remember the answers, each prefix in a slot
    // of its own chosen by its first letter and length, so that prefixes
    // used in turn do not push each other out.
    struct Cached
    {
        quint64 generation = ~quint64(0);
        char prefix[24] = {};
        size_t length = 0;
        std::string_view uri;
    };
    static constexpr int kCacheSize = 16;
    mutable Cached m_cache[kCacheSize];
    mutable quint64 m_defaultGeneration = ~quint64(0);
    mutable std::string_view m_defaultUri;
};

bool XmlName::in(const XmlVocabulary &vocabulary) const
{
    return scope ? scope->matches(ns, vocabulary) : vocabulary.has(ns);
}

// One attribute as it stands in the start tag. The name is NUL-terminated;
// the value is decoded (escapes, line ends) and NUL-terminated in place the
// first time it is asked for: most attributes of a sheet are never read.
struct XmlRawAttribute
{
    const char *name;  // as written, "p:local" or "local"
    const char *local; // the part after the prefix
    size_t localLength;
    char *value;
    char *valueEnd;    // as written; the decoded end once decoded
    bool decoded;
};

// The attributes of the element being reported. Namespace declarations
// (xmlns, xmlns:p) are not attributes here. Valid during the call only.
class XmlAttributes
{
public:
    XmlAttributes(XmlRawAttribute *begin, XmlRawAttribute *end, const XmlNamespaces &namespaces)
        : m_begin(begin), m_end(end), m_namespaces(namespaces)
    {
    }
    // The value of the unprefixed attribute (in no namespace) with this name, or nullptr.
    const char *value(std::string_view localName) const;
    // The value of the attribute with this local name in the vocabulary, or nullptr.
    const char *value(const XmlVocabulary &vocabulary, std::string_view localName) const;

private:
    static const char *decoded(XmlRawAttribute &attribute);

    XmlRawAttribute *m_begin;
    XmlRawAttribute *m_end;
    const XmlNamespaces &m_namespaces;
};

class XmlParser;

// Decodes the escapes and line ends of text in place, as the parser does
// before it reports text; returns the new end.
char *decodeXmlText(char *begin, char *end);

// Receives the document as a stream of events, in document order. Text may
// arrive in several pieces.
class XmlHandler
{
public:
    virtual ~XmlHandler() = default;
    virtual void startElement(const XmlName &name, const XmlAttributes &attributes) = 0;
    virtual void endElement(const XmlName &name) = 0;
    virtual void characters(const char *, int) {}

    // A shortcut for the elements a part holds by the hundred thousand (the
    // cells of a sheet): while the handler offers it, the parser hands over
    // the unparsed input at each '<', [begin, end). The handler may take whole
    // elements, start tag to end tag, handling them as the events would have,
    // and returns how many bytes it took; 0 leaves the next tag to the parser
    // (an element that is cut off, unusual, or not one it knows). It must not
    // change a byte it does not take.
    virtual size_t takeElements(char * /*begin*/, char * /*end*/, const XmlNamespaces & /*namespaces*/) { return 0; }

protected:
    // Ends the parse with this reason; no further events arrive.
    void fail(const QString &reason);
    bool hasFailed() const { return m_failed; }
    // Whether the parser calls takeElements at the next tag.
    void offerElements(bool offer) { m_offersElements = offer; }

private:
    friend class XmlParser;
    XmlParser *m_parser = nullptr;
    bool m_failed = false;
    bool m_offersElements = false;
};

// A streaming XML parser: the document is fed in chunks as it is unpacked and
// reported as events, so neither a document tree nor the whole text ever
// exists; memory is one chunk plus the longest tag. Names are resolved against
// the namespace declarations in scope. Escapes and line ends are decoded as
// XML demands; text that is only white space is reported too (" " in a cell).
// Document type declarations are refused outright: no workbook part has one,
// and entity expansion is the classic XML bomb. Input is UTF-8, or UTF-16 with
// a byte order mark.
class XmlParser
{
public:
    explicit XmlParser(XmlHandler &handler);
    ~XmlParser();
    XmlParser(const XmlParser &) = delete;
    XmlParser &operator=(const XmlParser &) = delete;

    // The next piece of the document; false once the parse has failed.
    bool feed(const char *data, qsizetype size);
    // The end of the document; false when it is malformed or the handler stopped it.
    bool finish();
    // A whole document at once.
    bool parse(const QByteArray &document) { return feed(document.constData(), document.size()) && finish(); }

    // Lets the handler end the parse with its own reason (shown to the user).
    void abort(const QString &reason);

    // The handler's reason, or a description of the XML fault.
    QString errorText() const { return m_error; }
    // True when the parse failed on the XML itself, not by the handler's choice.
    bool failedOnSyntax() const { return m_failed && m_syntaxError; }

    // No start tag, comment or other markup may be longer than this.
    static constexpr qsizetype kMaxMarkupBytes = 16 * 1024 * 1024;

private:
    enum class Step { Done, NeedMore, Failed };

    void append(const char *data, qsizetype size);
    void run(bool atEnd);
    Step markup(char *p, char *end, bool atEnd);
    Step startTag(char *p, char *end);
    Step endTag(char *p, char *end, bool atEnd);
    Step skipUntil(char *p, char *end, bool atEnd, std::string_view terminator, bool isCdata);
    void text(char *begin, char *end);
    void malformed(qsizetype offsetInBuffer);

    XmlHandler &m_handler;
    QString m_error;
    bool m_failed = false;
    bool m_syntaxError = false;

    std::string m_buffer;         // the unparsed rest of the input
    size_t m_position = 0;        // where parsing stands in m_buffer
    qint64 m_bufferOffset = 0;    // the document offset of m_buffer[0]
    size_t m_scanned = 0;         // how far a pending piece of markup was already searched
    size_t m_located = 0;         // how far a long pending start tag was searched for its end
    char m_quote = 0;             // the quote that search stopped inside of
    bool m_started = false;
    std::unique_ptr<QStringDecoder> m_utf16;
    QString m_pendingHighSurrogate;

    struct Open
    {
        uint32_t nameOffset; // the qualified name, in m_openNames
        uint32_t nameLength;
        int declarations;
        // The namespace its start tag resolved to (stored for the whole
        // parse), so that the end tag needs no lookup of its own.
        std::string_view ns;
        const XmlNamespaces *scope;
    };
    std::vector<Open> m_open;
    std::string m_openNames; // the names of the open elements, one after another
    struct Span
    {
        char *name;
        char *nameEnd;
        char *value;
        char *valueEnd;
    };
    std::vector<Span> m_spans;
    bool m_seenRoot = false;
    bool m_rootClosed = false;
    XmlNamespaces m_namespaces;
    std::vector<XmlRawAttribute> m_attributes;
    std::vector<std::pair<char *, char *>> m_declarations;
};
