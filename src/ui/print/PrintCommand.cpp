/*
 * Runs the print command for the shown side. printAfterDialog() lets the user choose a printer and
 * then continues as printShownSide(). That function confirms missing data for the front spread,
 * checks that a real printer exists, and sets up a printer-mode copy of the drawing state. It
 * draws the whole page into a DeferredCanvas, replays it through a QPainter as one job, waits for
 * the job to leave the active state and may select the next graduate. The Outcome tells a
 * cancelled dialog, a declined question and a failure apart.
 */
#include "ui/print/PrintCommand.h"

#include "core/session/WindowTexts.h"

#include "core/page/DeferredCanvas.h"
#include "core/page/PrintedSide.h"
#include "ui/print/PrinterPageSetup.h"
#include "core/session/Session.h"
#include "ui/dialogs/UserDialogs.h"
#include "core/compose/DrawState.h"
#include "core/compose/PainterCanvas.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QThread>

PrintCommand::PrintCommand(Session &session, UserDialogs &dialogs, PrintHooks hooks, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_hooks(std::move(hooks))
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_drawSide([](Session &s, Canvas &canvas) { drawPrintedSide(s, canvas); })
{
}

PrintCommand::~PrintCommand() = default;

QString PrintCommand::jobTitle()
{
    return programCaption();
}

QString PrintCommand::missingSchoolNameQuestion()
{
    return QStringLiteral("Відсутня назва навчального закладу!\r\rВсе одно роздрукувати?");
}

QString PrintCommand::missingDpaQuestion()
{
    return QStringLiteral("Не заповнені поля ДПА!\r\rАби їх заповнити, клацніть по додатку.\r\rВсе одно роздрукувати?");
}

QString PrintCommand::noPrinterText()
{
    return QStringLiteral("У системі не встановлено жодного принтера.\r\r"
                          "Встановіть принтер або виберіть друк у файл через \"Друк із вибором принтера...\".");
}

PrintCommand::Outcome PrintCommand::printAfterDialog()
{
    if (!m_dialogs.choosePrinter(*m_printer))
        return Outcome::Cancelled;
    return printShownSide();
}

PrintCommand::Outcome PrintCommand::printShownSide()
{
    // The questions apply only to the front spread; the back side prints without them.
    if (!m_session.options.BackSide && !confirmFrontSpread())
        return Outcome::Declined;
    if (printerMissing()) {
        m_dialogs.showError(noPrinterText());
        return Outcome::Failed;
    }
    // The run's state in printer mode with this printer's metrics; the
    // preview's own state is left as it is.
    DrawState printing = m_session.drawState;
    printing.DrawMode = DrawState::Printer;
    QString error;
    // The copy receives this printer's resolution and offset, so m_session.drawState keeps the
    // screen's metrics.
    if (!SetUpPrinterPage(*m_printer, m_session.layout, printing, &error)) {
        m_dialogs.showError(error);
        return Outcome::Failed;
    }
    m_printer->setDocName(jobTitle());
    if (!sendPage(printing)) {
        m_dialogs.showError(QStringLiteral("Не вдалося надрукувати сторінку на принтері \"%1\".")
                                .arg(m_printer->printerName()));
        return Outcome::Failed;
    }
    waitForJob();
    advanceSelection();
    return Outcome::Printed;
}

bool PrintCommand::confirmFrontSpread()
{
    // The questions stop at the first answer other than Yes, giving Declined. A declined
    // school-name question means the DPA question is never asked.
    if (schoolNameMissing()
        && m_dialogs.askYesNo(missingSchoolNameQuestion(), UserDialogs::Icon::Warning) != UserDialogs::Answer::Yes)
        return false;
    if (m_session.findings.DpaStatus == dsNone
        && m_dialogs.askYesNo(missingDpaQuestion(), UserDialogs::Icon::Warning) != UserDialogs::Answer::Yes)
        return false;
    return true;
}

// Both names are needed: the class on the blank may change before the next page.
bool PrintCommand::schoolNameMissing() const
{
    const SchoolNameRecord &names = m_session.shared.SchoolNames;
    return names.Grade9.FullName().isEmpty() || names.Grade11.FullName().isEmpty();
}

// Without any printer Qt falls back to writing a PDF, and without a file
// name that goes nowhere.
bool PrintCommand::printerMissing() const
{
    return m_printer->outputFormat() == QPrinter::PdfFormat && m_printer->outputFileName().isEmpty();
}

bool PrintCommand::sendPage(const DrawState &printing)
{
    // Drawing happens before painter.begin(), so an exception from the drawer propagates before
    // any job exists.
    DeferredCanvas page(printing, *m_printer);
    m_drawSide(m_session, page);

    QPainter painter;
    // A refused job makes sendPage() return false, and the caller names the printer in its
    // message.
    if (!painter.begin(m_printer.get()))
        return false;
    try {
        PainterCanvas canvas(printing, painter);
        page.replay(canvas);
    } catch (...) {
        // Replaying finished drawing can hardly fail; if it does, the job is
        // cancelled where the driver can, and ended otherwise.
        m_printer->abort();
        painter.end();
        throw;
    }
    // The result of end() reports whether the job was finished.
    return painter.end();
}

void PrintCommand::waitForJob()
{
    // This polls every 100 ms and processes events so the window stays responsive. It ends as soon
    // as the state is anything but Active.
    while (m_printer->printerState() == QPrinter::Active) {
        QThread::msleep(100);
        QCoreApplication::processEvents();
    }
}

void PrintCommand::advanceSelection()
{
    const int next = m_session.graduates.Selected + 1;
    // All conditions must hold: the hook exists and is ticked, a row is selected, a next row
    // exists, and the select hook exists. Example: Selected 4 in 5 rows gives next 5, which is not
    // below 5, so the selection stays.
    if (m_hooks.autoNext && m_hooks.autoNext() && m_session.graduates.Selected >= 0
        && next < m_session.graduates.ListItems.size() && m_hooks.selectGraduate)
        m_hooks.selectGraduate(next);
}
