#pragma once

struct DrawState;
class Layout;
class QFont;
class QPrinter;
class UserDialogs;

// Prints the printer-adaptation test sheet on a supplement-sized page: the
// print dialog first (its choice stays the current printer), then the page
// set-up of a supplement. The sheet is printed without the printer
// correction, so the distances measured on it are the printer's own error
// and the calculated correction can replace the one in effect.
class PrinterTestSheet
{
public:
    enum class Outcome { Printed, Cancelled, Failed };

    PrinterTestSheet(QPrinter &printer, UserDialogs &dialogs);

    // runState is the run's drawing state; the sheet is drawn with a printer-mode copy.
    Outcome print(const DrawState &runState, const Layout &layout, const QFont &subjMarkFont, bool cross2Only);

private:
    QPrinter &m_printer;
    UserDialogs &m_dialogs;
};
