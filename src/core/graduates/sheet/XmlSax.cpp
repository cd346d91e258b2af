#include "core/graduates/sheet/XmlSax.h"

#include <pugixml.hpp>

#include <cstring>

// The in-scope namespace declarations of the element being walked.
class XmlNamespaces
{
public:
    // Adds the declarations among an element's attributes; returns how many.
    int push(pugi::xml_node element)
    {
        int added = 0;
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
            const char *name = a.name();
            if (name[0] != 'x' || std::strncmp(name, "xmlns", 5) != 0 || (name[5] != '\0' && name[5] != ':'))
                continue;
            m_bindings.push_back({std::string_view(name[5] ? name + 6 : ""), std::string_view(a.value())});
            ++added;
        }
        if (added)
            ++m_generation;
        return added;
    }
    void pop(int count)
    {
        if (count == 0)
            return;
        m_bindings.resize(m_bindings.size() - size_t(count));
        ++m_generation;
    }

    // Splits "p:local" and resolves p (the default namespace for elements
    // without a prefix; none for unprefixed attributes).
    XmlName resolve(const char *qualified, bool isAttribute) const
    {
        const char *colon = std::strchr(qualified, ':');
        if (!colon) {
            if (isAttribute)
                return {std::string_view(), std::string_view(qualified)};
            return {uri(std::string_view()), std::string_view(qualified)};
        }
        return {uri(std::string_view(qualified, size_t(colon - qualified))), std::string_view(colon + 1)};
    }

private:
    struct Binding
    {
        std::string_view prefix;
        std::string_view uri;
    };

    std::string_view uri(std::string_view prefix) const
    {
        // Elements mostly repeat a handful of prefixes: remember the last answers.
        for (const CacheEntry &c : m_cache)
            if (c.generation == m_generation && c.prefix == prefix)
                return c.uri;
        std::string_view found;
        for (auto it = m_bindings.rbegin(); it != m_bindings.rend(); ++it) {
            if (it->prefix == prefix) {
                found = it->uri;
                break;
            }
        }
        m_cache[m_nextCache] = {m_generation, prefix, found};
        m_nextCache = (m_nextCache + 1) % kCacheSize;
        return found;
    }

    struct CacheEntry
    {
        quint64 generation = ~quint64(0);
        std::string_view prefix;
        std::string_view uri;
    };
    static constexpr size_t kCacheSize = 4;

    std::vector<Binding> m_bindings;
    quint64 m_generation = 0;
    mutable CacheEntry m_cache[kCacheSize];
    mutable size_t m_nextCache = 0;
};

namespace {
bool isNamespaceDeclaration(const char *name)
{
    return std::strncmp(name, "xmlns", 5) == 0 && (name[5] == '\0' || name[5] == ':');
}
} // namespace

const char *XmlAttributes::value(std::string_view localName) const
{
    for (pugi::xml_attribute a(m_first); a; a = a.next_attribute()) {
        const char *name = a.name();
        if (std::strncmp(name, localName.data(), localName.size()) == 0 && name[localName.size()] == '\0')
            return a.value();
    }
    return nullptr;
}

const char *XmlAttributes::value(const XmlVocabulary &vocabulary, std::string_view localName) const
{
    for (pugi::xml_attribute a(m_first); a; a = a.next_attribute()) {
        const char *name = a.name();
        const char *colon = std::strchr(name, ':');
        if (!colon || std::string_view(colon + 1) != localName || isNamespaceDeclaration(name))
            continue;
        if (vocabulary.has(m_namespaces.resolve(name, true).ns))
            return a.value();
    }
    return nullptr;
}

void XmlHandler::fail(const QString &reason)
{
    m_failed = true;
    if (m_parser)
        m_parser->abort(reason);
}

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
    if (m_aborted)
        return;
    m_aborted = true;
    m_error = reason;
}

bool XmlParser::parse(QByteArray document)
{
    pugi::xml_document doc;
    // Whitespace-only text is kept where it is the whole content (" " in a
    // cell) and between runs of mixed content; escapes and line ends are
    // decoded as XML demands.
    const unsigned options = pugi::parse_escapes | pugi::parse_eol | pugi::parse_ws_pcdata | pugi::parse_cdata
        | pugi::parse_doctype;
    const pugi::xml_parse_result result
        = doc.load_buffer_inplace(document.data(), size_t(document.size()), options, pugi::encoding_auto);
    if (!result) {
        m_error = QStringLiteral("некоректний XML (байт %1)").arg(result.offset);
        return false;
    }

    XmlNamespaces namespaces;
    struct Open
    {
        XmlName name;
        int declarations; // namespace declarations the element added
    };
    std::vector<Open> open;
    pugi::xml_node node = doc.first_child();
    while (node && !m_aborted) {
        switch (node.type()) {
        case pugi::node_doctype:
            abort(QStringLiteral("XML з оголошенням типу документа (DTD) не приймається"));
            continue;
        case pugi::node_element: {
            const int declarations = namespaces.push(node);
            const XmlName name = namespaces.resolve(node.name(), false);
            m_handler.startElement(name, XmlAttributes(node.first_attribute().internal_object(), namespaces));
            if (m_aborted)
                continue;
            if (pugi::xml_node child = node.first_child()) {
                open.push_back({name, declarations});
                node = child;
                continue;
            }
            m_handler.endElement(name);
            namespaces.pop(declarations);
            break;
        }
        case pugi::node_pcdata:
        case pugi::node_cdata: {
            const char *text = node.value();
            m_handler.characters(text, int(std::strlen(text)));
            break;
        }
        default:
            break;
        }
        // Climb out of finished elements, closing each, to the next sibling.
        while (node && !m_aborted && !node.next_sibling()) {
            node = node.parent();
            if (!node || node.type() != pugi::node_element) {
                node = pugi::xml_node();
                break;
            }
            m_handler.endElement(open.back().name);
            namespaces.pop(open.back().declarations);
            open.pop_back();
        }
        if (node)
            node = node.next_sibling();
    }
    return !m_aborted;
}
