#include "core/commandline/JsonText.h"


// A JSON string literal. Non-ASCII text stays as it is (the output is UTF-8);
// the carriage returns of the stored texts come out as \r. The text is
// encoded straight into the output: a report of ten thousand graduates has
// half a million strings, and a temporary UTF-8 copy of each plus a call per
// byte cost more than reading the sheet. A lone surrogate becomes '?', as
// QString::toUtf8 writes it.
char *writeJsonString(char *p, const QString &text)
{
    *p++ = '"';
    const char16_t *s = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = s + text.size();
    while (s < end) {
        const char16_t c = *s++;
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            *p++ = char(c);
        } else if (c < 0x80) {
            *p++ = '\\';
            switch (c) {
            case '"': *p++ = '"'; break;
            case '\\': *p++ = '\\'; break;
            case '\r': *p++ = 'r'; break;
            case '\n': *p++ = 'n'; break;
            case '\t': *p++ = 't'; break;
            default:
                *p++ = 'u';
                *p++ = '0';
                *p++ = '0';
                *p++ = "0123456789abcdef"[c >> 4];
                *p++ = "0123456789abcdef"[c & 0xF];
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && s < end && QChar::isLowSurrogate(*s)) {
            const char32_t code = QChar::surrogateToUcs4(c, *s++);
            *p++ = char(0xF0 | (code >> 18));
            *p++ = char(0x80 | ((code >> 12) & 0x3F));
            *p++ = char(0x80 | ((code >> 6) & 0x3F));
            *p++ = char(0x80 | (code & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            *p++ = '?';
        } else {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    *p++ = '"';
    return p;
}

void appendJsonString(QByteArray &out, const QString &text)
{
    const qsizetype start = out.size();
    out.resize(start + jsonStringBound(text));
    out.resize(writeJsonString(out.data() + start, text) - out.constData());
}

QByteArray jsonString(const QString &text)
{
    QByteArray out;
    appendJsonString(out, text);
    return out;
}

QByteArray jsonBool(bool b)
{
    return b ? "true" : "false";
}

void appendJsonStrings(QByteArray &out, const QStringList &list)
{
    out += '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ',';
        appendJsonString(out, list[i]);
    }
    out += ']';
}

QByteArray jsonStrings(const QStringList &list)
{
    QByteArray out;
    appendJsonStrings(out, list);
    return out;
}

JsonObject &JsonObject::add(const char *key, const QByteArray &value)
{
    m_text += m_text.size() > 1 ? ",\"" : "\"";
    m_text += key;
    m_text += "\":";
    m_text += value;
    return *this;
}
