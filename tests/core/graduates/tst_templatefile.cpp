#include "core/graduates/TemplateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Where the program finds the assessment-sheet template: in the build folder
// beside the executable, under an installed prefix, in the desktop's data folders.
class TestTemplateFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nameHasLatinI();
    void shippedAndCopiedToTheBuildFolder();
    void lookup_data();
    void lookup();

private:
    QTemporaryDir m_root;
};

void TestTemplateFile::initTestCase()
{
    QVERIFY(m_root.isValid());
    // No template installed on this machine may answer for the tree built here.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_root.filePath(QStringLiteral("xdg"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("home"))));
}

void TestTemplateFile::nameHasLatinI()
{
    const QString name = templateFileName();
    QCOMPARE(name, QStringLiteral("Шаблон в") + QChar(0x69) + QStringLiteral("домост") + QChar(0x69) + QStringLiteral(".xlt"));
    QVERIFY(!name.contains(QChar(0x0456)));
}

void TestTemplateFile::shippedAndCopiedToTheBuildFolder()
{
    // The file the install rules take and the one the build folder's program finds.
    QVERIFY(QFileInfo(QStringLiteral(TARVIL_SOURCE_DIR "/resources/") + templateFileName()).isFile());
    const QString built = QStringLiteral(TARVIL_BINARY_DIR "/") + templateFileName();
    QVERIFY2(QFileInfo(built).isFile(), qPrintable(built));
    QCOMPARE(findTemplateFile(QStringLiteral(TARVIL_BINARY_DIR)), built);
}

void TestTemplateFile::lookup_data()
{
    // A prefix tree: the program in bin/, its data in share/tarvil/, and a
    // desktop data folder elsewhere. "where" lists the places holding a copy.
    QTest::addColumn<QStringList>("where");
    QTest::addColumn<QString>("expected");
    QTest::newRow("build folder") << QStringList{"bin"} << "bin";
    QTest::newRow("installed prefix") << QStringList{"share/tarvil"} << "share/tarvil";
    QTest::newRow("desktop data folder") << QStringList{"xdg/tarvil"} << "xdg/tarvil";
    QTest::newRow("beside the program wins") << QStringList{"bin", "share/tarvil", "xdg/tarvil"} << "bin";
    QTest::newRow("own prefix before the desktop's")
        << QStringList{"share/tarvil", "xdg/tarvil"} << "share/tarvil";
    QTest::newRow("nowhere names the place beside the program") << QStringList{} << "bin";
}

void TestTemplateFile::lookup()
{
    QFETCH(QStringList, where);
    QFETCH(QString, expected);

    QTemporaryDir tree(m_root.filePath(QStringLiteral("treeXXXXXX")));
    QVERIFY(tree.isValid());
    const QDir root(tree.path());
    QVERIFY(root.mkpath(QStringLiteral("bin")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("xdg"))));
    for (const QString &folder : where) {
        QVERIFY(root.mkpath(folder));
        QFile file(root.filePath(folder + u'/' + templateFileName()));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A folder of that name is not the template.
    if (where.isEmpty())
        QVERIFY(root.mkpath(QStringLiteral("share/tarvil/") + templateFileName()));

    QCOMPARE(findTemplateFile(root.filePath(QStringLiteral("bin"))),
             root.filePath(expected + u'/' + templateFileName()));
}

QTEST_GUILESS_MAIN(TestTemplateFile)
#include "tst_templatefile.moc"
