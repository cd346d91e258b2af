/*
 * Tests how LayoutFile saves and loads layouts. The built-in layout is written as CRLF sections in
 * catalogue order. An edited layout that is saved loads back to the same stored positions, page
 * size and field texts. Partial, mixed-case, mixed-separator or unreadable files are read value by
 * value. A missing file or an empty name resets to the built-in layout. Saving over a file keeps
 * its foreign lines byte for byte. Every test builds its own Layout and writes its files into the
 * one QTemporaryDir the test object owns.
 */
#include "core/compose/DrawState.h"
#include "core/layout/Layout.h"
#include "core/layout/LayoutFields.h"
#include "core/layout/LayoutFile.h"
#include "core/graduates/sheet/LocalFileName.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

// Layout files: what a saved layout reopens as, what a hand-made or foreign
// file reads as, and that saving over a file keeps what the layout does not own.
class TestLayoutFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The Ukrainian locale makes the comma the decimal separator, so field texts such as
        // "22,5" are native; rows that need a period locale override it in their own body.
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        // m_dir is created once with the test object, so checking it before each test stops every
        // test if the temporary folder could not be made.
        QVERIFY(m_dir.isValid());
    }

    void defaultLayoutFileText();
    void savedLayoutReopensIdentically();
    void reading_data();
    void reading();
    void missingFileOrNoNameGivesTheBuiltInLayout();
    void savingOverKeepsForeignContentByteForByte();
    void failedSaveReportsTheFile();
    void buildLayoutRestoresTheRememberedFile();
    void namesThatAreNotUtf8_data();
    void namesThatAreNotUtf8();

private:
    // Returns the full path, or an empty string when the file cannot be opened, which load then
    // treats like no name at all; opening WriteOnly truncates, so rows can reuse one name.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(bytes);
        return path;
    }
    // An unreadable file gives an empty array, so startsWith and compare checks fail instead of
    // reading garbage.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

void TestLayoutFile::defaultLayoutFileText()
{
    Layout layout;
    layout.BuildLayout();
    const QString path = m_dir.filePath(QStringLiteral("default.blf"));
    QString error;
    QVERIFY2(LayoutFile::save(path, layout, &error), qPrintable(error));
    const QByteArray text = readAll(path);
    // Integer Y values are written with no decimal part (Y=22, not 22,0), and every line ends in
    // CRLF.
    QVERIFY(text.startsWith("[SeriaLine]\r\nX=30\r\nY=22\r\nL=10\r\n[NumberLine]\r\nX=45\r\nY=22\r\nL=32\r\n"));
    // NonLinesData closes the file and carries the page size together with the Y values of several
    // lines.
    QVERIFY(text.endsWith("[NonLinesData]\r\nLeftLastY=138\r\nRightLastY=77\r\nDpaFirstY=110\r\n"
                          "PageWidth=210\r\nPageHeight=148\r\nFacultLastY=50\r\n"));
    // Every line in catalogue order, the four never-read sections included.
    qsizetype at = 0;
    // Each search starts at the previous hit, so a section written out of catalogue order gives -1
    // or an earlier index and fails the found >= at check.
    for (const TImgLine *line : layout.allLines()) {
        const qsizetype found = text.indexOf("[" + line->name().toLatin1() + "]\r\n", at);
        QVERIFY2(found >= at, qPrintable(line->name()));
        at = found;
    }
    // 42 brackets are 41 line sections (20 front plus 21 back) and one NonLinesData; a foreign or
    // duplicated section would change the count.
    QCOMPARE(text.count('['), 42);
}

