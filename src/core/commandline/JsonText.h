#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small JSON writing for the headless reports: keys stay in the order given,
// which is the order a reader expects them in, and the text stays UTF-8.

// A JSON string literal. Non-ASCII text stays as it is; the carriage returns
// of the stored texts come out as \r.
void appendJsonString(QByteArray &out, const QString &text);
// The same written at p, which has room for jsonStringBound(text) bytes;
// returns the end. For writers that size their buffer once for many strings.
char *writeJsonString(char *p, const QString &text);
inline qsizetype jsonStringBound(const QString &text) { return 2 + 6 * text.size(); }
QByteArray jsonString(const QString &text);
QByteArray jsonBool(bool b);
QByteArray jsonStrings(const QStringList &list);
void appendJsonStrings(QByteArray &out, const QStringList &list);

class JsonObject
{
public:
    JsonObject &add(const char *key, const QByteArray &value);
    QByteArray text() const { return m_text + '}'; }
    // The members so far, without the closing brace: a writer that streams
    // the last members goes on from here.
    const QByteArray &unclosedText() const { return m_text; }

private:
    QByteArray m_text = "{";
};
