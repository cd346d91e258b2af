/*
 * Decides whether a number format makes a cell a date or a time, either from its built-in id or by
 * scanning its format code. The scan steps over quoted text, characters after a backslash,
 * underscore or asterisk, and bracketed parts. An elapsed-time bracket is the one bracketed part
 * that counts as time.
 */
#include "core/graduates/sheet/DateFormats.h"

namespace {

// True only for one letter h, m or s repeated in any case: "hh" and "MM" pass, "hm" and "Red"
// fail.
bool isElapsedTimePart(const QString &inside)
{
    if (inside.isEmpty())
        return false;
    const QChar first = inside.at(0).toLower();
    if (first != u'h' && first != u'm' && first != u's')
        return false;
    for (QChar c : inside)
        if (c.toLower() != first)
            return false;
    return true;
}

} // namespace

bool isBuiltInDateFormat(int formatId)
{
    return (formatId >= 14 && formatId <= 22) || (formatId >= 45 && formatId <= 47);
}

bool isDateFormatCode(const QString &code)
{
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = code.at(i);
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            // An unclosed quote or bracket makes the whole code count as no date. For example
            // 0.00"d" skips the quoted d and gives false.
            if (close < 0)
                return false;
            i = close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown, padded or repeated, never a code
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            if (close < 0)
                return false;
            if (isElapsedTimePart(code.mid(i + 1, close - i - 1)))
                return true;
            i = close;
        } else {
            const QChar l = c.toLower();
            if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u's')
                return true;
        }
    }
    return false;
}
