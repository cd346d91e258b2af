/*
 * Runs the program's sheet check as a separate process on each produced fixture file and compares
 * its JSON report with one shared expected result. The expected result is patched per file from
 * the overrides listed under that file in expected.json. expectedData rereads that file on every
 * call, and producerRows turns the keys of its "producers" object into the data rows that both
 * tests share. setAt applies each slash-separated override path to the expected value before
 * comparing. checkSheet starts the binary with a fixed, display-less environment and hands back
 * its standard output and exit code. The second test feeds each file to the drop routing and
 * expects it to be sent to sheet import unchanged.
 */
#include "core/session/DropRouting.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

// One filled assessment sheet as each spreadsheet program writes it. Every file
// must import to the same fields, exactly as Excel's value block would give
// them; a producer that genuinely writes something else says so in the
// expected data, field by field.

namespace {

// Ends in a slash, so a file name from expected.json can be appended directly.
const QString kDir = QStringLiteral(TARVIL_FIXTURES_DIR "/producers/");

// Yields an empty object both when the file cannot be opened and when its content is not a JSON
// object, because fromJson then gives a null document whose object() is empty; producerRows turns
// that into a failure.
QJsonObject expectedData()
{
    QFile file(kDir + QStringLiteral("expected.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Formats a value for a failure message in compact JSON, so a string shows with its quotes and can
// be told apart from a number.
QString show(const QJsonValue &v)
{
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    // A bare scalar cannot form a document, so it is wrapped in a one-element array and the
    // brackets are cut off afterwards: the string 10,5 gives ["10,5"], and mid(1, size - 2) leaves
    // "10,5" with its quotes.
    QJsonArray wrap{v};
    const QString s = QString::fromUtf8(QJsonDocument(wrap).toJson(QJsonDocument::Compact));
    return s.mid(1, s.size() - 2);
}

// Sets a field named "graduates/1/Average12" (objects by key, arrays by index).
void setAt(QJsonValue &target, QStringList path, const QJsonValue &value)
{
    // The end of the path replaces whatever was there, including a whole object or array.
    if (path.isEmpty()) {
        target = value;
        return;
    }
    // QJsonValue holds a copy, not a reference into its parent, so each level copies the child
    // out, recurses into it and writes it back. A key missing along the way starts from an empty
    // object, since toObject of an undefined value is empty. For graduates/1/Average12 the path
    // runs from the top object to the graduates array, then to element 1, then to that object's
    // Average12.
    const QString key = path.takeFirst();
    if (target.isArray()) {
        QJsonArray a = target.toArray();
        QJsonValue inner = a.at(key.toInt());
        setAt(inner, path, value);
        a[key.toInt()] = inner;
        target = a;
    } else {
        QJsonObject o = target.toObject();
        QJsonValue inner = o.value(key);
        setAt(inner, path, value);
        o[key] = inner;
        target = o;
    }
}

// Returns the raw standard output; exitCode is -1 when the process times out or does not end
// normally.
QByteArray checkSheet(const QString &path, int *exitCode)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without the display variables the binary cannot reach a display server and has to work
    // headless.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // LANG and LC_NUMERIC are dropped, and LC_ALL is set to a Ukrainian locale, so any
    // locale-dependent output (such as decimal commas) comes out the same on every host.
    env.remove(QStringLiteral("LANG"));
    env.remove(QStringLiteral("LC_NUMERIC"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("uk_UA.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TARVIL_BINARY_DIR "/tarvil"),
                  {QStringLiteral("--check-sheet"), path, QStringLiteral("--json")});
    // After 30 seconds the process is killed and waited for again so it is reaped; the empty
    // output then fails the JSON parse in the caller.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        *exitCode = -1;
        return {};
    }
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

} // namespace

class TestProducers : public QObject
{
    Q_OBJECT

private slots:
    void importsAsExcelWould_data();
    void importsAsExcelWould();
    void droppedFileIsImported_data();
    void droppedFileIsImported();
};

// Adds one data row per key of "producers", named after and holding that file name. On failure
// QVERIFY2 only returns from this helper, which still fails the data function that called it.
static void producerRows()
{
    QTest::addColumn<QString>("file");
    const QJsonObject producers = expectedData().value(QStringLiteral("producers")).toObject();
    QVERIFY2(!producers.isEmpty(), "expected.json is missing or lists no produced file");
    for (auto it = producers.begin(); it != producers.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

void TestProducers::importsAsExcelWould_data()
{
    producerRows();
}

// A producer whose entry is empty must match the shared expected data exactly.
void TestProducers::importsAsExcelWould()
{
    QFETCH(QString, file);
    const QJsonObject all = expectedData();
    QJsonValue expected = all.value(QStringLiteral("expected"));
    const QJsonObject differences = all.value(QStringLiteral("producers")).toObject().value(file).toObject();
    for (auto it = differences.begin(); it != differences.end(); ++it)
        setAt(expected, it.key().split(QLatin1Char('/')), it.value());

    int exitCode = -1;
    const QByteArray out = checkSheet(kDir + file, &exitCode);
    QJsonParseError error;
    const QJsonObject actual = QJsonDocument::fromJson(out, &error).object();
    // On a parse failure the message includes the raw output, which shows whatever the binary
    // printed instead.
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString() + u'\n' + QString::fromUtf8(out)));

    const QJsonObject want = expected.toObject();
    // QJsonObject::keys is sorted, so this requires the same set of top-level keys, whatever order
    // the report wrote them in.
    QCOMPARE(actual.keys(), want.keys());
    for (const QString &key : want.keys()) {
        // Graduates are compared row by row below, so that a failure names the graduate (counted
        // from 1) and the field.
        if (key == QLatin1String("graduates"))
            continue;
        QVERIFY2(actual.value(key) == want.value(key),
                 qPrintable(key + QStringLiteral(": ") + show(actual.value(key)) + QStringLiteral(" instead of ")
                            + show(want.value(key))));
    }
    const QJsonArray gotRows = actual.value(QStringLiteral("graduates")).toArray();
    const QJsonArray wantRows = want.value(QStringLiteral("graduates")).toArray();
    QCOMPARE(gotRows.size(), wantRows.size());
    for (qsizetype i = 0; i < wantRows.size(); ++i) {
        const QJsonObject got = gotRows.at(i).toObject();
        const QJsonObject row = wantRows.at(i).toObject();
        QCOMPARE(got.keys(), row.keys());
        for (const QString &field : row.keys())
            QVERIFY2(got.value(field) == row.value(field),
                     qPrintable(QStringLiteral("graduate %1 %2: ").arg(i + 1).arg(field) + show(got.value(field))
                                + QStringLiteral(" instead of ") + show(row.value(field))));
    }
    // The expected exit code comes from the expected messages, not from the actual ones: 1 if any
    // of them has kind "error", otherwise 0.
    bool anError = false;
    for (const QJsonValue &message : want.value(QStringLiteral("messages")).toArray())
        anError = anError || message.toObject().value(QStringLiteral("kind")) == QLatin1String("error");
    QCOMPARE(exitCode, anError ? 1 : 0);
}

void TestProducers::droppedFileIsImported_data()
{
    producerRows();
}

// Dropping a single producer file must be routed to sheet import with its path unchanged.
void TestProducers::droppedFileIsImported()
{
    QFETCH(QString, file);
    const DropDecision decision = routeDroppedFiles({kDir + file});
    QCOMPARE(decision.action, DropAction::ImportSheet);
    QCOMPARE(decision.path, kDir + file);
}

QTEST_GUILESS_MAIN(TestProducers)
#include "tst_producers.moc"
