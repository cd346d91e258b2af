// Partial printing: each switch takes its own element group off its own side
// of the supplement, leaves the other groups in place and the other side
// exactly as it was.
#include "support/PrintFixture.h"
#include "core/compose/Composer.h"
#include "core/compose/PartialPrint.h"
#include "core/compose/RecordingCanvas.h"

#include <QtTest>

class TestPartialPrint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void eachSwitchOnItsOwnSide_data();
    void eachSwitchOnItsOwnSide();
    void allOn();

private:
    struct Drawing
    {
        QList<RecordingCanvas::Op> ops;
        QSet<QString> words;
    };
    Drawing draw(bool backSide);

    std::unique_ptr<Session> m_session;
};

namespace {

// What a test compares: text, position and font of every text, and every line.
QStringList signature(const QList<RecordingCanvas::Op> &ops)
{
    QStringList out;
    for (const RecordingCanvas::Op &op : ops)
        out << QStringLiteral("%1|%2,%3|%4,%5|%6").arg(op.text).arg(op.p1.x()).arg(op.p1.y())
                   .arg(op.p2.x()).arg(op.p2.y()).arg(op.font.toString());
    return out;
}

} // namespace

void TestPartialPrint::init()
{
    m_session = importedClass();
    QVERIFY2(m_session, "the printing fixture sheet did not import");
    m_session->graduates.Selected = 0;
}

TestPartialPrint::Drawing TestPartialPrint::draw(bool backSide)
{
    m_session->options.BackSide = backSide;
    DrawState printer = m_session->drawState;
    printer.DrawMode = DrawState::Printer;
    printer.PrinterDpiX = printer.PrinterDpiY = 254;
    RecordingCanvas canvas(printer, 254);
    Composer(*m_session).RedrawData(canvas);
    Drawing d;
    for (const RecordingCanvas::Op &op : canvas.ops())
        if (op.kind != RecordingCanvas::Op::Erase)
            d.ops.append(op);
    for (const RecordingCanvas::Op &op : canvas.texts())
        for (const QString &word : op.text.split(u' ', Qt::SkipEmptyParts))
            d.words.insert(word);
    return d;
}

void TestPartialPrint::eachSwitchOnItsOwnSide_data()
{
    QTest::addColumn<int>("index");          // in partialPrintSwitches()
    QTest::addColumn<QStringList>("gone");   // words of the group on its side

    // Коваленко Олена Петрівна of the printing sheet: ВК 12345678, 14 subjects,
    // attestation in three, one elective, a commendation in two subjects.
    QTest::newRow("series and number") << 0 << QStringList{"ВК", "12345678"};
    QTest::newRow("full name") << 1 << QStringList{"Коваленко", "Олена", "Петрівна"};
    QTest::newRow("school name and year")
        << 2 << QStringList{"Київську", "загальноосвітню", "школу", "I-III", "ступенів", "№", "5", "23"};
    // Subjects and mark words that the attestation rows do not repeat.
    QTest::newRow("final marks") << 3 << QStringList{"Зарубіжна", "література", "Історія", "України", "Всесвітня",
                                                     "історія", "Алгебра", "Геометрія", "Біологія", "Географія",
                                                     "Фізика", "Хімія", "Інформатика", "Фізична", "культура",
                                                     "вісім", "дев'ять"};
    QTest::newRow("attestation") << 4 << QStringList{"Математика"};
    QTest::newRow("electives") << 5 << QStringList{"Основи", "програмування"};
    // The achievement, the commendation's subjects and the gender ending printed with them.
    QTest::newRow("awards") << 6 << QStringList{"відмінні", "Українська", "мова", "Алгебра", "а"};
    QTest::newRow("head of school") << 7 << QStringList{"Іваненко", "І."};
    QTest::newRow("issue date and registration") << 8 << QStringList{"05", "червня", "23", "17"};
}

void TestPartialPrint::eachSwitchOnItsOwnSide()
{
    QFETCH(int, index);
    QFETCH(QStringList, gone);
    const bool backGroup = index >= int(FrontSpreadSwitchCount);
    const Drawing ownBefore = draw(backGroup);
    const Drawing otherBefore = draw(!backGroup);

    m_session->options.*partialPrintSwitches()[index] = false;
    QVERIFY(!allPartialPrintOn(m_session->options));
    const Drawing own = draw(backGroup);
    const Drawing other = draw(!backGroup);

    // Exactly the group's words leave the side; every other group's words remain.
    QSet<QString> vanished = ownBefore.words;
    vanished.subtract(own.words);
    QStringList vanishedList = vanished.values();
    vanishedList.sort();
    gone.sort();
    QCOMPARE(vanishedList, gone);
    QCOMPARE(signature(other.ops), signature(otherBefore.ops));
}

void TestPartialPrint::allOn()
{
    CompositionOptions o;
    QVERIFY(allPartialPrintOn(o));
    for (PartialPrintSwitch s : partialPrintSwitches()) {
        CompositionOptions one;
        one.*s = false;
        QVERIFY(!allPartialPrintOn(one));
    }
}

QTEST_MAIN(TestPartialPrint)
#include "tst_partialprint.moc"
