// PDF export of a class of 30 graduates, both sides (60 pages): time and
// file size, without and with the grey blank imitation.
#include "core/session/Session.h"
#include "core/compose/DrawState.h"
#include "core/graduates/ImportObserver.h"
#include "core/graduates/SheetImport.h"
#include "core/page/PdfExport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Two sides for each graduate make the 60 pages.
constexpr int kGraduates = 30;
// Odd, so times[kRuns / 2] after sorting is the true middle run.
constexpr int kRuns = 7;

// The three graduates of the printing tests' sheet, repeated to a class of 30.
bool makeClass(Session &session)
{
    // The layout is built before the sheet is imported and the class is assembled from it.
    session.layout.BuildLayout();
    session.shared.SchoolNames.Grade9.setLine1(QStringLiteral("Київську загальноосвітню школу"));
    session.shared.SchoolNames.Grade9.setLine2(QStringLiteral("I-III ступенів № 5"));
    session.shared.GradYear = QStringLiteral("23");
    session.shared.Director = QStringLiteral("Іваненко І. І.");
    // A plain observer: whatever the import reports is not printed.
    ImportObserver quiet;
    const ImportOutcome outcome =
        ImportAssessmentSheet(session, QStringLiteral(TARVIL_SOURCE_DIR "/tests/fixtures/print/data/class9.xlsx"), quiet);
    GraduateData &g = session.graduates;
    // Fewer than three rows counts as failure, and main then exits with 1.
    if (outcome.hasError() || g.Pupils.size() < 3)
        return false;
    // The three rows are copied out before the lists are cleared.
    const QList<TPupil> three = g.Pupils.mid(0, 3);
    g.Pupils.clear();
    g.ListItems.clear();
    for (int i = 0; i < kGraduates; ++i) {
        TPupil p = three[i % 3];
        // section(u' ', 1) keeps everything after the first space, so the 7th graduate (i = 6,
        // copied from the first row) becomes "Прізвище7" followed by that row's remaining name
        // parts.
        p.FIO = QStringLiteral("Прізвище%1 %2").arg(i + 1).arg(p.FIO.section(u' ', 1));
        // Registration numbers run 100 to 129.
        p.RegNum = QString::number(100 + i);
        g.Pupils.append(p);
        g.ListItems.append(p.FIO);
    }
    g.Selected = 0;
    return true;
}

// Exports to the same file kRuns times, overwriting it each time, so the size printed is that of
// the last export. The first failure prints its error and ends the measurement without a timing
// line.
void measure(Session &session, const QString &file, bool withBlank)
{
    PdfExportOptions options;
    options.withBlankImitation = withBlank;
    QList<double> times;
    PdfExportResult result;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        result = PdfExport(session).exportTo(file, options);
        times.append(timer.nsecsElapsed() / 1e6);
        if (!result.ok) {
            std::printf("export failed: %s\n", qPrintable(result.error));
            return;
        }
    }
    // The first run is kept before sorting, which would lose the order; it is printed beside the
    // median and the best.
    const double first = times.first();
    std::sort(times.begin(), times.end());
    std::printf("%-22s %3d pages  first %7.1f ms  median %7.1f ms  best %7.1f ms  file %7.1f KiB\n",
                withBlank ? "with blank imitation" : "data only", result.pages, first, times[kRuns / 2],
                times.first(), QFileInfo(file).size() / 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform is used unless one is already set, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Fixing the default locale makes locale-dependent text the same on any machine.
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    Session session;
    if (!makeClass(session)) {
        std::printf("the class could not be built from the test sheet\n");
        return 1;
    }
    QTemporaryDir dir;
    std::printf("PDF export, %d graduates x 2 sides, 1200 dpi, %d runs\n", kGraduates, kRuns);
    measure(session, dir.filePath(QStringLiteral("class.pdf")), false);
    measure(session, dir.filePath(QStringLiteral("proof.pdf")), true);
    return 0;
}
