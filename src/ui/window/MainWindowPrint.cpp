// Printing, the PDF export, the partial-print panel and the printer adaptation.
#include "ui/window/MainWindow.h"

#include "core/compose/DrawState.h"
#include "ui/dialogs/FitReportDialog.h"
#include "ui/dialogs/UserDialogs.h"
#include "ui/window/FitWarnings.h"
#include "core/compose/PartialPrint.h"
#include "ui/print/PdfExportCommand.h"
#include "ui/print/PdfExportDialog.h"
#include "ui/print/PrintCommand.h"
#include "ui/print/PrinterTestSheet.h"
#include "ui/window/AdaptToPrinterPanel.h"
#include "ui/window/CommandGuard.h"
#include "ui/window/PartialPrintPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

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

namespace {

// Keeps a mark in the bottom-right corner of the button it watches.
class CornerMark : public QLabel
{
public:
    CornerMark(const QString &text, QWidget *button)
        : QLabel(text, button)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        adjustSize();
        button->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    void place() { move(parentWidget()->width() - width() - 2, parentWidget()->height() - height() - 1); }
};

} // namespace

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

void TMainF::acCheckFitExecute()
{
    const QList<FitProblem> problems = fitWarnings->classProblems();
    if (problems.isEmpty()) {
        m_dialogs.showInformation(QStringLiteral("Усі тексти класу вміщаються на бланках."));
        return;
    }
    FitReportDialog dialog(problems, this);
    if (m_dialogs.runModal(dialog) != QDialog::Accepted || !dialog.chosen())
        return;
    const FitProblem shown = *dialog.chosen();
    if (shown.backSide != m_session.options.BackSide)
        acSideSwitch->trigger();
    lbPupils->setCurrentRow(shown.graduate);
}

void TMainF::CreatePrintPanels()
{
    auto *partial = new PartialPrintPanel({acPrintSeriaNumb, acPrintFIO, acPrintSchoolName, acPrintMarks, acPrintDPAMarks},
                                          {acPrintFacults, acPrintAwards, acPrintChief, acPrintDateRegNum},
                                          acShowPartialPrintPanel, this);
    connect(partial, &PartialPrintPanel::selectionChanged, this,
            [this] { runGuarded(m_dialogs, [this] { ApplyPartialPrintSelection(); }); });
    // A switch run as a command (it already redraws) keeps the warning caption true too.
    for (QAction *command : {acPrintSeriaNumb, acPrintFIO, acPrintSchoolName, acPrintMarks, acPrintDPAMarks,
                             acPrintFacults, acPrintAwards, acPrintChief, acPrintDateRegNum})
        connect(command, &QAction::triggered, this, [this] { ShowPartialPrintWarning(); });

    // The button opens a panel, not a menu, yet is drawn with a drop-down arrow.
    if (auto *button = findChild<QToolButton *>(QStringLiteral("btnShowPartialPrintPanel"))) {
        auto *arrow = new CornerMark(QStringLiteral("\u25BE"), button);
        // Room for the arrow beside the caption, also when the warning makes it bold.
        QFont bold = button->font();
        bold.setBold(true);
        button->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(button->text()) + 2 * arrow->width() + 12);
    }

    auto *adapt = new AdaptToPrinterPanel(this);
    connect(adapt, &AdaptToPrinterPanel::closeRequested, this, [this, adapt] {
        acAdaptToPrinter->setChecked(false);
        adapt->hide();
    });
    connect(adapt, &AdaptToPrinterPanel::correctionCalculated, this, [this](PrinterCorrection correction) {
        m_session.drawState.PrintCorrectionX = correction.x;
        m_session.drawState.PrintCorrectionY = correction.y;
    });
    connect(adapt, &AdaptToPrinterPanel::printTestSheetRequested, this, [this, adapt] {
        runGuarded(m_dialogs, [this, adapt] {
            PrinterTestSheet sheet(printCommand().printer(), m_dialogs);
            sheet.print(m_session.drawState, m_session.layout, m_session.fonts.font(ElementFont::SubjMark), adapt->measurements().Cross2Only);
        });
    });
}

AdaptToPrinterPanel *TMainF::adaptToPrinterPanel() const
{
    return findChild<AdaptToPrinterPanel *>(QString(), Qt::FindDirectChildrenOnly);
}

void TMainF::acAdaptToPrinterExecute()
{
    AdaptToPrinterPanel *panel = adaptToPrinterPanel();
    if (!acAdaptToPrinter->isChecked()) {
        panel->hide();
        return;
    }
    const int clientWidth = centralWidget() ? centralWidget()->width() : width();
    // Centred across the window; it comes back at the height the user last dragged it to.
    const bool placedBefore = panel->property("placed").toBool();
    const int top = placedBefore ? panel->y() : height() / 2 - panel->height() / 2;
    panel->move(clientWidth / 2 - panel->width() / 2, std::max(0, top));
    panel->setProperty("placed", true);
    panel->showCorrection({m_session.drawState.PrintCorrectionX, m_session.drawState.PrintCorrectionY});
    panel->show();
    panel->raise();
    panel->focusFirstField();
}

void TMainF::acShowPartialPrintPanelExecute()
{
    auto *panel = findChild<PartialPrintPanel *>(QString(), Qt::FindDirectChildrenOnly);
    // Directly under the ribbon, over the right-hand panel.
    const QWidget *ribbon = findChild<QWidget *>(QStringLiteral("PageControl"));
    const int top = ribbon ? ribbon->mapTo(this, QPoint(0, 0)).y() + ribbon->height() : 0;
    panel->move(width() - panel->width(), top);
    panel->setVisible(acShowPartialPrintPanel->isChecked());
    // The ribbon button shows the command's tick as its pressed look.
    if (panel->isVisible())
        panel->raise();
}

void TMainF::ApplyPartialPrintSelection()
{
    ShowPartialPrintWarning();
    RedrawData();
}

void TMainF::ShowPartialPrintWarning()
{
    auto *button = findChild<QToolButton *>(QStringLiteral("btnShowPartialPrintPanel"));
    if (!button)
        return;
    const bool warn = !allPartialPrintOn(m_session.options);
    QFont font = button->font();
    font.setBold(warn);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, warn ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText));
    button->setPalette(palette);
}