void TestLayoutFile::savedLayoutReopensIdentically()
{
    Layout edited;
    edited.BuildLayout();
    edited.fields().field(QStringLiteral("edPageWidth"))->setText(QStringLiteral("215"));
    edited.fields().field(QStringLiteral("edPageHeight"))->setText(QStringLiteral("150"));
    edited.fields().field(QStringLiteral("edFio1X"))->setText(QStringLiteral("7"));
    // A comma and a period are both given under the comma locale, so the save must hold the parsed
    // numbers rather than the field texts.
    edited.fields().field(QStringLiteral("edSeriaY"))->setText(QStringLiteral("22,5"));
    edited.fields().field(QStringLiteral("edDateY"))->setText(QStringLiteral("130.4"));
    edited.fields().field(QStringLiteral("edLeftLastY"))->setText(QStringLiteral("139,2"));
    edited.ApplySettings();
    // A Y that keyed moves leave with binary noise is saved short and reads back the same.
    edited.line(LineId::Get1Line).setY(59.0 - 0.2 - 0.2);
    edited.DisplaySettings();
    edited.line(LineId::ZaLine).setLength(51);   // only a file ever changes a length

    // A Cyrillic name with a space checks that save and load handle non-ASCII paths.
    const QString path = m_dir.filePath(QStringLiteral("Мій макет.blf"));
    QString error;
    QVERIFY2(LayoutFile::save(path, edited, &error), qPrintable(error));

    Layout reopened;
    DrawState state = DrawState::forScreen(96);
    // Only a layout with a DrawState gets TextCentreX, which is checked below as edited Fio1 X
    // plus half the length: 7 + 98/2 = 56.
    reopened.setDrawState(&state);
    reopened.BuildLayout();
    LayoutFile::load(path, reopened);
    QCOMPARE(reopened.PageWidth, 215);
    QCOMPARE(reopened.PageHeight, 150);
    for (int i = 0; i < LineCount; ++i) {
        const LinePosition a = edited.line(LineId(i)).storedPosition();
        const LinePosition b = reopened.line(LineId(i)).storedPosition();
        // X and L are integers and must match exactly; Y is a double and is compared fuzzily.
        QVERIFY2(a.X == b.X && a.L == b.L && qFuzzyCompare(a.Y, b.Y), qPrintable(lineName(LineId(i))));
    }
    // School2Line has no X of its own in the file: it follows edFio1X, so the 7 typed for Fio1
    // shows up here.
    QCOMPARE(reopened.line(LineId::School2Line).X(), 7);
    // 59.0 - 0.2 - 0.2 carries binary noise, yet the reloaded Y equals the literal 58.6, so the
    // value was written in short form.
    QCOMPARE(reopened.line(LineId::Get1Line).Y(), 58.6);
    QCOMPARE(reopened.line(LineId::ZaLine).Length(), 51);
    QCOMPARE(state.TextCentreX, 7 + 49);
    // The fields show what is in force, so a later save writes the same again.
    QCOMPARE(reopened.fields().field(QStringLiteral("edSeriaY"))->text(), QStringLiteral("22,5"));
    QCOMPARE(reopened.fields().field(QStringLiteral("edPageWidth"))->text(), QStringLiteral("215"));
}

// Each row gives a locale, a file with bare LF line ends, and one line's expected stored X, Y and
// L after loading into a built layout.
void TestLayoutFile::reading_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("length");

    const QString uk = QStringLiteral("uk_UA");
    const QString en = QStringLiteral("en_US");
    using L = LineId;
    QTest::newRow("one section, the rest default") << uk << QByteArray("[SeriaLine]\nX=40\n")
                                                   << int(L::SeriaLine) << 40 << 22.0 << 10;
    QTest::newRow("a follower of a defaulted Y") << uk << QByteArray("[SeriaLine]\nX=40\n")
                                                 << int(L::NumberLine) << 45 << 22.0 << 32;
    // Fio2Line's X=20 is ignored: an X-linked line stores its owner's X, so it takes Fio1's 7.
    QTest::newRow("a linked X follows its line") << uk << QByteArray("[Fio1Line]\nX=7\n[Fio2Line]\nX=20\n")
                                                 << int(L::Fio2Line) << 7 << 37.0 << 98;
    // The LeftLastLine section is skipped entirely: X stays the linked 5, L stays 63, and Y comes
    // only from LeftLastY in NonLinesData.
    QTest::newRow("a never-read section") << uk
                                          << QByteArray("[LeftLastLine]\nX=1\nY=150\nL=5\n[NonLinesData]\nLeftLastY=140\n")
                                          << int(L::LeftLastLine) << 5 << 140.0 << 63;
    QTest::newRow("period under a comma locale") << uk << QByteArray("[Get1Line]\nY=22.5\n")
                                                 << int(L::Get1Line) << 78 << 22.5 << 6;
    QTest::newRow("comma under a period locale") << en << QByteArray("[Get1Line]\nY=22,5\n")
                                                 << int(L::Get1Line) << 78 << 22.5 << 6;
    // "getiLINE" names no line, so its x=1 is dropped; "GET1LINE" matches case-insensitively, and
    // its keys are read in lower case.
    QTest::newRow("names in any case") << uk << QByteArray("[getiLINE]\nx=1\n[GET1LINE]\ny=60\nl=8\n")
                                       << int(L::Get1Line) << 78 << 60.0 << 8;
    // Each bad value falls back on its own: the fraction in X gives 19, letters in Y give 58, and
    // an empty L gives 49.
    QTest::newRow("unreadable values") << uk << QByteArray("[ZaLine]\nX=5,5\nY=abc\nL=\n")
                                       << int(L::ZaLine) << 19 << 58.0 << 49;
    QTest::newRow("negative values stay") << uk << QByteArray("[ZaLine]\nX=-3\nY=-1,5\nL=0\n")
                                          << int(L::ZaLine) << -3 << -1.5 << 0;
    // YearLine follows DayLine's Y (120) instead of its own Y=1, and FacultLastY does not touch
    // the date lines.
    QTest::newRow("NonLinesData beside the date") << uk
                                                  << QByteArray("[DayLine]\nY=120\n[YearLine]\nY=1\n[NonLinesData]\nFacultLastY=45,5\n")
                                                  << int(L::YearLine) << 63 << 120.0 << 7;
    QTest::newRow("FacultLastY") << uk << QByteArray("[NonLinesData]\nFacultLastY=45,5\n")
                                 << int(L::FacultLastYLine) << 14 << 45.5 << 75;
}

