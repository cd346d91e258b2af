#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QDate;

// How the supplement puts marks, months and grammatical gender into words.

struct MarkWordEntry
{
    QString name;   // as typed in the sheet; compared whole, ignoring letter case
    QString value;  // the printed word
};

// The 45 entries in lookup order: "1".."12", "1.".."12.", "1_".."12_", then the
// nine abbreviations. The first entry whose name matches wins.
const QList<MarkWordEntry> &MarkWords();

// Index 0 is a single space, 1..12 the month names in the genitive.
const QStringList &MonthNames();

// The printed word for a subject mark; a text that is no table name comes back unchanged.
QString MarkWord(const QString &mark);

// What a state final attestation mark turned out to be.
enum class DpaMarkKind {
    Exemption,   // the table word "звільнен"
    TableWord,   // any other table word (a mark, "не атестован", "зараховано")
    NotInTable,  // returned unchanged; may be empty
};

struct DpaMarkLookup
{
    QString word;
    DpaMarkKind kind = DpaMarkKind::NotInTable;
};

DpaMarkLookup LookUpDpaMark(const QString &mark);

// "звільнен" and "не атестован" (exactly, case included) get "а" or "ий";
// every other word comes back unchanged.
QString GenderedWord(const QString &word, bool isFemale);

// The issue month in the genitive ("червня").
QString MonthWord(const QDate &date);

// The endings that complete the blank's unfinished words.
// закінчи-в/ла, здобу-в/ла, засвої-в/ла, одержа-в/ла
QString PastVerbEnding(bool isFemale);
// Пройш-ов/ла
QString PassedEnding(bool isFemale);
// нагороджен-ий/а
QString AdjectiveEnding(bool isFemale);
