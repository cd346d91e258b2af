/*
 * Writes graduates' printed sides into a PDF. plan turns the options into an ordered list of
 * graduate-and-side pages, and refuses a bad page size, an empty list or a graduate out of range.
 * exportTo chooses how the file is written (through a save file, a local-name save file, or a
 * device in place) and hands a QIODevice to the device overload. That overload runs writePages and
 * turns any thrown exception into an error text. writePages sets the session's selected graduate
 * and side for each page while it composes.
 */
#include "core/page/PdfExport.h"

#include "core/session/Failure.h"
#include "core/session/WindowTexts.h"

#include "core/graduates/sheet/LocalFileName.h"
#include "core/graduates/sheet/LocalSaveFile.h"
#include "core/page/PrintedSide.h"
#include "core/page/SupplementPage.h"
#include "core/session/Session.h"
#include "core/session/SessionViewGuard.h"
#include "core/compose/DrawState.h"
#include "core/compose/PainterCanvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <sys/stat.h>

namespace {

// The message for a file that could not be opened, with the path shown in the platform's
// separators.
PdfExportResult failedToCreate(const QString &fileName, const QString &reason)
{
    PdfExportResult failure;
    failure.error = QStringLiteral("Не вдалося створити файл \"%1\":\n%2").arg(QDir::toNativeSeparators(fileName), reason);
    return failure;
}

PdfExportResult failedToWrite(const QString &fileName, const QString &reason)
{
    PdfExportResult failure;
    failure.error = QStringLiteral("Не вдалося записати файл \"%1\":\n%2").arg(QDir::toNativeSeparators(fileName), reason);
    return failure;
}

const QString &creatorName()
{
    return programCaption();
}

} // namespace

PdfExport::PdfExport(Session &session)
    : m_session(session)
{
}

QList<PdfExport::Page> PdfExport::plan(const PdfExportOptions &options, QString *error) const
{
    const Layout &layout = m_session.layout;
    // A zero or negative page size is refused before exportTo opens any file.
    if (layout.PageWidth <= 0 || layout.PageHeight <= 0) {
        *error = QStringLiteral("Неприпустимий розмір сторінки в макеті: %1 × %2 мм.")
                     .arg(layout.PageWidth)
                     .arg(layout.PageHeight);
        return {};
    }
    const GraduateData &graduates = m_session.graduates;
    // The two lists can differ in length; only indexes present in both count as graduates.
    const int count = int(std::min(graduates.ListItems.size(), graduates.Pupils.size()));
    if (count == 0) {
        *error = QStringLiteral("У списку немає жодного випускника.");
        return {};
    }
    int first = 0;
    int last = count - 1;
    if (options.graduate != PdfExportOptions::AllGraduates) {
        if (options.graduate < 0 || options.graduate >= count) {
            *error = QStringLiteral("Випускника № %1 немає у списку: у ньому %2 випускник(ів).")
                         .arg(options.graduate + 1)
                         .arg(count);
            return {};
        }
        first = last = options.graduate;
    }
    QList<Page> pages;
    // Front comes before back for each graduate: three graduates with both sides give six pages,
    // 0F, 0B, 1F, 1B, 2F, 2B.
    for (int i = first; i <= last; ++i) {
        if (options.sides != PdfSides::Back)
            pages.append({i, false});
        if (options.sides != PdfSides::Front)
            pages.append({i, true});
    }
    return pages;
}

PdfExportResult PdfExport::exportTo(const QString &fileName, const PdfExportOptions &options)
{
    PdfExportResult result;
    QString error;
    const QList<Page> pages = plan(options, &error);
    // Planned before the target is touched, so a refused export creates or truncates nothing.
    if (pages.isEmpty()) {
        result.error = error;
        return result;
    }
    // The name may hold bytes that are not UTF-8 (given on the command line):
    // it is looked at and written through its own bytes then.
    struct stat target;
    // An existing target that is neither a regular file nor a directory, such as a device or a
    // pipe, is written in place.
    if (::stat(localFileName(fileName).constData(), &target) == 0 && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode))
        return exportToDevice(fileName, options);
    // Names that Qt cannot open by itself go through the save file that works on the name's local
    // bytes.
    if (!qtReachesName(fileName))
        return exportToLocalName(fileName, options);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failedToCreate(fileName, file.errorString());
    // On success the device overload also reports the number of pages written.
    result = exportTo(file, options);
    if (!result.ok)
        return result;   // the unfinished file is dropped, an older one stays
    if (!file.commit())
        return failedToWrite(fileName, file.errorString());
    return result;
}

