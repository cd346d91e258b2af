/*
 * Prints the printer-adaptation test sheet. It lets the user choose a printer, sets up a
 * printer-mode copy of the run's state with the correction zeroed, draws the sheet in full into a
 * DeferredCanvas with a Times New Roman face, and then replays it to the printer as one job.
 */
#include "ui/print/PrinterTestSheet.h"

#include "core/compose/DrawState.h"
#include "core/compose/PainterCanvas.h"
#include "core/page/DeferredCanvas.h"
#include "core/page/PrinterAdaptation.h"
#include "ui/dialogs/UserDialogs.h"
#include "ui/print/PrintCommand.h"
#include "ui/print/PrinterPageSetup.h"

#include <QPainter>
#include <QPrinter>

PrinterTestSheet::PrinterTestSheet(QPrinter &printer, UserDialogs &dialogs)
    : m_printer(printer)
    , m_dialogs(dialogs)
{
}

PrinterTestSheet::Outcome PrinterTestSheet::print(const DrawState &runState, const Layout &layout,
                                                  const QFont &subjMarkFont, bool cross2Only)
{
    if (!m_dialogs.choosePrinter(m_printer))
        return Outcome::Cancelled;
    // The run's correction stays for the supplements; the test sheet goes without it.
    DrawState printing = runState;
    printing.DrawMode = DrawState::Printer;
    // Both correction components are zeroed on the copy only, so runState keeps them.
    printing.PrintCorrectionX = printing.PrintCorrectionY = 0.0f;
    QString error;
    if (!SetUpPrinterPage(m_printer, layout, printing, &error)) {
        m_dialogs.showError(error);
        return Outcome::Failed;
    }
    m_printer.setDocName(PrintCommand::jobTitle());

    // Drawn in full before the job starts, as a supplement page is.
    DeferredCanvas page(printing, m_printer);
    // Only the family changes; the canvas font's other settings stay.
    QFont face = page.font();
    face.setFamily(QStringLiteral("Times New Roman"));
    page.setFont(face);
    PrinterAdaptation::drawTestSheet(page, subjMarkFont, cross2Only);

    QPainter painter;
    // Unlike the end of the job, a refused start is reported to the user here.
    if (!painter.begin(&m_printer)) {
        m_dialogs.showError(QStringLiteral("Не вдалося надрукувати сторінку на принтері \"%1\".")
                                .arg(m_printer.printerName()));
        return Outcome::Failed;
    }
    PainterCanvas canvas(printing, painter);
    page.replay(canvas);
    // A failed end() gives Failed with no message of its own.
    return painter.end() ? Outcome::Printed : Outcome::Failed;
}
