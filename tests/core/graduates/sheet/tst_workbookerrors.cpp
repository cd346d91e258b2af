// Bad input never crashes or hangs: every broken file gives an error value
// that names the reason, and every input the fuzzers once crashed on reads
// to an end.
#include "FuzzInputs.h"
#include "core/graduates/sheet/LocalFileName.h"
#include "core/graduates/sheet/WorkbookReader.h"
#include "core/graduates/sheet/ZipArchive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Resolves a name under the sheets directory of the fixtures tree; TARVIL_FIXTURES_DIR must expand
// to a string literal, since it is joined to the suffix by literal concatenation.
QString fixture(const QString &name)
{
    return QStringLiteral(TARVIL_FIXTURES_DIR "/sheets/") + name;
}
} // namespace

class TestWorkbookErrors : public QObject
{
    Q_OBJECT

private slots:
    void brokenFiles_data();
    void brokenFiles();
    void fileLevelErrors();
    void namesAndKindsOfFiles();
    void everyTruncationFailsCleanly_data();
    void everyTruncationFailsCleanly();
    void partSizeCaps();
    void deflatedPartsUnpackWhole();
    void fuzzRegressions_data();
    void fuzzRegressions();
};

// Each row pairs a fixture with a fragment the error must contain. Rows whose fragment starts with
// the shared prefix also prove that the error is classed as damage; the others check only the
// specific detail, so the wording around it may change.
void TestWorkbookErrors::brokenFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");

    // Shared prefix for failures classed as damage to the file itself; the "truncated ods" row
    // matches on this prefix alone.
    const QString damaged = QStringLiteral("Файл пошкоджений: ");
    QTest::newRow("truncated xlsx") << "corrupt/truncated.xlsx" << damaged + "архів ZIP не читається";
    QTest::newRow("corrupt deflate stream") << "corrupt/corrupt_deflate.xlsx"
                                            << damaged + "частина xl/worksheets/active.xml: дані архіву не розпаковуються";
    QTest::newRow("malformed XML") << "corrupt/malformed_xml.xlsx" << damaged + "частина xl/worksheets/sheet1.xml: некоректний XML";
    QTest::newRow("column past XFD") << "corrupt/column_beyond_xfd.xlsx" << "клітинка XFE1 поза межами аркуша";
    QTest::newRow("row past 1048576") << "corrupt/row_beyond_limit.xlsx" << "у рядку 1048577";
    QTest::newRow("absurd reference") << "corrupt/huge_reference.xlsx" << "поза межами аркуша";
    QTest::newRow("missing sheet part") << "corrupt/missing_sheet_part.xlsx" << damaged + "бракує частини xl/worksheets/sheet1.xml";
    QTest::newRow("shared string index") << "corrupt/shared_string_out_of_range.xlsx" << "відсутній спільний рядок 5";
    QTest::newRow("workbook without sheets") << "corrupt/no_sheets.xlsx" << damaged + "у книзі немає жодного аркуша";
    QTest::newRow("entity expansion refused") << "corrupt/entity_expansion.xlsx" << "(DTD) не приймається";
    // The fragment names the 256 МБ limit, so the bomb must be stopped by the size cap and not by
    // some other failure.
    QTest::newRow("zip bomb stops at the cap") << "corrupt/zip_bomb.xlsx" << "після розпакування перевищує 256 МБ";
    QTest::newRow("truncated ods") << "corrupt/truncated.ods" << damaged;
    QTest::newRow("ods malformed") << "corrupt/ods_malformed.ods" << "некоректний XML";
    QTest::newRow("ods without content.xml") << "corrupt/ods_no_content.ods" << damaged + "бракує частини content.xml";
    QTest::newRow("ods without tables") << "corrupt/ods_no_table.ods" << damaged + "у книзі немає жодного аркуша";
    QTest::newRow("ods value below the last row") << "corrupt/ods_values_beyond_last_row.ods" << "у рядку 1048577";
    QTest::newRow("ods flood of repeated values") << "corrupt/ods_repeated_values_flood.ods" << "забагато заповнених клітинок";
    // The last three rows, a different OpenDocument kind, a ZIP of other content and a text file,
    // all expect one and the same message.
    QTest::newRow("OpenDocument text") << "corrupt/text_document.odt" << "Файл не є книгою Excel або OpenDocument";
    QTest::newRow("zip of something else") << "corrupt/plain.zip" << "Файл не є книгою Excel або OpenDocument";
    QTest::newRow("csv") << "corrupt/not_a_workbook.csv" << "Файл не є книгою Excel або OpenDocument";
}

