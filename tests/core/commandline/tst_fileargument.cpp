/*
 * Checks, row by row, which argument fileToOpen picks as the file and how it turns that argument
 * into an absolute path. Each row gives an argument list and the path expected back. Every call
 * uses the same current folder and the same list of options that take a value. The rows cover
 * relative names, "..", absolute paths, file URLs, options, "--" and empty arguments.
 */
#include "core/commandline/FileArgument.h"

#include <QTest>

// "tarvil FILE": which argument names the file the window opens.
class TestFileArgument : public QObject
{
    Q_OBJECT

private slots:
    void fileToOpen_data();
    void fileToOpen();
};

void TestFileArgument::fileToOpen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    // The program path always comes first and is never the file. An empty QString as the expected
    // value means no file is chosen.
    const QString program = QStringLiteral("/usr/bin/tarvil");
    QTest::newRow("no file") << QStringList{program} << QString();
    QTest::newRow("relative to the current folder")
        << QStringList{program, "відомість.xlsx"} << "/home/вчитель/відомість.xlsx";
    QTest::newRow("going up") << QStringList{program, "../макети/9 клас.blf"} << "/home/макети/9 клас.blf";
    QTest::newRow("absolute") << QStringList{program, "/media/usb/9-А.xls"} << "/media/usb/9-А.xls";
    QTest::newRow("first of several, as with a drop")
        << QStringList{program, "/a/перша.ods", "/a/друга.ods"} << "/a/перша.ods";
    QTest::newRow("options are not files")
        << QStringList{program, "--verbose", "-x", "/a/відомість.xlsx"} << "/a/відомість.xlsx";
    // Once "--" is seen, a leading dash no longer marks an option. The name is then joined to the
    // current folder like any relative name.
    QTest::newRow("after -- a dash is a name") << QStringList{program, "--", "-дивна.xlsx"} << "/home/вчитель/-дивна.xlsx";
    QTest::newRow("only options") << QStringList{program, "--verbose"} << QString();
    QTest::newRow("file URL from a file manager")
        << QStringList{program, "file:///home/%D0%B2/%D0%B2%D1%96%D0%B4%D0%BE%D0%BC%D1%96%D1%81%D1%82%D1%8C%20%D0%90.xlsx"}
        << "/home/в/відомість А.xlsx";
    QTest::newRow("empty argument skipped") << QStringList{program, "", "/a/b.xlsx"} << "/a/b.xlsx";
    // "--data-folder" is listed at the call as taking a value, so "/tmp/інші" is consumed with it
    // and the next argument is the file.
    QTest::newRow("an option's value is not the file")
        << QStringList{program, "--data-folder", "/tmp/інші", "відомість.xlsx"} << "/home/вчитель/відомість.xlsx";
    QTest::newRow("an option's value joined by =")
        << QStringList{program, "--data-folder=/tmp/інші", "відомість.xlsx"} << "/home/вчитель/відомість.xlsx";
    QTest::newRow("only an option with its value") << QStringList{program, "--data-folder", "/tmp/інші"} << QString();
}

void TestFileArgument::fileToOpen()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    // The second argument is the folder that relative names resolve against. The third lists the
    // options whose following argument is their value.
    QCOMPARE(::fileToOpen(arguments, QStringLiteral("/home/вчитель"), {QStringLiteral("--data-folder")}), expected);
}

QTEST_GUILESS_MAIN(TestFileArgument)
#include "tst_fileargument.moc"
