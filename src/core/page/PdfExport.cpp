#include "core/page/PdfExport.h"

#include "core/session/Failure.h"
#include "core/session/WindowTexts.h"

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

namespace {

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
    if (layout.PageWidth <= 0 || layout.PageHeight <= 0) {
        *error = QStringLiteral("Неприпустимий розмір сторінки в макеті: %1 × %2 мм.")
                     .arg(layout.PageWidth)
                     .arg(layout.PageHeight);
        return {};
    }
    const GraduateData &graduates = m_session.graduates;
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
    if (pages.isEmpty()) {
        result.error = error;
        return result;
    }
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile() && !target.isDir())
        return exportToDevice(fileName, options);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = QStringLiteral("Не вдалося створити файл \"%1\":\n%2")
                           .arg(QDir::toNativeSeparators(fileName), file.errorString());
        return result;
    }
    result = exportTo(file, options);
    if (!result.ok)
        return result;   // the unfinished file is dropped, an older one stays
    if (!file.commit()) {
        result.ok = false;
        result.error = QStringLiteral("Не вдалося записати файл \"%1\":\n%2")
                           .arg(QDir::toNativeSeparators(fileName), file.errorString());
    }
    return result;
}

PdfExportResult PdfExport::exportToDevice(const QString &fileName, const PdfExportOptions &options)
{
    // A device or a pipe is written in place: saving through a temporary file
    // would replace it with a regular file (and the system's /dev/full with it).
    // Every write and the close are checked, since nothing is committed.
    QFile file(fileName);
    const auto failed = [&](const QString &what) {
        PdfExportResult failure;
        failure.error = what.arg(QDir::toNativeSeparators(fileName), file.errorString());
        return failure;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("Не вдалося створити файл \"%1\":\n%2"));
    PdfExportResult result = exportTo(file, options);
    if (!result.ok)
        return result;
    if (file.error() != QFileDevice::NoError || !file.flush())
        return failed(QStringLiteral("Не вдалося записати файл \"%1\":\n%2"));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return failed(QStringLiteral("Не вдалося записати файл \"%1\":\n%2"));
    return result;
}

PdfExportResult PdfExport::exportTo(QIODevice &device, const PdfExportOptions &options)
{
    PdfExportResult result;
    QString error;
    const QList<Page> pages = plan(options, &error);
    if (pages.isEmpty()) {
        result.error = error;
        return result;
    }
    try {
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
    const SessionViewGuard restoreView(m_session);
    const Layout &layout = m_session.layout;

    QPdfWriter writer(&device);
    writer.setResolution(m_dpi);
    writer.setPageLayout(supplementPageLayout(layout.PageWidth, layout.PageHeight));
    writer.setCreator(creatorName());
    writer.setTitle(documentTitle());

    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("Не вдалося розпочати PDF-документ.");

    // The run's state in printer mode at the writer's resolution; a PDF
    // needs no correction of a printer's error.
    DrawState printing = m_session.drawState;
    printing.DrawMode = DrawState::Printer;
    const QPageLayout page = writer.pageLayout();
    usePrinterMetrics(printing, writer.logicalDpiX(), writer.logicalDpiY(),
                      page.paintRectPixels(m_dpi).topLeft() - page.fullRectPixels(m_dpi).topLeft());
    printing.PrintCorrectionX = printing.PrintCorrectionY = 0.0f;

    PainterCanvas canvas(printing, painter);
    // Each page starts from what the previous one found, as printing one
    // graduate after another does.
    CompositionFindings found = m_session.findings;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        m_session.graduates.Selected = pages[i].graduate;
        m_session.options.BackSide = pages[i].backSide;
        found = drawPrintedSide(m_session, canvas, withBlankImitation, found);
    }
    painter.end();
}

QString PdfExport::documentTitle() const
{
    const QString sheet = QFileInfo(m_session.graduates.ImportedFileName).completeBaseName();
    return sheet.isEmpty() ? creatorName() : creatorName() + QStringLiteral(" — ") + sheet;
}
