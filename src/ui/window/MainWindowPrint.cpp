// Printing, the PDF export, the partial-print panel and the printer adaptation.
#include "ui/window/MainWindow.h"

#include "ui/print/PdfExportCommand.h"
#include "ui/print/PdfExportDialog.h"
#include "ui/print/PrintCommand.h"

#include <QCheckBox>
#include <QListWidget>

// One print command for the whole run, so the printer chosen in the print
// dialog stays the current printer for later jobs. The window owns it.
PrintCommand &TMainF::printCommand()
{
    if (auto *existing = findChild<PrintCommand *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    PrintHooks hooks;
    hooks.autoNext = [this] { return cbAutoNext->isChecked(); };
    // Moving the list's current row runs the same handler as a click on it.
    hooks.selectGraduate = [this](int row) { lbPupils->setCurrentRow(row); };
    return *new PrintCommand(m_session, m_dialogs, std::move(hooks), this);
}

PdfExportCommand &TMainF::pdfExportCommand()
{
    if (auto *existing = findChild<PdfExportCommand *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto ask = [this](PdfExportChoice &choice) { return PdfExportDialog::ask(this, m_session.options.BackSide, choice); };
    return *new PdfExportCommand(m_session, m_dialogs, std::move(ask), this);
}

void TMainF::acPrintExecute()
{
    printCommand().printShownSide();
}

void TMainF::acSelectPrinterExecute()
{
    printCommand().printAfterDialog();
}

void TMainF::acExportPdfExecute()
{
    pdfExportCommand().run();
}

void TMainF::acAdaptToPrinterExecute()
{
}

void TMainF::acShowPartialPrintPanelExecute()
{
}