PdfExportResult PdfExport::exportToLocalName(const QString &fileName, const PdfExportOptions &options)
{
    LocalSaveFile file(fileName);
    if (!file.open())
        return failedToCreate(fileName, file.errorString());
    PdfExportResult result = exportTo(file.device(), options);
    if (!result.ok)
        return result;
    if (!file.commit())
        return failedToWrite(fileName, file.errorString());
    return result;
}

PdfExportResult PdfExport::exportToDevice(const QString &fileName, const PdfExportOptions &options)
{
    // A device or a pipe is written in place: saving through a temporary file
    // would replace it with a regular file (and the system's /dev/full with it).
    // Every write and the close are checked, since nothing is committed.
    QFile file;
    QString reason;
    if (!openLocalFile(file, fileName, true, &reason))
        return failedToCreate(fileName, reason);
    PdfExportResult result = exportTo(file, options);
    if (!result.ok)
        return result;
    // Write errors during painting surface only here, through the device's error state, then
    // through the flush and the close.
    if (file.error() != QFileDevice::NoError || !file.flush())
        return failedToWrite(fileName, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        return failedToWrite(fileName, file.errorString());
    return result;
}

PdfExportResult PdfExport::exportTo(QIODevice &device, const PdfExportOptions &options)
{
    PdfExportResult result;
    QString error;
    // Planned again because this overload also accepts a device handed in directly.
    const QList<Page> pages = plan(options, &error);
    if (pages.isEmpty()) {
        result.error = error;
        return result;
    }
    try {
        // Every failure inside, painter.begin included, arrives as an exception; the save-file
        // callers then drop the partial output by not committing it.
        writePages(device, pages, options.withBlankImitation);
    } catch (const std::exception &) {
        result.error = failureText(std::current_exception(), QStringLiteral("Під час створення PDF сталася помилка."));
        return result;
    }
    result.ok = true;
    result.pages = int(pages.size());
    return result;
}

void PdfExport::writePages(QIODevice &device, const QList<Page> &pages, bool withBlankImitation)
{
    // Held across the whole loop, which rewrites the session's selected graduate and side.
    const SessionViewGuard restoreView(m_session);
    const Layout &layout = m_session.layout;

    QPdfWriter writer(&device);
    writer.setResolution(m_dpi);
    // The PDF page takes the layout's size in millimetres, the same values plan checked.
    writer.setPageLayout(supplementPageLayout(layout.PageWidth, layout.PageHeight));
    writer.setCreator(creatorName());
    writer.setTitle(documentTitle());

    QPainter painter;
    // A failure to begin throws, so exportTo reports it like any other composition failure.
    if (!painter.begin(&writer))
        throw std::runtime_error("Не вдалося розпочати PDF-документ.");

    // The run's state in printer mode at the writer's resolution; a PDF
    // needs no correction of a printer's error.
    DrawState printing = m_session.drawState;
    // Only the copy switches to printer mode; the session's own drawing state stays as it was.
    printing.DrawMode = DrawState::Printer;
    const QPageLayout page = writer.pageLayout();
    // The last argument is the offset of the printable area from the page's corner, in pixels at
    // m_dpi.
    usePrinterMetrics(printing, writer.logicalDpiX(), writer.logicalDpiY(),
                      page.paintRectPixels(m_dpi).topLeft() - page.fullRectPixels(m_dpi).topLeft());
    printing.PrintCorrectionX = printing.PrintCorrectionY = 0.0f;

    PainterCanvas canvas(printing, painter);
    // Each page starts from what the previous one found, as printing one
    // graduate after another does.
    CompositionFindings found = m_session.findings;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // A new page is started only between pages, so the writer's first page is used and no
        // blank page trails at the end.
        if (i > 0)
            writer.newPage();
        m_session.graduates.Selected = pages[i].graduate;
        m_session.options.BackSide = pages[i].backSide;
        // The session's findings are only read; the local copy is carried from page to page.
        found = drawPrintedSide(m_session, canvas, withBlankImitation, found);
    }
    painter.end();
}

QString PdfExport::documentTitle() const
{
    const QString sheet = QFileInfo(m_session.graduates.ImportedFileName).completeBaseName();
    // For example, an imported "class11.xlsx" gives the caption followed by " — class11"; without
    // an imported file the title is the caption alone.
    return sheet.isEmpty() ? creatorName() : creatorName() + QStringLiteral(" — ") + sheet;
}