void TestLayoutFile::reading()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(int, x);
    QFETCH(double, y);
    QFETCH(int, length);
    // The per-row locale replaces the one set in init.
    QLocale::setDefault(QLocale(locale));

    Layout layout;
    layout.BuildLayout();
    LayoutFile::load(write(QStringLiteral("read.blf"), file), layout);
    const LinePosition stored = layout.line(LineId(line)).storedPosition();
    QCOMPARE(stored.X, x);
    QCOMPARE(stored.Y, y);
    QCOMPARE(stored.L, length);
    // No row sets a page size, so these checks show that loading a partial file leaves the
    // defaults in force.
    QCOMPARE(layout.PageWidth, 210);
    QCOMPARE(layout.PageHeight, 148);
}

void TestLayoutFile::missingFileOrNoNameGivesTheBuiltInLayout()
{
    Layout layout;
    layout.BuildLayout();
    // PageWidth is read, while the unreadable PageHeight leaves 148; this shows page values are
    // parsed one by one.
    const QString odd = write(QStringLiteral("odd.blf"),
                              "[ZaLine]\nX=1\nY=2\nL=3\n[NonLinesData]\nPageWidth=300\nPageHeight=abc\n");
    LayoutFile::load(odd, layout);
    QCOMPARE(layout.PageWidth, 300);
    QCOMPARE(layout.PageHeight, 148);
    QCOMPARE(layout.line(LineId::ZaLine).Length(), 3);

    // The odd file is reloaded before each case, so a reset to 210, 19, 58 and 49 is visible
    // against changed values.
    for (const QString &name : {m_dir.filePath(QStringLiteral("no such file.blf")), QString()}) {
        LayoutFile::load(odd, layout);
        LayoutFile::load(name, layout);
        QCOMPARE(layout.PageWidth, 210);
        QCOMPARE(layout.line(LineId::ZaLine).storedPosition().X, 19);
        QCOMPARE(layout.line(LineId::ZaLine).Y(), 58.0);
        QCOMPARE(layout.line(LineId::ZaLine).Length(), 49);
        // The field texts are reset along with the lines.
        QCOMPARE(layout.fields().field(QStringLiteral("edZaX"))->text(), QStringLiteral("19"));
    }
}

void TestLayoutFile::savingOverKeepsForeignContentByteForByte()
{
    // Comments, a foreign section, trailing blanks and an empty line must all survive the save
    // unchanged.
    const QByteArray head = "; макет друкарні \"Освіта\"\r\n[Printer]\r\nName = Canon LBP  \r\n\r\n";
    const QByteArray seria = "[SeriaLine]\r\nX=31\r\nComment=ліва\r\n";
    const QByteArray tail = "[Zzz]\r\nkey=value\r\n";
    const QString path = write(QStringLiteral("foreign.blf"), head + seria + tail);

    Layout layout;
    layout.BuildLayout();
    QString error;
    QVERIFY2(LayoutFile::save(path, layout, &error), qPrintable(error));
    const QByteArray saved = readAll(path);
    // SeriaLine is updated in place: X is rewritten, the foreign Comment key keeps its spot, the
    // missing Y and L are appended at the section's end, and [Zzz] stays before the newly added
    // sections.
    QVERIFY(saved.startsWith(head + "[SeriaLine]\r\nX=30\r\nComment=ліва\r\nY=22\r\nL=10\r\n[Zzz]\r\nkey=value\r\n[NumberLine]\r\n"));

    Layout reopened;
    LayoutFile::load(path, reopened);
    QCOMPARE(reopened.line(LineId::SeriaLine).X(), 30);
    QVERIFY2(LayoutFile::save(path, reopened, &error), qPrintable(error));
    // A second save over its own output gives the identical bytes, so repeated saves do not drift
    // or duplicate keys.
    QCOMPARE(readAll(path), saved);
}

