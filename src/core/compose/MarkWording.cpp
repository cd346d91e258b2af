/*
 * Turns mark texts from the sheet into printed words through a fixed table, names months in the
 * genitive and supplies the endings that agree with the graduate's gender. The table is built
 * once, on first use, and searched in order and case-insensitively by MarkWord and LookUpDpaMark.
 * GenderedWord then adds an ending to the exemption and not-certified words these lookups return.
 */
#include "core/compose/MarkWording.h"

#include <QDate>

namespace {

const QString kExempt = QStringLiteral("звільнен");
const QString kNotCertified = QStringLiteral("не атестован");

QList<MarkWordEntry> buildMarkWords()
{
    const QStringList numberWords = {
        QStringLiteral("один"),    QStringLiteral("два"),     QStringLiteral("три"),
        QStringLiteral("чотири"),  QStringLiteral("п'ять"),   QStringLiteral("шість"),
        QStringLiteral("сім"),     QStringLiteral("вісім"),   QStringLiteral("дев'ять"),
        QStringLiteral("десять"),  QStringLiteral("одинадцять"), QStringLiteral("дванадцять"),
    };
    QList<MarkWordEntry> words;
    // 3 suffixes × 12 numbers plus 9 abbreviations make the 45 entries.
    words.reserve(45);
    for (const QString &suffix : {QString(), QStringLiteral("."), QStringLiteral("_")})
        for (int n = 1; n <= 12; ++n)
            words.append({QString::number(n) + suffix, numberWords[n - 1]});

    const QString credited = QStringLiteral("зараховано");
    words.append({QStringLiteral("на"), kNotCertified});
    words.append({QStringLiteral("зв"), kExempt});
    words.append({QStringLiteral("зв."), kExempt});
    words.append({QStringLiteral("зар"), credited});
    words.append({QStringLiteral("зар."), credited});
    words.append({QStringLiteral("зарах"), credited});
    words.append({QStringLiteral("зарах."), credited});
    words.append({QStringLiteral("звільн"), kExempt});
    words.append({QStringLiteral("звільн."), kExempt});
    return words;
}

const MarkWordEntry *findEntry(const QString &mark)
{
    // Linear search where the first match wins; "ЗВ." matches the "зв." entry.
    for (const MarkWordEntry &entry : MarkWords())
        if (entry.name.compare(mark, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

} // namespace

const QList<MarkWordEntry> &MarkWords()
{
    static const QList<MarkWordEntry> words = buildMarkWords();
    return words;
}

const QStringList &MonthNames()
{
    static const QStringList names = {
        QStringLiteral(" "),
        QStringLiteral("січня"),    QStringLiteral("лютого"),   QStringLiteral("березня"),
        QStringLiteral("квітня"),   QStringLiteral("травня"),   QStringLiteral("червня"),
        QStringLiteral("липня"),    QStringLiteral("серпня"),   QStringLiteral("вересня"),
        QStringLiteral("жовтня"),   QStringLiteral("листопада"), QStringLiteral("грудня"),
    };
    return names;
}

QString MarkWord(const QString &mark)
{
    const MarkWordEntry *entry = findEntry(mark);
    return entry ? entry->value : mark;
}

DpaMarkLookup LookUpDpaMark(const QString &mark)
{
    const MarkWordEntry *entry = findEntry(mark);
    if (!entry)
        return {mark, DpaMarkKind::NotInTable};
    // An exemption is recognised by its value, so "зв", "зв.", "звільн" and "звільн." all give
    // Exemption, while "на" gives TableWord.
    return {entry->value, entry->value == kExempt ? DpaMarkKind::Exemption : DpaMarkKind::TableWord};
}

QString GenderedWord(const QString &word, bool isFemale)
{
    // The comparison is exact, so it acts on the words the table returns: "зв" becomes "звільнен"
    // and then "звільнена" for a female graduate.
    if (word == kExempt || word == kNotCertified)
        return word + AdjectiveEnding(isFemale);
    return word;
}

QString MonthWord(const QDate &date)
{
    const int month = date.month();
    // An invalid date has month 0, which the table answers with its blank entry.
    return MonthNames().value(month, MonthNames().first());
}

QString PastVerbEnding(bool isFemale)
{
    return isFemale ? QStringLiteral("ла") : QStringLiteral("в");
}

QString PassedEnding(bool isFemale)
{
    return isFemale ? QStringLiteral("ла") : QStringLiteral("ов");
}

QString AdjectiveEnding(bool isFemale)
{
    return isFemale ? QStringLiteral("а") : QStringLiteral("ий");
}
