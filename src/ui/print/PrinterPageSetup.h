#pragma once

#include <QString>

class Layout;
class QPrinter;
struct DrawState;

// The message shown when a printer gives no usable page setup.
QString deviceModeErrorText();   // "Не удалось инициализировать структуру TDeviceMode"

// Prepares the printer for one supplement page: the layout's page size as a
// custom paper, printed landscape, then the printer's resolution and the
// offset of its printable area from the paper's corner into the drawing
// state. False, with the message in *error, when the printer has no usable
// page setup; nothing has been changed then.
//
// Whether the driver honours the custom paper is the driver's business: the
// page is drawn with the offsets the printer reports either way.
bool SetUpPrinterPage(QPrinter &printer, const Layout &layout, DrawState &printerState, QString *error);
