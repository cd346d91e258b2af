// The settings store and the data shared by all graduates.
#include "ui/window/MainWindow.h"

void TMainF::LoadProgramSettings()
{
}

void TMainF::SaveProgramSettings()
{
}

void TMainF::acSharedDataExecute()
{
}

void TMainF::PlaceSharedDataPanel()
{
}

void TMainF::ShowFilledExtraSchoolRows()
{
}

void TMainF::AttachSchoolChangeHandlers()
{
}
