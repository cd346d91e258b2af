// The update check, the web help and the about box.
#include "ui/window/MainWindow.h"

void TMainF::RunAutomaticUpdateCheck()
{
}

void TMainF::acCheckUpdateExecute()
{
}

void TMainF::acHelpExecute()
{
}

void TMainF::acShowAboutExecute()
{
}
