// The preview's size, the layout file and its commands, the fonts menu.
#include "ui/window/MainWindow.h"

#include "ui/dialogs/UserDialogs.h"
#include "ui/preview/PreviewController.h"
#include "ui/dialogs/BlankSettingsDialog.h"
#include "ui/window/CommandGuard.h"
#include "ui/window/ElementFontCommands.h"
#include "ui/window/LayoutCommands.h"
#include "ui/window/Ribbon.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

// Creates the settings dialog on the session's layout, then the LayoutCommands that drive it. Most
// of the layout commands and the key handling below dereference layoutCommands, so this must run
// before them.
void TMainF::CreateLayoutDialog()
{
    BlankSettingsF = new TBlankSettingsF(m_session.layout, m_dialogs, this);
    layoutCommands = new LayoutCommands(*this, *BlankSettingsF);
    UpdateCaption();
}

// Creates the PreviewController on the first call only, then refits. The line bars are created and
// handed to layoutCommands once, while the controller has none.
void TMainF::FitPreview()
{
    if (!previewController) {
        PreviewController::Hooks hooks;
        // The zoom text goes to status panel 4.
        hooks.showZoom = [this](const QString &text) { SetStatusText(4, text); };
        hooks.releaseActiveLine = [this] { ReleaseActiveLine(); };
        hooks.redrawData = [this] { RedrawData(); };
        previewController = new PreviewController(m_session, ScrollBox, PanelPreview, hooks, this);
    }
    previewController->FitPreview();
    // The bars exist from here on, hidden until the layout is built.
    if (previewController->lineBars().isEmpty()) {
        previewController->CreateLineBars();
        layoutCommands->bindBars(previewController->lineBars());
    }
    // Here BuildFontsMenu creates the font commands and fills FontsMenu only while they are
    // missing or empty.
    BuildFontsMenu();
}

void TMainF::BuildLayout()
{
    layoutCommands->BuildLayout();
}

void TMainF::showLayoutPage()
{
    // Switches to the tab whose object name is tshLayout. It does nothing if no such child exists
    // or that tab is already current.
    QWidget *page = PageControl->findChild<QWidget *>(QStringLiteral("tshLayout"));
    if (page && PageControl->currentWidget() != page)
        PageControl->setCurrentWidget(page);
}

void TMainF::keyReleaseEvent(QKeyEvent *event)
{
    // Keys released in any control of the window reach here unless the
    // control took them; the arrows then move the active line.
    runGuarded(m_dialogs, [this, event] { layoutCommands->keyReleased(event); });
    // The base handler still runs after the layout commands have seen the key.
    QMainWindow::keyReleaseEvent(event);
}

void TMainF::CloseDpaInput()
{
    if (previewController)
        previewController->CloseDpaInput();
}

QString TMainF::CurrentLayoutFileName() const
{
    return m_session.layout.LastFileName;
}

void TMainF::SetLayoutDialogCaption(const QString &caption)
{
    if (BlankSettingsF)
        BlankSettingsF->setWindowTitle(caption);
}

void TMainF::OpenDroppedLayout(const QString &path)
{
    layoutCommands->OpenDropped(path);
}

bool TMainF::SaveBlankSettingsForClose()
{
    return layoutCommands->SaveForClose();
}

void TMainF::ReleaseActiveLine()
{
    // Checks layoutCommands because this is also reached through the preview controller's
    // releaseActiveLine hook.
    if (layoutCommands)
        layoutCommands->SetActiveLine(nullptr);
}

QString TMainF::ActiveLineStatusText() const
{
    // Empty until the layout commands exist, so UpdateActions can run before CreateLayoutDialog.
    return layoutCommands ? layoutCommands->editor().activeLineStatusText() : QString();
}

void TMainF::acBlankSettingsExecute()
{
    layoutCommands->ShowDialog();
}

void TMainF::acSaveBlankSettingsExecute()
{
    layoutCommands->SaveBlankSettings();
}

void TMainF::acSaveBlankAsExecute()
{
    layoutCommands->SaveBlankAs();
}

void TMainF::acOpenBlankExecute()
{
    layoutCommands->OpenBlank();
}

void TMainF::acRestoreDefaultBlankExecute()
{
    layoutCommands->RestoreDefaultLayout();
}

void TMainF::acUndoExecute()
{
    layoutCommands->Undo();
}

void TMainF::acFontsExecute()
{
    // Built here as well as in FitPreview, so the menu is filled even if this command runs first.
    // The popup opens under btnFonts.
    BuildFontsMenu();
    ElementFontCommands::popUpUnder(FontsMenu, btnFonts);
}

void TMainF::BuildFontsMenu()
{
    if (!fontCommands)
        fontCommands = new ElementFontCommands(m_session.fonts, m_dialogs, [this] { RedrawData(); }, this);
    if (FontsMenu->isEmpty())
        fontCommands->populateMenu(FontsMenu);
}
