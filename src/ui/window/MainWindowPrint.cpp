// Printing, the PDF export, the partial-print panel and the printer adaptation.
#include "ui/window/MainWindow.h"

#include "ui/print/PdfExportCommand.h"
#include "ui/print/PdfExportDialog.h"
#include "ui/print/PrintCommand.h"

#include <QCheckBox>
#include <QListWidget>

namespace {

// One print command for the whole run, so the printer chosen in the print
// dialog stays the current printer for later jobs. The window owns it.
PrintCommand &printCommand(TMainF &window)
{
    if (auto *existing = window.findChild<PrintCommand *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    PrintHooks hooks;
    hooks.autoNext = [&window] { return window.cbAutoNext->isChecked(); };
    // Moving the list's current row runs the same handler as a click on it.
    hooks.selectGraduate = [&window](int row) { window.lbPupils->setCurrentRow(row); };
    return *new PrintCommand(window.session(), window.dialogs(), std::move(hooks), &window);
}

PdfExportCommand &pdfExportCommand(TMainF &window)
{
    if (auto *existing = window.findChild<PdfExportCommand *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto ask = [&window](PdfExportChoice &choice) {
        return PdfExportDialog::ask(&window, window.session().options.BackSide, choice);
    };
    return *new PdfExportCommand(window.session(), window.dialogs(), std::move(ask), &window);
}

} // namespace

void TMainF::acPrintExecute()
{
    printCommand(*this).printShownSide();
}

void TMainF::acSelectPrinterExecute()
{
    printCommand(*this).printAfterDialog();
}

void TMainF::acExportPdfExecute()
{
    pdfExportCommand(*this).run();
}

void TMainF::acAdaptToPrinterExecute()
{
}

void TMainF::acShowPartialPrintPanelExecute()
{
}
