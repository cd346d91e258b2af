#include "core/commandline/JsonText.h"

#include <cstdio>

// A JSON string literal. Non-ASCII text stays as it is (the output is UTF-8);
// the carriage returns of the stored texts come out as \r. Escaping the UTF-8
// bytes is escaping the characters: no control character hides inside a
// multi-byte sequence.
void appendJsonString(QByteArray &out, const QString &text)
{
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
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

QByteArray jsonStrings(const QStringList &list)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ',';
        appendJsonString(out, list[i]);
    }
    return out + ']';
}

JsonObject &JsonObject::add(const char *key, const QByteArray &value)
{
    m_text += m_text.size() > 1 ? ",\"" : "\"";
    m_text += key;
    m_text += "\":";
    m_text += value;
    return *this;
}
