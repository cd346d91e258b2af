#include "ui/print/PrinterPageSetup.h"

#include "core/page/SupplementPage.h"
#include "core/layout/Layout.h"

#include <QPrinter>

namespace {

bool hasPageSetup(const QPrinter &printer)
{
    return printer.isValid() && printer.pageLayout().isValid() && printer.logicalDpiX() > 0
           && printer.logicalDpiY() > 0;
}

// Where the painter's origin lies on the paper: the printable area's top-left
// corner, in device units (zero when the printer paints the full page).
QPointF printableOffset(const QPrinter &printer)
{
    return printer.pageRect(QPrinter::DevicePixel).topLeft()
           - printer.paperRect(QPrinter::DevicePixel).topLeft();
}

} // namespace

QString deviceModeErrorText()
{
    return QStringLiteral("Не удалось инициализировать структуру TDeviceMode");
}

bool SetUpPrinterPage(QPrinter &printer, const Layout &layout, DrawState &printerState, QString *error)
{
    if (!hasPageSetup(printer)) {
        // Choosing the printer again makes the platform load its settings.
        printer.setPrinterName(printer.printerName());
        if (!hasPageSetup(printer)) {
            *error = deviceModeErrorText();
            return false;
        }
    }
    printer.setPageSize(supplementPageSize(layout.PageWidth, layout.PageHeight));
    printer.setPageOrientation(supplementOrientation(layout.PageWidth, layout.PageHeight));
    usePrinterMetrics(printerState, printer.logicalDpiX(), printer.logicalDpiY(), printableOffset(printer));
    return true;
}
