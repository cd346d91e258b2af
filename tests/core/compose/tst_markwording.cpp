/*
 * Checks the table that maps short mark entries to Ukrainian words and the helpers built on it.
 * MarkWord returns a mark's word, or the mark unchanged when it is not a table name. LookUpDpaMark
 * does the same and also reports a kind. GenderedWord adds a masculine or feminine ending to the
 * words that take one. MonthWord and the ending helpers supply the other pieces of wording. Each
 * `_data` slot builds rows that the slot of the same name fetches and compares.
 */
#include "core/compose/MarkWording.h"

#include <QDate>
#include <QtTest>

class TestMarkWording : public QObject
{
    Q_OBJECT

private slots:
    void tableHoldsTheThreeNumeralBlocksThenTheAbbreviations()
    {
        // The table holds 45 entries: three blocks of twelve numerals at 0–11, 12–23 and 24–35,
        // written plain ("1"), dotted ("1.") and underscored ("1_"), then the nine abbreviations
        // at 36–44.
        const QList<MarkWordEntry> &words = MarkWords();
        QCOMPARE(words.size(), 45);
        QCOMPARE(words[0].name, QStringLiteral("1"));
        QCOMPARE(words[11].name, QStringLiteral("12"));
        QCOMPARE(words[12].name, QStringLiteral("1."));
        QCOMPARE(words[24].name, QStringLiteral("1_"));
        QCOMPARE(words[35].value, QStringLiteral("дванадцять"));
        const QStringList abbreviations = {"на", "зв", "зв.", "зар", "зар.", "зарах", "зарах.",
                                           "звільн", "звільн."};
        for (int i = 0; i < abbreviations.size(); ++i)
            QCOMPARE(words[36 + i].name, abbreviations[i]);
        // All three numeral blocks carry the same words, so "10", "10." and "10_" all read
        // "десять".
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(words[i].value, words[12 + i].value);
            QCOMPARE(words[i].value, words[24 + i].value);
        }
    }

    void markWord_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("word");
        // A name must match the whole mark, so "1" gives "один" and not the word of a longer
        // numeral that starts with 1.
        QTest::newRow("1 is not 11") << "1" << "один";
        QTest::newRow("11") << "11" << "одинадцять";
        QTest::newRow("5 has ASCII apostrophe") << "5" << "п'ять";
        QTest::newRow("9") << "9" << "дев'ять";
        QTest::newRow("10") << "10" << "десять";
        QTest::newRow("10.") << "10." << "десять";
        QTest::newRow("10_") << "10_" << "десять";
        QTest::newRow("12") << "12" << "дванадцять";
        // Names match regardless of letter case, so "НА", "Зв.", "ЗВ" and "ЗАР" find their
        // lowercase table entries.
        QTest::newRow("НА capitals") << "НА" << "не атестован";
        QTest::newRow("Зв. mixed case") << "Зв." << "звільнен";
        QTest::newRow("ЗВ capitals") << "ЗВ" << "звільнен";
        QTest::newRow("звільн.") << "звільн." << "звільнен";
        QTest::newRow("зарах.") << "зарах." << "зараховано";
        QTest::newRow("ЗАР") << "ЗАР" << "зараховано";
        // Apart from case the match is exact: a trailing space is not trimmed, so "10 " misses the
        // table and comes back as typed.
        QTest::newRow("10 with a space is raw") << "10 " << "10 ";
        QTest::newRow("verbal grade is raw") << "відмінно" << "відмінно";
        QTest::newRow("full word is no name") << "Звільнений" << "Звільнений";
        QTest::newRow("13 is no name") << "13" << "13";
        // Empty input is not a name and is returned as it is, empty.
        QTest::newRow("empty stays empty") << "" << "";
    }
    void markWord()
    {
        QFETCH(QString, mark);
        QFETCH(QString, word);
        QCOMPARE(MarkWord(mark), word);
    }

    void lookUpDpaMarkReportsTheKind_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("kind");
        // Only the "зв"/"звільн" group reports Exemption. "на" and "зар" also have table words,
        // but their kind is TableWord.
        QTest::newRow("зв") << "зв" << "звільнен" << int(DpaMarkKind::Exemption);
        QTest::newRow("ЗВІЛЬН") << "ЗВІЛЬН" << "звільнен" << int(DpaMarkKind::Exemption);
        QTest::newRow("mark") << "8" << "вісім" << int(DpaMarkKind::TableWord);
        QTest::newRow("на is a table word") << "на" << "не атестован" << int(DpaMarkKind::TableWord);
        QTest::newRow("зар") << "зар" << "зараховано" << int(DpaMarkKind::TableWord);
        QTest::newRow("sentence") << "Звільнений від ДПА" << "Звільнений від ДПА"
                                  << int(DpaMarkKind::NotInTable);
        // Typed in full, "звільнен" is a word and not a name, so it is NotInTable even though its
        // text equals the exemption's word.
        QTest::newRow("raw звільнен is no name") << "звільнен" << "звільнен"
                                                 << int(DpaMarkKind::NotInTable);
        QTest::newRow("empty") << "" << "" << int(DpaMarkKind::NotInTable);
    }
    void lookUpDpaMarkReportsTheKind()
    {
        QFETCH(QString, mark);
        QFETCH(QString, word);
        QFETCH(int, kind);
        const DpaMarkLookup found = LookUpDpaMark(mark);
        QCOMPARE(found.word, word);
        QCOMPARE(int(found.kind), kind);
    }

    // The ending is added only to the exact words "звільнен" and "не атестован", and the match is
    // case-sensitive. "зараховано", a capitalised "Звільнен", numerals and empty text pass through
    // unchanged.
    void genderedWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("female");
        QTest::addColumn<QString>("printed");
        QTest::newRow("exempt male") << "звільнен" << false << "звільнений";
        QTest::newRow("exempt female") << "звільнен" << true << "звільнена";
        QTest::newRow("not certified male") << "не атестован" << false << "не атестований";
        QTest::newRow("not certified female") << "не атестован" << true << "не атестована";
        QTest::newRow("credited is not gendered") << "зараховано" << true << "зараховано";
        QTest::newRow("capital initial is not the word") << "Звільнен" << true << "Звільнен";
        QTest::newRow("number word") << "десять" << true << "десять";
        QTest::newRow("empty") << "" << false << "";
    }
    void genderedWord()
    {
        QFETCH(QString, word);
        QFETCH(bool, female);
        QFETCH(QString, printed);
        QCOMPARE(GenderedWord(word, female), printed);
    }

    void rawExemptionTypedInFullGetsItsEnding()
    {
        // Not a table name, but the ending rule looks at the resulting word.
        QCOMPARE(GenderedWord(MarkWord("звільнен"), true), QStringLiteral("звільнена"));
        QCOMPARE(GenderedWord(MarkWord("Зв."), false), QStringLiteral("звільнений"));
    }

    void monthWord_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("word");
        QTest::newRow("January") << QDate(2023, 1, 31) << "січня";
        QTest::newRow("June") << QDate(2023, 6, 5) << "червня";
        QTest::newRow("November") << QDate(2023, 11, 1) << "листопада";
        QTest::newRow("December") << QDate(2023, 12, 25) << "грудня";
        // An invalid QDate has month 0, which selects the first of the 13 entries in MonthNames, a
        // single space. Entries 1–12 are the month names in the genitive.
        QTest::newRow("invalid date gives the blank entry") << QDate() << " ";
    }
    void monthWord()
    {
        QFETCH(QDate, date);
        QFETCH(QString, word);
        QCOMPARE(MonthWord(date), word);
        QCOMPARE(MonthNames().size(), 13);
    }

    void endings()
    {
        // Each helper returns the feminine suffix for true and the masculine one for false.
        QCOMPARE(PastVerbEnding(true), QStringLiteral("ла"));
        QCOMPARE(PastVerbEnding(false), QStringLiteral("в"));
        QCOMPARE(PassedEnding(true), QStringLiteral("ла"));
        QCOMPARE(PassedEnding(false), QStringLiteral("ов"));
        QCOMPARE(AdjectiveEnding(true), QStringLiteral("а"));
        QCOMPARE(AdjectiveEnding(false), QStringLiteral("ий"));
    }
};

// Only strings and dates are tested, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestMarkWording)
#include "tst_markwording.moc"
