// Drawing the preview, and the two view commands that change what it shows.
// The composition replaces these bodies with the drawing of the blank and data.
#include "MainWindow.h"

#include "layout/PreviewPanel.h"

void TMainF::PreparePreview()
{
    PanelPreview->update();
}

void TMainF::DrawBlankAndData()
{
    PanelPreview->update();
}

void TMainF::RedrawData()
{
    PanelPreview->update();
}

void TMainF::acBlankAppearanceExecute()
{
    // The command's tick has already flipped and reached the options.
    PanelPreview->setBlankVisible(m_session.options.BlankShown);
}

void TMainF::acSideSwitchExecute()
{
    // The context menu follows the side when it pops up; the picture is redrawn here.
    PreparePreview();
    RedrawData();
}
