// tarvil --check-fit: the options it shares with --export-pdf, its report and
// exit statuses, and the executable itself.
#include "support/PrintFixture.h"
#include "core/commandline/CheckFitCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

// Tests --check-fit mostly in-process through runCheckFit, using two temporary shared-data files
// whose text does not fit the blank, plus runs of the real executable.
class TestCheckFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exitStatus_data();
    void exitStatus();
    void jsonNamesEveryProblem();
    void linesAreOneProblemEach();
    void executableRunsWithoutDisplay();

private:
    struct Run
    {
        int status = -1;
        QString out;
        QString err;
    };
    // Runs --check-fit in-process with program name and command prepended, capturing standard
    // output and standard error as strings.
    Run run(const QStringList &arguments);
    QString writeFile(const QString &name, const QByteArray &content);

    QTemporaryDir m_dir;
    QString m_longSchool;   // shared data whose grade-9 school name is too long for its line
    QString m_topRow11;     // shared data with a grade-11 top row over the blank's words
};

void TestCheckFit::initTestCase()
{
    // A Ukrainian default locale for this process, which the expected "3,1 мм" with its decimal
    // comma relies on.
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    QVERIFY(m_dir.isValid());
    // The ini files use CRLF line ends; their paths are kept in members because exitStatus_data,
    // which QtTest runs after initTestCase, builds rows from them.
    m_longSchool = writeFile(QStringLiteral("long.ini"),
                             "[CommonData]\r\nLine1_9=Броварську загальноосвітню школу I-III ступенів № 5\r\n");
    m_topRow11 = writeFile(QStringLiteral("top.ini"), "[CommonData]\r\nLineTop_11=гімназії\r\n");
}

TestCheckFit::Run TestCheckFit::run(const QStringList &arguments)
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.status = runCheckFit(QStringList{QStringLiteral("tarvil"), QStringLiteral("--check-fit")} + arguments, out, err);
    return r;
}

// Writes content to a file in the temporary folder; an open failure is ignored and the path is
// still returned, so a later run reports the missing file.
QString TestCheckFit::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

void TestCheckFit::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");

    // base alone is the shared print fixture, which fits (status 0); the other rows add to it or
    // replace it.
    const QStringList base{QStringLiteral("--sheet"), printSheetPath()};
    QTest::newRow("the fixture fits") << base << 0;
    QTest::newRow("school name too long") << base + QStringList{"--shared-data", m_longSchool} << 1;
    QTest::newRow("switched to grade 11 over the blank") << base + QStringList{"--shared-data", m_topRow11, "--class", "11"} << 1;
    // The same as the row above except --side back; status 0 shows the grade-11 problem lies only
    // on the front.
    QTest::newRow("front only is checked") << base + QStringList{"--shared-data", m_topRow11, "--class", "11", "--side", "back"} << 0;
    // Limiting the run to graduate 2 still fails, because the long school name is on every
    // graduate's front.
    QTest::newRow("one graduate") << base + QStringList{"--shared-data", m_longSchool, "--graduate", "2"} << 1;
    QTest::newRow("no sheet") << QStringList() << 2;
    QTest::newRow("unknown side") << base + QStringList{"--side", "left"} << 2;
    QTest::newRow("unknown class") << base + QStringList{"--class", "10"} << 2;
    QTest::newRow("unknown option") << base + QStringList{"--colour"} << 2;
    QTest::newRow("stray argument") << base + QStringList{"extra"} << 2;
    // The fixture has three graduates, so 4 is out of range and refused with status 2.
    QTest::newRow("graduate past the list") << base + QStringList{"--graduate", "4"} << 2;
    QTest::newRow("sheet missing") << QStringList{"--sheet", m_dir.filePath("none.xlsx")} << 2;
    // An ini file passed as --sheet is not a workbook; here that is a refusal (2), not a fit
    // problem (1).
    QTest::newRow("sheet not a workbook") << QStringList{"--sheet", m_longSchool} << 2;
    QTest::newRow("layout missing") << base + QStringList{"--layout", m_dir.filePath("none.blf")} << 2;
}

