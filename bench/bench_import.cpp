// Reading assessment sheets of 30, 1,000 and 10,000 rows × 60 columns in each
// format: time and peak memory of the read, the time of turning every cell
// into text as the import does, and openpyxl's read-only time on the same
// .xlsx files. Also the speed of the readers' streaming XML parser beside
// QXmlStreamReader on the same sheet part.
//
//   bench_import [DIR]
//
// DIR holds bench_N.xlsx (openpyxl), bench_N_lo.xlsx, .ods and .xls
// (LibreOffice); without it the files are generated into a temporary folder by
// tests/fixtures/sheets/make_fixtures.py --bench (needs python3-openpyxl and
// LibreOffice). Formats whose file is missing are skipped.
//
// Every read runs in a child process of its own, so each peak is its own.
#include "core/graduates/sheet/PackagePart.h"
#include "core/graduates/sheet/WorkbookReader.h"
#include "core/graduates/sheet/XmlSax.h"
#include "core/graduates/sheet/ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// The sizes both handed to the generator and measured, one table row per size and format.
const int kRowCounts[] = {30, 1000, 10000};

// CPU time of this thread only, so other processes on a busy machine do not add to it.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Returns the number from a "Field: value kB" line of /proc/self/status: "VmHWM:   20480 kB" gives
// 20480. Gives -1 when the file cannot be read or the field is absent.
long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Child: read the file `repeats` times; print best read ms, best read+text ms,
// cells, peak KiB before and after, best read CPU ms.
int measure(const QString &path, int repeats)
{
    // The high-water mark before any read, so that peak minus baseline is what reading added on
    // top of start-up.
    const long baseline = statusKb("VmHWM");
    const QLocale locale(QLocale::Ukrainian, QLocale::Ukraine);
    // Any real time is smaller, so the first repeat always sets the best.
    double bestRead = 1e18;
    double bestAll = 1e18;
    double bestCpu = 1e18;
    qsizetype cells = 0;
    QString error;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        const double cpuStart = threadCpuMs();
        t.start();
        const WorkbookReadResult r = readWorkbook(path);
        const double readMs = t.nsecsElapsed() / 1e6;
        // The CPU figure covers the read alone, not the turning into text below.
        bestCpu = std::min(bestCpu, threadCpuMs() - cpuStart);
        // Row by row, every cell of the block, as the import reads it (not for
        // a lone far cell: its block is an area of 17 billion empty cells).
        qsizetype chars = 0;
        // The limit is 50 million cells: a 10,000 × 60 block is 600,000, while a cell at
        // XFD1048576 spans 16,384 × 1,048,576 ≈ 17 billion, so that block is not walked.
        const bool walkBlock = qint64(r.values.lastRow()) * r.values.lastColumn() <= 50'000'000;
        for (int row = 1; walkBlock && row <= r.values.lastRow(); ++row)
            for (int col = 1; col <= r.values.lastColumn(); ++col)
                chars += r.values.text(row, col, locale).size();
        const double allMs = t.nsecsElapsed() / 1e6;
        bestRead = std::min(bestRead, readMs);
        bestAll = std::min(bestAll, allMs);
        // The cell count and error kept are those of the last repeat.
        cells = r.values.cellCount();
        error = r.error;
        if (chars < 0)
            return 1;
    }
    // One line of seven space-separated fields in the order that measureInChild parses; the word
    // in the sixth field is "ok" or "error".
    std::printf("%.2f %.2f %lld %ld %ld %s %.2f\n", bestRead, bestAll, static_cast<long long>(cells), baseline,
                statusKb("VmHWM"), qPrintable(error.isEmpty() ? QStringLiteral("ok") : QStringLiteral("error")), bestCpu);
    return 0;
}

struct Measured
{
    bool ok = false;
    double readMs = 0, allMs = 0, cpuMs = 0;
    long long cells = 0;
    long baseKb = 0, peakKb = 0;
};

