// Printing, the partial-print panel and the printer adaptation.
#include "MainWindow.h"

void TMainF::acPrintExecute()
{
}

void TMainF::acSelectPrinterExecute()
{
}

void TMainF::acAdaptToPrinterExecute()
{
}

void TMainF::acShowPartialPrintPanelExecute()
{
}