void TestCheckFit::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    const Run r = run(arguments);
    QVERIFY2(r.status == status, qPrintable(QStringLiteral("status %1, stderr: %2").arg(r.status).arg(r.err)));
    // Without --json, standard output is filled only when problems are found (status 1); a fit and
    // a refusal print nothing there.
    QCOMPARE(r.out.isEmpty(), status != 1);
    if (status == 2)
        QVERIFY2(!r.err.isEmpty(), "a refusal must say why");
}

void TestCheckFit::jsonNamesEveryProblem()
{
    const Run r = run({"--sheet", printSheetPath(), "--shared-data", m_topRow11, "--class", "11", "--json"});
    QCOMPARE(r.status, 1);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    // The JSON report is an array with one object per problem.
    const QJsonArray problems = doc.array();
    QVERIFY(!problems.isEmpty());
    QSet<int> graduates;
    bool overBlank = false;
    for (const QJsonValue &v : problems) {
        const QJsonObject o = v.toObject();
        const QStringList keys = o.keys();
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()),
                 (QSet<QString>{"graduate", "name", "side", "element", "text", "problem", "mm"}));
        QCOMPARE(o["side"].toString(), QStringLiteral("front"));
        QCOMPARE(o["element"].toString(), QStringLiteral("Назву навч. закладу та рік закінчення"));
        // Each reported problem exceeds its limit by more than 0.3 mm.
        QVERIFY(o["mm"].toDouble() > 0.3);
        graduates << o["graduate"].toInt();
        if (o["problem"].toString() == QLatin1String("over-blank") && o["text"].toString() == QStringLiteral("гімназії"))
            overBlank = true;
    }
    QVERIFY(overBlank);
    // All three graduates are reported, and the first problem belongs to the graduate named next.
    QCOMPARE(graduates, (QSet<int>{1, 2, 3}));
    QCOMPARE(problems.first().toObject()["name"].toString(), QStringLiteral("Коваленко Олена Петрівна"));

    const Run none = run({"--sheet", printSheetPath(), "--json"});
    QCOMPARE(none.status, 0);
    QCOMPARE(QJsonDocument::fromJson(none.out.toUtf8()).array().size(), 0);
}

void TestCheckFit::linesAreOneProblemEach()
{
    const Run r = run({"--sheet", printSheetPath(), "--shared-data", m_longSchool});
    QCOMPARE(r.status, 1);
    // One problem per line; the second line belongs to graduate 2 and gives the pages, the
    // element, the text in «» and the overrun in mm with a decimal comma.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);   // the school name, on each graduate's front spread
    QCOMPARE(lines[1], QStringLiteral("2. Шевченко Тарас Григорович, с. 2-3, Назву навч. закладу та рік закінчення: "
                                      "«Броварську загальноосвітню школу I-III ступенів № 5» "
                                      "виходить за межі своєї лінії на 3,1 мм"));
}

void TestCheckFit::executableRunsWithoutDisplay()
{
    QProcess tarvil;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    tarvil.setProcessEnvironment(env);
    tarvil.start(QStringLiteral(TARVIL_BINARY_DIR "/tarvil"),
                 {"--check-fit", "--sheet", printSheetPath(), "--shared-data", m_longSchool, "--json"});
    QVERIFY(tarvil.waitForFinished(60000));
    // Status 1 and three problems, one per graduate, as in linesAreOneProblemEach.
    QCOMPARE(tarvil.exitCode(), 1);
    QCOMPARE(QJsonDocument::fromJson(tarvil.readAllStandardOutput()).array().size(), 3);

    // The same QProcess is reused; --check-fit alone lacks --sheet, so it is refused with status
    // 2.
    tarvil.start(QStringLiteral(TARVIL_BINARY_DIR "/tarvil"), {"--check-fit"});
    QVERIFY(tarvil.waitForFinished(60000));
    QCOMPARE(tarvil.exitCode(), 2);
}

QTEST_MAIN(TestCheckFit)
#include "tst_checkfit.moc"