// Runs this same executable with --measure, so each file is read in a fresh process and its VmHWM
// belongs to that read alone.
Measured measureInChild(const QString &self, const QString &path, int repeats)
{
    QProcess p;
    p.start(self, {QStringLiteral("--measure"), path, QString::number(repeats)});
    Measured m;
    // A child still running after ten minutes leaves ok false.
    if (!p.waitForFinished(600000))
        return m;
    const QStringList f = QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Too few fields, or "error" in the sixth one, leaves ok false, and main prints "read failed"
    // for that file.
    if (f.size() < 7 || !f.at(5).startsWith(QLatin1String("ok")))
        return m;
    m.ok = true;
    m.readMs = f.at(0).toDouble();
    m.allMs = f.at(1).toDouble();
    m.cells = f.at(2).toLongLong();
    m.baseKb = f.at(3).toLong();
    m.peakKb = f.at(4).toLong();
    m.cpuMs = f.at(6).toDouble();
    return m;
}

struct PythonTimes
{
    double wallMs = -1;
    double cpuMs = -1;
};

// Best wall and CPU time of the given number of openpyxl reads; both stay -1 when python fails,
// times out or prints anything other than two numbers.
PythonTimes openpyxlMs(const QString &path, int repeats)
{
    const QString script = QStringLiteral(
        "import sys, time, openpyxl\n"
        "best = 1e18\n"
        "bestCpu = 1e18\n"
        "for _ in range(int(sys.argv[2])):\n"
        "    t = time.perf_counter()\n"
        "    c = time.process_time()\n"
        "    wb = openpyxl.load_workbook(sys.argv[1], read_only=True, data_only=True)\n"
        "    ws = wb.active\n"
        "    n = sum(1 for row in ws.iter_rows(values_only=True) for v in row if v is not None)\n"
        "    wb.close()\n"
        "    best = min(best, time.perf_counter() - t)\n"
        "    bestCpu = min(bestCpu, time.process_time() - c)\n"
        "print(best * 1000, bestCpu * 1000)\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path, QString::number(repeats)});
    PythonTimes times;
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return times;
    // The script prints the wall time and then the CPU time, in milliseconds, separated by a
    // space.
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    if (f.size() == 2) {
        times.wallMs = f.at(0).toDouble();
        times.cpuMs = f.at(1).toDouble();
    }
    return times;
}

// Tokenizing one sheet part with each parser, events only, no cell handling.
class CountingHandler : public XmlHandler
{
public:
    // Counts start elements only, which is what the QXmlStreamReader loop counts, so the two
    // totals can be compared.
    long events = 0;
    void startElement(const XmlName &, const XmlAttributes &) override { ++events; }
    void endElement(const XmlName &) override {}
    void characters(const char *, int) override {}
};

// Extracts the first worksheet part from the zip and times raw tokenizing of it with both parsers,
// best of three rounds each. It returns silently when the file or the part cannot be read; the
// part's size is bounded by kMaxWorkbookPartBytes.
void compareXmlParsers(const QString &xlsxPath)
{
    QFile f(xlsxPath);
    if (!f.open(QIODevice::ReadOnly))
        return;
    ZipArchive zip;
    QByteArray xml;
    if (!zip.open(f.readAll()) || zip.read(QStringLiteral("xl/worksheets/sheet1.xml"), kMaxWorkbookPartBytes, &xml)
                                      != ZipArchive::Status::Ok)
        return;
    double bestQt = 1e18, bestOurs = 1e18;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        QXmlStreamReader reader(xml);
        long qtEvents = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement) {
                ++qtEvents;
                (void)reader.attributes();
            }
        }
        bestQt = std::min(bestQt, t.nsecsElapsed() / 1e6);
        t.restart();
        CountingHandler h;
        XmlParser parser(h);
        parser.parse(xml);
        bestOurs = std::min(bestOurs, t.nsecsElapsed() / 1e6);
        // Checked every round; a mismatch is printed but the timings are still reported.
        if (qtEvents != h.events)
            std::printf("  (parsers disagree: %ld vs %ld elements)\n", qtEvents, h.events);
    }
    // The factor divides Qt's time by ours, so a value above 1 means the readers' parser was
    // faster.
    std::printf("\nXML events of %s's sheet part (%.1f MB): QXmlStreamReader %.1f ms, the readers'\n"
                "streaming parser %.1f ms (%.1fx)\n",
                qPrintable(QFileInfo(xlsxPath).fileName()), xml.size() / 1e6, bestQt, bestOurs, bestQt / bestOurs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Child mode is handled before anything else, so a measuring child never creates a temporary
    // folder or starts generation.
    if (args.size() >= 4 && args.at(1) == QLatin1String("--measure"))
        return measure(args.at(2), args.at(3).toInt());

    QTemporaryDir temp;
    // An empty argument also selects generation.
    QString dir = args.size() >= 2 ? args.at(1) : QString();
    if (dir.isEmpty()) {
        dir = temp.path();
        std::printf("Generating the workbooks into %s (openpyxl and LibreOffice; takes a few minutes)...\n",
                    qPrintable(dir));
        std::fflush(stdout);
        QProcess gen;
        gen.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList genArgs = {QStringLiteral(TARVIL_SOURCE_DIR "/tests/fixtures/sheets/make_fixtures.py"),
                               QStringLiteral("--bench"), dir};
        for (int rows : kRowCounts)
            genArgs << QString::number(rows);
        gen.start(QStringLiteral("/usr/bin/python3"), genArgs);
        gen.waitForFinished(-1);
    }

    const QString self = QCoreApplication::applicationFilePath();
    std::printf("\n%-20s %7s %8s %8s %8s %15s %19s %14s\n", "file", "cells", "read ms", "cpu ms", "+text ms",
                "peak MiB", "openpyxl ms (cpu)", "speed-up (cpu)");
    for (int rows : kRowCounts) {
        const struct { const char *suffix; bool openpyxl; } kinds[] = {
            {".xlsx", true}, {"_lo.xlsx", true}, {".ods", false}, {".xls", false}};
        for (const auto &kind : kinds) {
            const QString path = QDir(dir).filePath(QStringLiteral("bench_%1%2").arg(rows).arg(QLatin1String(kind.suffix)));
            const QString name = QFileInfo(path).fileName();
            if (!QFileInfo::exists(path)) {
                std::printf("%-20s skipped: file missing\n", qPrintable(name));
                continue;
            }
            // Larger files get fewer repeats; the best of them is reported.
            const int repeats = rows >= 10000 ? 3 : 10;
            const Measured m = measureInChild(self, path, repeats);
            if (!m.ok) {
                std::printf("%-20s read failed\n", qPrintable(name));
                continue;
            }
            // openpyxl is run only for the .xlsx kinds, with one read for 10,000 rows and three
            // otherwise.
            const PythonTimes py = kind.openpyxl ? openpyxlMs(path, rows >= 10000 ? 1 : 3) : PythonTimes();
            char pyText[48] = "-";
            char ratio[48] = "-";
            // The python columns and the ratios are filled only when python returned a positive
            // time; otherwise they show "-".
            if (py.wallMs > 0) {
                std::snprintf(pyText, sizeof pyText, "%.1f (%.1f)", py.wallMs, py.cpuMs);
                std::snprintf(ratio, sizeof ratio, "%.1fx (%.1fx)", py.wallMs / m.readMs, py.cpuMs / m.cpuMs);
            }
            std::printf("%-20s %7lld %8.2f %8.2f %8.2f %6.1f (+%5.1f) %19s %14s\n", qPrintable(name), m.cells, m.readMs,
                        m.cpuMs, m.allMs, m.peakKb / 1024.0, (m.peakKb - m.baseKb) / 1024.0, pyText, ratio);
            std::fflush(stdout);
        }
    }

    // Memory grows with the cells, not with the area they span.
    const QString corner = QStringLiteral(TARVIL_SOURCE_DIR "/tests/fixtures/sheets/xlsx/far_corner.xlsx");
    // A single far cell: its small peak above start shows that memory follows the stored cells,
    // not the spanned area.
    const Measured c = measureInChild(self, corner, 10);
    if (c.ok)
        std::printf("%-20s %7lld %8.2f %8.2f %8s %6.1f (+%5.1f)   one cell at XFD1048576\n", "far_corner.xlsx", c.cells,
                    c.readMs, c.cpuMs, "-", c.peakKb / 1024.0, (c.peakKb - c.baseKb) / 1024.0);

    // Uses the 10,000-row LibreOffice file; nothing is printed when it is missing.
    compareXmlParsers(QDir(dir).filePath(QStringLiteral("bench_10000_lo.xlsx")));
    std::printf("\n'read ms' is the best wall time of several reads, 'cpu ms' the best thread CPU time of a\n"
                "read (steadier on a busy machine); '+text ms' adds turning every cell of the block into text\n"
                "row by row; 'peak' is the reading process's VmHWM (in brackets: above its start). The speed-up\n"
                "divides openpyxl's read-only time by ours, wall by wall and (in brackets) CPU by CPU.\n");
    return 0;
}
