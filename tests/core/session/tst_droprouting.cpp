/*
 * Tests how routeDroppedFiles picks an action and a target path from a list of dropped paths.
 * initTestCase creates real files and two folders once, in one temporary folder that serves the
 * whole run. The data rows name those entries, and routes turns the names into full paths before
 * comparing the decision. The rows show that the first path decides, that .xls, .xlsx, .ods and
 * .xlt files import, that only a lower-case .blf opens a layout, that folders are ignored whatever
 * their name, and that an empty drop gives Ignore with no path.
 */
#include "core/session/DropRouting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Which dropped file is imported, opened as a layout, refused or ignored.
class TestDropRouting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void routes_data();
    void routes();

private:
    // Every name in the rows resolves inside m_dir, so the decision's path can be compared with
    // the same full path.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void touch(const QString &name, const QByteArray &content = {});

    QTemporaryDir m_dir;
};

// A failing QVERIFY here returns only from this helper; the failure is still recorded against
// initTestCase.
void TestDropRouting::touch(const QString &name, const QByteArray &content)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestDropRouting::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The three case forms of .blf and a file named just "blf" with no dot separate a true layout
    // from names that only look like one; each file gets one byte so it exists as a regular file.
    for (const char *name : {"Відомість 9-А.xls", "Відомість 11-Б.xlsx", "Відомість.ods", "Шаблон вiдомостi.xlt",
                             "Мій макет.blf", "Мій макет.BLF", "Мій макет.Blf", "нотатки.txt", "дані.csv", "blf"})
        touch(QString::fromUtf8(name), "x");
    // Folders carrying workbook and layout extensions show that a directory is ignored even when
    // its name would otherwise match.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("Папка.xlsx")));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("Макети.blf")));
}

void TestDropRouting::routes_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<DropAction>("action");
    QTest::addColumn<QString>("target");

    const auto row = [](const char *tag, QStringList names, DropAction action, QString target) {
        QTest::newRow(tag) << names << action << target;
    };
    // An empty target means no path at all; routes maps it to QString() rather than to m_dir
    // itself.
    row("nothing dropped", {}, DropAction::Ignore, QString());
    row("xls", {QStringLiteral("Відомість 9-А.xls")}, DropAction::ImportSheet, QStringLiteral("Відомість 9-А.xls"));
    row("xlsx", {QStringLiteral("Відомість 11-Б.xlsx")}, DropAction::ImportSheet, QStringLiteral("Відомість 11-Б.xlsx"));
    row("ods", {QStringLiteral("Відомість.ods")}, DropAction::ImportSheet, QStringLiteral("Відомість.ods"));
    row("template", {QStringLiteral("Шаблон вiдомостi.xlt")}, DropAction::ImportSheet, QStringLiteral("Шаблон вiдомостi.xlt"));
    row("layout", {QStringLiteral("Мій макет.blf")}, DropAction::OpenLayout, QStringLiteral("Мій макет.blf"));
    // The extension match is case-sensitive: .BLF and .Blf are refused, not opened.
    row("layout in capitals", {QStringLiteral("Мій макет.BLF")}, DropAction::NotRecognised, QStringLiteral("Мій макет.BLF"));
    row("layout mixed case", {QStringLiteral("Мій макет.Blf")}, DropAction::NotRecognised, QStringLiteral("Мій макет.Blf"));
    row("name without dot", {QStringLiteral("blf")}, DropAction::NotRecognised, QStringLiteral("blf"));
    row("text", {QStringLiteral("нотатки.txt")}, DropAction::NotRecognised, QStringLiteral("нотатки.txt"));
    row("csv", {QStringLiteral("дані.csv")}, DropAction::NotRecognised, QStringLiteral("дані.csv"));
    row("folder named like a workbook", {QStringLiteral("Папка.xlsx")}, DropAction::Ignore, QStringLiteral("Папка.xlsx"));
    row("folder named like a layout", {QStringLiteral("Макети.blf")}, DropAction::Ignore, QStringLiteral("Макети.blf"));
    row("several: the first is a workbook",
        {QStringLiteral("Відомість 11-Б.xlsx"), QStringLiteral("нотатки.txt"), QStringLiteral("Мій макет.blf")},
        DropAction::ImportSheet, QStringLiteral("Відомість 11-Б.xlsx"));
    row("several: the first is unknown", {QStringLiteral("нотатки.txt"), QStringLiteral("Відомість 11-Б.xlsx")},
        DropAction::NotRecognised, QStringLiteral("нотатки.txt"));
    row("several: the first is a folder", {QStringLiteral("Папка.xlsx"), QStringLiteral("Мій макет.blf")},
        DropAction::Ignore, QStringLiteral("Папка.xlsx"));
}

void TestDropRouting::routes()
{
    QFETCH(QStringList, names);
    QFETCH(DropAction, action);
    QFETCH(QString, target);

    QStringList paths;
    for (const QString &name : names)
        paths.append(path(name));
    const DropDecision decision = routeDroppedFiles(paths);
    QCOMPARE(decision.action, action);
    // path(QString()) would give the folder's own path, so an empty target is compared with an
    // empty QString instead.
    QCOMPARE(decision.path, target.isEmpty() ? QString() : path(target));
}

QTEST_GUILESS_MAIN(TestDropRouting)
#include "tst_droprouting.moc"