void TestWorkbookErrors::brokenFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QElapsedTimer timer;
    timer.start();
    const WorkbookReadResult r = readWorkbook(fixture(file));
    QVERIFY2(!r.ok(), qPrintable(file));
    QVERIFY2(r.error.contains(reason), qPrintable(r.error));
    // A failed read must return no cells at all, so a reader that stops midway may not hand back
    // what it parsed so far.
    QCOMPARE(r.values.cellCount(), 0);
    // The 20-second bound turns a hang or a runaway unpack into a failure instead of a stuck test
    // run.
    QVERIFY2(timer.elapsed() < 20000, "a broken file must not take this long");
}

void TestWorkbookErrors::fileLevelErrors()
{
    QCOMPARE(readWorkbook(fixture(QStringLiteral("no/such/file.xlsx"))).error, QStringLiteral("Файл не знайдено"));
    // fixture("xlsx") names the fixtures' xlsx directory, which exists but is not a file; it must
    // get the not-a-workbook message, not the not-found one.
    QCOMPARE(readWorkbook(fixture(QStringLiteral("xlsx"))).error, QStringLiteral("Файл не є книгою Excel або OpenDocument"));
    QTemporaryDir dir;
    QFile empty(dir.filePath(QStringLiteral("empty.xlsx")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // A zero-byte file gets its own message, distinct from the damaged-archive one.
    QCOMPARE(readWorkbook(empty.fileName()).error, QStringLiteral("Файл порожній"));
    // Only the four-byte local header signature: it looks like a ZIP but is too short to be read
    // as one, so it must be reported as damaged rather than as not a workbook.
    QCOMPARE(readWorkbookBytes(QByteArray("PK\x03\x04", 4)).error, QStringLiteral("Файл пошкоджений: архів ZIP не читається"));
}

void TestWorkbookErrors::namesAndKindsOfFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Paths for the POSIX calls are built as raw bytes, because the name used below is not valid
    // UTF-8 and could not pass through a QString unchanged.
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    QFile good(fixture(QStringLiteral("xlsx/handmade_cells.xlsx")));
    QVERIFY(good.open(QIODevice::ReadOnly));
    // The bytes of a known good workbook, written under the raw name later.
    const QByteArray workbook = good.readAll();

    // A named pipe is refused at once instead of waiting for a writer.
    QVERIFY(::mkfifo((folder + "pipe.xlsx").constData(), 0600) == 0);
    QElapsedTimer timer;
    timer.start();
    // Opening a FIFO for reading blocks until a writer appears, so this read returns within 5
    // seconds only if the reader checks the file's kind before opening it.
    const WorkbookReadResult pipe = readWorkbook(dir.filePath(QStringLiteral("pipe.xlsx")));
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY2(pipe.error.startsWith(QStringLiteral("Це не звичайний файл")), qPrintable(pipe.error));
    // /dev/zero never ends, so it has to be refused by kind too, with the same message as the
    // pipe.
    QVERIFY2(readWorkbook(QStringLiteral("/dev/zero")).error.startsWith(QStringLiteral("Це не звичайний файл")), "a device");

    // A link to nothing is a missing file, not a locked one.
    QVERIFY(::symlink((folder + "gone.xlsx").constData(), (folder + "link.xlsx").constData()) == 0);
    // The link itself exists but its target does not; the expected message is the plain not-found
    // text plus the dangling-link detail.
    QCOMPARE(readWorkbook(dir.filePath(QStringLiteral("link.xlsx"))).error,
             QStringLiteral("Файл не знайдено: посилання вказує на файл, якого немає"));

    // A name with bytes that are not UTF-8 (cp1251 "Відомість"), as the command
    // line hands it over and as a file dialog's lossy text gives it.
    const QByteArray rawName = folder + "\xc2\xB3\xe4\xee\xec\xb3\xf1\xf2\xfc.xlsx";
    QFile raw;
    // The file is created with ::open on the byte name; AutoCloseHandle hands the descriptor to
    // QFile, so raw.close() also closes fd.
    const int fd = ::open(rawName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QVERIFY(fd >= 0);
    QVERIFY(raw.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    QCOMPARE(raw.write(workbook), workbook.size());
    raw.close();
    // fileNameFromLocal must turn the bytes into a QString that localFileName maps back to exactly
    // the same bytes, and the read must reach the real file through that string.
    const QString escaped = fileNameFromLocal(rawName);
    QCOMPARE(localFileName(escaped), rawName);
    const WorkbookReadResult fromArgument = readWorkbook(escaped);
    QVERIFY2(fromArgument.ok(), qPrintable(fromArgument.error));
    // Row 1, column 1 of the fixture holds "plain", which proves the file read is the one just
    // written.
    QCOMPARE(fromArgument.values.text(1, 1), QStringLiteral("plain"));
    // Decoding the bytes as UTF-8 replaces the invalid sequences with U+FFFD, losing them; the
    // reader is still expected to open the file from this string.
    const QString lossy = QString::fromUtf8(rawName);
    QVERIFY(lossy.contains(QChar::ReplacementCharacter));
    const WorkbookReadResult fromDialog = readWorkbook(lossy);
    QVERIFY2(fromDialog.ok(), qPrintable(fromDialog.error));
    // Valid UTF-8 stays as it is, both ways.
    const QByteArray utf8 = QStringLiteral("/tmp/Відомість 𝄞.xlsx").toUtf8();
    // The name includes a character outside the Basic Multilingual Plane, stored in a QString as a
    // surrogate pair, so the round trip covers that case too.
    QCOMPARE(fileNameFromLocal(utf8), QStringLiteral("/tmp/Відомість 𝄞.xlsx"));
    QCOMPARE(localFileName(fileNameFromLocal(utf8)), utf8);
}

void TestWorkbookErrors::everyTruncationFailsCleanly_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "xlsx/handmade_cells.xlsx";
    QTest::newRow("ods") << "ods/handmade_cells.ods";
}

void TestWorkbookErrors::everyTruncationFailsCleanly()
{
    // Cut the file at every length: each read ends, and none reads as the whole.
    QFETCH(QString, file);
    QFile f(fixture(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Cell count of the untouched file; it must be positive, so a reader that fails every input
    // cannot pass this test.
    const qsizetype whole = readWorkbookBytes(bytes).values.cellCount();
    QVERIFY(whole > 0);
    // Steps of 7 bytes keep the run short while still hitting every region of the file. n starts
    // at 0, so the empty input is covered, and stays below the full size, so each cut is at least
    // one byte short: a 5000-byte file gives 715 reads, lengths 0, 7, … 4998.
    for (qsizetype n = 0; n < bytes.size(); n += 7) {
        const WorkbookReadResult r = readWorkbookBytes(bytes.left(n));
        // Every cut has to fail; accepting a prefix as a smaller workbook would count as reading
        // the file in part.
        QVERIFY2(!r.ok(), qPrintable(QStringLiteral("cut at %1").arg(n)));
    }
}

namespace {
// A zip with one deflated part of the given bytes.
QByteArray deflatedZip(const QByteArray &part)
{
    zip_error_t error;
    zip_error_init(&error);
    // The archive is built in an empty memory buffer; zip_source_keep adds a reference so the
    // buffer outlives zip_close, which would otherwise free it with the archive.
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    // The last argument is 0, so libzip does not free the data; part must stay alive until
    // zip_close writes the archive.
    zip_source_t *s = zip_source_buffer(archive, part.constData(), zip_uint64_t(part.size()), 0);
    const zip_int64_t index = zip_file_add(archive, "part.xml", s, 0);
    // Deflate at level 9, so repetitive input packs very small.
    zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    QByteArray out;
    // The finished archive is read back from the kept buffer in 4 KiB chunks. If any step fails,
    // out stays empty, which the callers catch by checking its size.
    if (zip_close(archive) == 0 && zip_source_open(buffer) == 0) {
        char chunk[4096];
        zip_int64_t n;
        while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
            out.append(chunk, qsizetype(n));
        zip_source_close(buffer);
    }
    // Drops the reference taken by zip_source_keep, which frees the buffer.
    zip_source_free(buffer);
    return out;
}

// Writes a false unpacked size into the local and the central header.
void declareSize(QByteArray &zipBytes, quint32 size)
{
    // Stores size little-endian, as ZIP headers do: 1000 becomes the bytes E8 03 00 00.
    const auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            zipBytes[at + i] = char((size >> (8 * i)) & 0xFF);
    };
    QVERIFY(zipBytes.startsWith("PK\x03\x04"));
    // Offset 22 of the local file header is the uncompressed size field.
    put(22);
    const qsizetype central = zipBytes.indexOf("PK\x01\x02");
    QVERIFY(central > 0);
    // Offset 24 from the central directory signature is the same field in the central record. Both
    // are changed, so neither header gives the real size away.
    put(central + 24);
}
} // namespace

void TestWorkbookErrors::partSizeCaps()
{
    // A bomb that tells its size is refused before a byte is unpacked; one
    // that lies about it is stopped at the cap all the same.
    const QByteArray part(300000, ' ');
    // 300000 spaces deflate to under 10000 bytes, so the archive is small but unpacks to three
    // times the cap.
    QByteArray honest = deflatedZip(part);
    QVERIFY(honest.size() > 0 && honest.size() < 10000);
    const qint64 cap = 100000;
    qint64 seen = 0;
    // Only adds up how many bytes the stream delivers; returning true lets the stream go on.
    const auto count = [&seen](const char *, qsizetype size) {
        seen += size;
        return true;
    };
    ZipArchive zip;
    QVERIFY(zip.open(honest));
    // The declared 300000 bytes exceed the cap of 100000, so the answer is TooLarge with seen
    // still 0.
    QCOMPARE(zip.stream(QStringLiteral("part.xml"), cap, count), ZipArchive::Status::TooLarge);
    QCOMPARE(seen, 0);
    // With the cap equal to the declared size the part passes, so a size equal to the cap is
    // allowed; seen then counts all 300000 bytes.
    QCOMPARE(zip.stream(QStringLiteral("part.xml"), part.size(), count), ZipArchive::Status::Ok);
    QCOMPARE(seen, part.size());

    QByteArray lying = honest;
    // The headers now claim 1000 bytes, under the cap, so only counting while unpacking can catch
    // the part. seen may reach the cap but must not pass it.
    declareSize(lying, 1000);
    ZipArchive liar;
    QVERIFY(liar.open(lying));
    seen = 0;
    QCOMPARE(liar.stream(QStringLiteral("part.xml"), cap, count), ZipArchive::Status::TooLarge);
    QVERIFY2(seen <= cap, qPrintable(QString::number(seen)));
}

// A part of many chunks, in and out, comes out byte for byte; one whose
// compressed data is cut short or changed is damaged, never read in part.
void TestWorkbookErrors::deflatedPartsUnpackWhole()
{
    QByteArray part;
    // The fixed seed 1213 gives the same data on every run; the random numbers keep deflate from
    // shrinking it to almost nothing.
    QRandomGenerator random(1213);
    while (part.size() < 3 * 1024 * 1024)
        part += "<c r=\"A" + QByteArray::number(random.bounded(100000)) + "\"><v>" + QByteArray::number(random.generate())
            + "</v></c>";
    const QByteArray zipBytes = deflatedZip(part);
    QVERIFY(zipBytes.size() > 4 * 64 * 1024); // more than a few chunks of input too
    QByteArray unpacked;
    const auto collect = [&unpacked](const char *data, qsizetype size) {
        unpacked.append(data, size);
        return true;
    };
    ZipArchive zip;
    QVERIFY(zip.open(zipBytes));
    // The cap is exactly the part's size, and collect appends every chunk in order, so the
    // comparison that follows checks content and order byte for byte.
    QCOMPARE(zip.stream(QStringLiteral("part.xml"), part.size(), collect), ZipArchive::Status::Ok);
    QVERIFY(unpacked == part);

    // The compressed size cut in both headers: the data ends before its stream does.
    QByteArray cut = zipBytes;
    const qsizetype central = cut.indexOf("PK\x01\x02");
    const auto compressedSize = [&cut](qsizetype at) {
        return quint32(quint8(cut[at])) | quint32(quint8(cut[at + 1])) << 8 | quint32(quint8(cut[at + 2])) << 16
            | quint32(quint8(cut[at + 3])) << 24;
    };
    // Offset 18 of the local header and offset 20 of the central record hold the compressed size.
    // Halving it in both makes the declared data end before the deflate stream does.
    const quint32 shorter = compressedSize(18) / 2;
    for (const qsizetype at : {qsizetype(18), central + 20})
        for (int i = 0; i < 4; ++i)
            cut[at + i] = char((shorter >> (8 * i)) & 0xFF);
    // A byte changed in the middle: a bad code, or a checksum that differs.
    QByteArray changed = zipBytes;
    // XOR with 0x5A flips bits in the archive's middle byte, which lies in the compressed data
    // because that data makes up nearly all of the archive.
    changed[zipBytes.size() / 2] = char(changed[zipBytes.size() / 2] ^ 0x5A);
    for (const QByteArray &broken : {cut, changed}) {
        ZipArchive damaged;
        // Both archives still open; the damage must show only when the part is streamed, and both
        // streams must answer Damaged.
        QVERIFY(damaged.open(broken));
        unpacked.clear();
        QCOMPARE(damaged.stream(QStringLiteral("part.xml"), part.size(), collect), ZipArchive::Status::Damaged);
    }
}

void TestWorkbookErrors::fuzzRegressions_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(fixture(QStringLiteral("regressions")));
    // Only files prefixed xlsx_ or ods_ are taken, sorted by name so the rows keep a stable order.
    const QStringList names = dir.entryList({QStringLiteral("xlsx_*"), QStringLiteral("ods_*")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        QTest::newRow("none yet") << QString();
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void TestWorkbookErrors::fuzzRegressions()
{
    QFETCH(QString, path);
    if (path.isEmpty())
        QSKIP("no fuzz regression inputs kept");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray input = f.readAll();
    const auto *data = reinterpret_cast<const uint8_t *>(input.constData());
    // The prefix picks the entry point: ods_ files go through the ODS one, and every other listed
    // name, that is each xlsx_ file, through the XLSX one.
    const bool ods = QFileInfo(path).fileName().startsWith(QLatin1String("ods_"));
    const WorkbookReadResult r = ods ? fuzzzip::runOdsFuzzInput(data, size_t(input.size()))
                                     : fuzzzip::runXlsxFuzzInput(data, size_t(input.size()));
    // Reaching this line is the test; a value or an error are both fine.
    QVERIFY(r.ok() || !r.error.isEmpty());
}

QTEST_GUILESS_MAIN(TestWorkbookErrors)
#include "tst_workbookerrors.moc"