void TestLayoutFile::failedSaveReportsTheFile()
{
    Layout layout;
    layout.BuildLayout();
    // The parent folder does not exist, so the save must fail.
    const QString path = m_dir.filePath(QStringLiteral("no folder/layout.blf"));
    QString error;
    QVERIFY(!LayoutFile::save(path, layout, &error));
    // The error text names the file, and the failed save leaves nothing behind.
    QVERIFY2(error.contains(QStringLiteral("layout.blf")), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

void TestLayoutFile::buildLayoutRestoresTheRememberedFile()
{
    const QString path = write(QStringLiteral("remembered.blf"), "[SeriaLine]\nX=40\n[NonLinesData]\nPageHeight=150\n");
    Layout remembered;
    remembered.LastFileName = path;
    // BuildLayout loads LastFileName and returns true; the fields then show the loaded X.
    QVERIFY(remembered.BuildLayout());
    QCOMPARE(remembered.line(LineId::SeriaLine).X(), 40);
    QCOMPARE(remembered.PageHeight, 150);
    QCOMPARE(remembered.fields().field(QStringLiteral("edSeriaX"))->text(), QStringLiteral("40"));

    // A remembered file that has gone: the built-in layout, and the name stays for the next save.
    Layout missing;
    missing.LastFileName = m_dir.filePath(QStringLiteral("gone.blf"));
    // A remembered file that is missing makes BuildLayout return false.
    QVERIFY(!missing.BuildLayout());
    QCOMPARE(missing.line(LineId::SeriaLine).X(), 30);
    QCOMPARE(missing.PageHeight, 148);
    QCOMPARE(missing.LastFileName, m_dir.filePath(QStringLiteral("gone.blf")));
}

void TestLayoutFile::namesThatAreNotUtf8_data()
{
    QTest::addColumn<bool>("lossy");
    // The name is decoded from the local bytes by fileNameFromLocal.
    QTest::newRow("as the command line gives it") << false;
    // fromUtf8 replaces the invalid bytes, so this name no longer spells the file on disk.
    QTest::newRow("as a file dialog gives it") << true;
}

// A layout copied from an old Windows stick keeps its cp1251 name; whether the
// name comes byte for byte (command line) or with the stray bytes replaced (a
// file dialog), that very file is read and saved over, never a new one.
void TestLayoutFile::namesThatAreNotUtf8()
{
    QFETCH(bool, lossy);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray raw = QFile::encodeName(dir.path()) + "/\xcc\xe0\xea\xe5\xf2.blf"; // "Макет" in cp1251
    const QByteArray content = "[SeriaLine]\r\nX=31\r\n[Zzz]\r\nkey=value\r\n";
    // POSIX calls create the file under the exact raw bytes, which no QString round trip
    // guarantees.
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
    const QString name = lossy ? QString::fromUtf8(raw) : fileNameFromLocal(raw);

    Layout layout;
    layout.BuildLayout();
    LayoutFile::load(name, layout);
    QCOMPARE(layout.line(LineId::SeriaLine).X(), 31);
    // No ApplySettings call follows, yet the saved text must hold PageWidth=215, so save takes the
    // page width from the field.
    layout.fields().field(QStringLiteral("edPageWidth"))->setText(QStringLiteral("215"));
    QString error;
    QVERIFY2(LayoutFile::save(name, layout, &error), qPrintable(error));

    QFile saved;
    const int in = ::open(raw.constData(), O_RDONLY);
    // The file is reopened by its raw name, and QFile adopts the descriptor and closes it itself.
    QVERIFY(in >= 0 && saved.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    const QByteArray text = saved.readAll();
    QVERIFY2(text.contains("key=value") && text.contains("PageWidth=215"), text.constData());
    // The folder holds that one file still (Qt lists no such names: read it here).
    int entries = 0;
    DIR *folder = ::opendir(QFile::encodeName(dir.path()).constData());
    // Entries starting with '.' are skipped ('.' and '..'), so a count of 1 means the save went to
    // the original file and created no sibling with a replaced name.
    while (const dirent *e = ::readdir(folder))
        entries += e->d_name[0] != '.';
    ::closedir(folder);
    QCOMPARE(entries, 1);
    // A zero result also confirms the file still exists under the exact raw name.
    QCOMPARE(::unlink(raw.constData()), 0);
}

QTEST_GUILESS_MAIN(TestLayoutFile)
#include "tst_layoutfile.moc"
