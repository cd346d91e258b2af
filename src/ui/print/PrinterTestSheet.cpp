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

namespace {

// The correction in effect stays for the supplements; only the test sheet goes without it.
class WithoutCorrection
{
public:
    WithoutCorrection()
        : m_x(drawState().PrintCorrectionX)
        , m_y(drawState().PrintCorrectionY)
    {
        drawState().PrintCorrectionX = drawState().PrintCorrectionY = 0.0f;
    }
    ~WithoutCorrection()
    {
        drawState().PrintCorrectionX = m_x;
        drawState().PrintCorrectionY = m_y;
    }
    WithoutCorrection(const WithoutCorrection &) = delete;
    WithoutCorrection &operator=(const WithoutCorrection &) = delete;

private:
    float m_x;
    float m_y;
};

} // namespace

PrinterTestSheet::PrinterTestSheet(QPrinter &printer, UserDialogs &dialogs)
    : m_printer(printer)
    , m_dialogs(dialogs)
{
}

PrinterTestSheet::Outcome PrinterTestSheet::print(const Layout &layout, const QFont &subjMarkFont, bool cross2Only)
{
    if (!m_dialogs.choosePrinter(m_printer))
        return Outcome::Cancelled;
    QString error;
    if (!SetUpPrinterPage(m_printer, layout, &error)) {
        m_dialogs.showError(error);
        return Outcome::Failed;
    }
    m_printer.setDocName(PrintCommand::jobTitle());

    // Drawn in full before the job starts, as a supplement page is.
    DeferredCanvas page(m_printer);
    {
        QFont face = page.font();
        face.setFamily(QStringLiteral("Times New Roman"));
        page.setFont(face);
        const DrawModeScope printerMode(DrawState::Printer);
        const WithoutCorrection uncorrected;
        PrinterAdaptation::drawTestSheet(page, subjMarkFont, cross2Only);
    }

    QPainter painter;
    if (!painter.begin(&m_printer)) {
        m_dialogs.showError(QStringLiteral("Не вдалося надрукувати сторінку на принтері \"%1\".")
                                .arg(m_printer.printerName()));
        return Outcome::Failed;
    }
    PainterCanvas canvas(painter);
    page.replay(canvas);
    return painter.end() ? Outcome::Printed : Outcome::Failed;
}
