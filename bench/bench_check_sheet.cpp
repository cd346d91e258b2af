// `tarvil --check-sheet` as the user runs it: whole processes, start to exit,
// with their peak memory, beside openpyxl's read-only reader reading every
// cell of the same file as a whole process too; then the refused inputs
// (a zip bomb, a flood of repeated values, more than five million cells).
//
//   bench_check_sheet [DIR]
//
// DIR holds bench_N.xlsx (openpyxl), bench_N_lo.xlsx, .ods and .xls
// (LibreOffice), as written by tests/fixtures/sheets/make_fixtures.py --bench
// DIR 1000 10000; without it they are generated into a temporary folder
// (needs python3-openpyxl and LibreOffice: TARVIL_BENCH_TOOLS=1 bash setup.sh). Missing files are skipped, and so
// is openpyxl when it is not installed. The machine may be busy with other
// work: each figure is the median of several runs, taken in turns (ours, then
// openpyxl's) so that both see the same load.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// Declared so that posix_spawn can hand the child this process's own environment.
extern char **environ;

namespace {

// What one whole-process run measured; a field left at -1 means the spawn or the wait failed.
struct Run
{
    // Wall time in milliseconds, from just before the spawn to the moment the child is reaped, so
    // process start-up counts too.
    double ms = -1;
    double cpuMs = -1; // user and system time of the process
    // ru_maxrss of the reaped child, which Linux gives in kilobytes; the caller divides by 1024
    // for MiB.
    long peakKb = -1;
    // Stays -1 when the child was ended by a signal, just as when it could not be started.
    int exitCode = -1;
};

// Runs a program to its end with its output thrown away; the wall time from
// start to exit and the peak resident memory from the kernel's account.
Run runWhole(const QString &program, const QStringList &arguments)
{
    // The encoded strings must outlive argv, which only points into them; the program path also
    // serves as argv[0].
    std::vector<QByteArray> storage{program.toLocal8Bit()};
    for (const QString &a : arguments)
        storage.push_back(a.toLocal8Bit());
    // argv is built only once storage is complete, so no later push_back into storage can move an
    // array after its pointer has been taken.
    std::vector<char *> argv;
    for (QByteArray &s : storage)
        argv.push_back(s.data());
    // posix_spawn needs argv ended by a null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout and stderr go to /dev/null: nothing it prints is read, and a full pipe
    // could never stall it.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a path, as both callers give. If the
    // spawn fails, every field of run stays -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        // wait4 blocks until this one child exits and returns that child's own resource usage, not
        // a sum over every child reaped so far.
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.ms = timer.nsecsElapsed() / 1e6;
            run.peakKb = usage.ru_maxrss;
            // User and system time are added: e.g. utime 1 s 200000 µs and stime 0 s 50000 µs give
            // 1000 + 250 = 1250 ms.
            run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    }
    // Destroyed whether or not the spawn succeeded.
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Takes the upper middle for an even count: {4, 1, 3, 2} sorts to {1, 2, 3, 4} and index 2 gives
// 3. An empty list gives -1, which then appears in the printed table.
double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Opens the file with openpyxl's read-only reader and counts every non-empty value of the active
// sheet, so every cell really is produced; the count is never printed.
const char *kOpenpyxlScript = "import sys, openpyxl\n"
                              "wb = openpyxl.load_workbook(sys.argv[1], read_only=True, data_only=True)\n"
                              "n = sum(1 for row in wb.active.iter_rows(values_only=True) for v in row if v is not None)\n"
                              "wb.close()\n";

// True only when importing the module exits with 0; a missing /usr/bin/python3 leaves exitCode at
// -1 and so also gives false.
bool hasOpenpyxl()
{
    return runWhole(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")})
               .exitCode
        == 0;
}

// The tarvil binary is looked for one directory above the directory holding this benchmark; main
// checks that it exists before any run.
QString tarvil()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tarvil"));
}

// For each size and format, times whole tarvil runs and, for .xlsx files when openpyxl is present,
// whole openpyxl runs, then prints one row per file.
void compareWithOpenpyxl(const QString &dir, bool openpyxl)
{
    std::printf("\n%-20s %4s %18s %9s %20s %16s\n", "file", "runs", "tarvil ms (cpu)", "peak MiB",
                "openpyxl ms (cpu)", "ratio (cpu)");
    for (const int rows : {1000, 10000}) {
        for (const char *suffix : {".xlsx", "_lo.xlsx", ".ods", ".xls"}) {
            const QString path = QDir(dir).filePath(QStringLiteral("bench_%1%2").arg(rows).arg(QLatin1String(suffix)));
            if (!QFileInfo::exists(path)) {
                std::printf("%-20s skipped: file missing\n", qPrintable(QFileInfo(path).fileName()));
                continue;
            }
            // openpyxl reads only .xlsx, so the .ods and .xls rows show "-" in its columns.
            const bool withPython = openpyxl && QByteArray(suffix).endsWith(".xlsx");
            // Both counts are odd, so the median is always one of the measured runs.
            const int runs = rows >= 10000 ? 5 : 9;
            std::vector<double> ours, oursCpu, theirs, theirsCpu;
            long peak = 0;
            bool failed = false;
            // Each tarvil run is followed at once by an openpyxl run, so a change in machine load
            // falls on both sides alike.
            for (int i = 0; i < runs; ++i) {
                const Run r = runWhole(tarvil(), {QStringLiteral("--check-sheet"), path, QStringLiteral("--json")});
                // Once any run exits with a non-zero code, the row is marked, but that run's times
                // still go into the medians.
                failed = failed || r.exitCode != 0;
                ours.push_back(r.ms);
                oursCpu.push_back(r.cpuMs);
                // Peak memory is the largest of all runs, not a median.
                peak = std::max(peak, r.peakKb);
                if (withPython) {
                    const Run py = runWhole(QStringLiteral("/usr/bin/python3"),
                                            {QStringLiteral("-c"), QString::fromLatin1(kOpenpyxlScript), path});
                    theirs.push_back(py.ms);
                    theirsCpu.push_back(py.cpuMs);
                }
            }
            char ourText[48];
            std::snprintf(ourText, sizeof ourText, "%.1f (%.1f)", median(ours), median(oursCpu));
            char py[48] = "-";
            char ratio[48] = "-";
            if (withPython) {
                std::snprintf(py, sizeof py, "%.1f (%.1f)", median(theirs), median(theirsCpu));
                // Above 1 means tarvil was faster: openpyxl at 900 ms against tarvil at 300 ms
                // prints 3.0x.
                std::snprintf(ratio, sizeof ratio, "%.1fx (%.1fx)", median(theirs) / median(ours),
                              median(theirsCpu) / median(oursCpu));
            }
            std::printf("%-20s %4d %18s %9.1f %20s %16s%s\n", qPrintable(QFileInfo(path).fileName()), runs, ourText,
                        peak / 1024.0, py, ratio, failed ? "  (import reported an error)" : "");
            // Flushed so each row shows as soon as it is measured, even when stdout is a pipe.
            std::fflush(stdout);
        }
    }
}

// More than five million cells: 100,001 rows of 50 numbers, written as a
// stream so the generator needs no memory for it.
QString writeFiveMillionCells(const QString &dir)
{
    // 100,001 rows of 50 cells make 5,000,050 cells, just over five million. Only the minimal
    // package parts are written, and each row is written as it is built. The cell values run 1 to
    // 12 across the columns (c % 12 + 1).
    const QString path = QDir(dir).filePath(QStringLiteral("five_million_cells.xlsx"));
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "M='http://schemas.openxmlformats.org/spreadsheetml/2006/main'\n"
        "R='http://schemas.openxmlformats.org/officeDocument/2006/relationships'\n"
        "P='http://schemas.openxmlformats.org/package/2006/relationships'\n"
        "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    z.writestr('[Content_Types].xml', '<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>')\n"
        "    z.writestr('_rels/.rels', '<Relationships xmlns=\"%s\"><Relationship Id=\"rId1\" Type=\"%s/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>' % (P, R))\n"
        "    z.writestr('xl/workbook.xml', '<workbook xmlns=\"%s\" xmlns:r=\"%s\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>' % (M, R))\n"
        "    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns=\"%s\"><Relationship Id=\"rId1\" Type=\"%s/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>' % (P, R))\n"
        "    with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=True) as f:\n"
        "        f.write(('<worksheet xmlns=\"%s\"><sheetData>' % M).encode())\n"
        "        for r in range(1, 100002):\n"
        "            f.write(('<row r=\"%d\">' % r + ''.join('<c><v>%d</v></c>' % (c % 12 + 1) for c in range(50)) + '</row>').encode())\n"
        "        f.write(b'</sheetData></worksheet>')\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    // Waits up to ten minutes. An empty string is returned when no file was written, and refusals
    // skips it.
    p.waitForFinished(600000);
    return QFileInfo::exists(path) ? path : QString();
}

// Runs tarvil three times on each input meant to be refused and prints the times, the largest peak
// and the exit code.
void refusals(const QString &dir)
{
    std::printf("\n%-36s %6s %18s %10s %6s\n", "refused input", "runs", "tarvil ms (cpu)", "peak MiB", "exit");
    // TARVIL_SOURCE_DIR is a build-time macro pasted into the literal, so the fixtures come from
    // the source tree.
    const QString fixtures = QStringLiteral(TARVIL_SOURCE_DIR "/tests/fixtures/sheets/corrupt/");
    const QStringList inputs{fixtures + QStringLiteral("zip_bomb.xlsx"),
                             fixtures + QStringLiteral("ods_repeated_values_flood.ods"), writeFiveMillionCells(dir)};
    for (const QString &path : inputs) {
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        std::vector<double> ms, cpu;
        long peak = 0;
        int exitCode = 0;
        for (int i = 0; i < 3; ++i) {
            const Run r = runWhole(tarvil(), {QStringLiteral("--check-sheet"), path, QStringLiteral("--json")});
            ms.push_back(r.ms);
            cpu.push_back(r.cpuMs);
            peak = std::max(peak, r.peakKb);
            // Only the last run's exit code is printed.
            exitCode = r.exitCode;
        }
        char time[48];
        std::snprintf(time, sizeof time, "%.1f (%.1f)", median(ms), median(cpu));
        std::printf("%-36s %6d %18s %10.1f %6d\n", qPrintable(QFileInfo(path).fileName()), 3, time, peak / 1024.0,
                    exitCode);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The temporary folder lives until main returns, so generated workbooks stay through all the
    // measurements and are removed afterwards.
    QTemporaryDir temp;
    // value(1) gives an empty string when no folder is given, which selects generation.
    QString dir = app.arguments().value(1);
    if (dir.isEmpty()) {
        dir = temp.path();
        std::printf("Generating the workbooks into %s (openpyxl and LibreOffice; takes a few minutes)...\n",
                    qPrintable(dir));
        std::fflush(stdout);
        QProcess gen;
        // The generator's errors are shown on the terminal; its standard output is not read.
        gen.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        gen.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(TARVIL_SOURCE_DIR "/tests/fixtures/sheets/make_fixtures.py"), QStringLiteral("--bench"),
                   dir, QStringLiteral("1000"), QStringLiteral("10000")});
        // No time limit; if generation fails, the missing files are later reported as skipped.
        gen.waitForFinished(-1);
    }
    if (!QFileInfo::exists(tarvil())) {
        std::printf("%s is missing: build the tarvil target first\n", qPrintable(tarvil()));
        return 1;
    }
    // Checked once, so the probe's cost never falls inside a measured run.
    const bool openpyxl = hasOpenpyxl();
    if (!openpyxl)
        std::printf("python3-openpyxl is not installed: its column stays empty\n");
    compareWithOpenpyxl(dir, openpyxl);
    refusals(dir);
    std::printf("\nWhole processes, start to exit: 'tarvil ms' is the median wall time of `tarvil --check-sheet\n"
                "FILE --json` (in brackets its median CPU time, user and system: steadier on a busy machine),\n"
                "'peak MiB' the largest peak resident memory of those runs (the kernel's account), 'openpyxl ms'\n"
                "the same for a python3 process that opens the file with openpyxl's read-only reader and reads\n"
                "every cell; the runs alternate, so both see the same load.\n");
    return 0;
}
