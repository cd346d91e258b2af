// The preview's size, the layout file and its commands, the fonts menu.
#include "ui/window/MainWindow.h"

#include "ui/dialogs/UserDialogs.h"
#include "ui/preview/PreviewController.h"
#include "ui/window/ElementFontCommands.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

void TMainF::FitPreview()
{
    if (!previewController) {
        PreviewController::Hooks hooks;
        hooks.showZoom = [this](const QString &text) { SetStatusText(4, text); };
        hooks.releaseActiveLine = [this] { ReleaseActiveLine(); };
        hooks.redrawData = [this] { RedrawData(); };
        previewController = new PreviewController(m_session, ScrollBox, PanelPreview, hooks, this);
    }
    previewController->FitPreview();
    // The bars exist from here on; until the settings bring a layout, the
    // lines stand at the defaults of the layout's fields.
    previewController->CreateLineBars();
    m_session.layout.ApplySettings();
    BuildFontsMenu();
}

void TMainF::CloseDpaInput()
{
    if (previewController)
        previewController->CloseDpaInput();
}

QString TMainF::CurrentLayoutFileName() const
{
    return {};
}

void TMainF::SetLayoutDialogCaption(const QString &caption)
{
    Q_UNUSED(caption);
}

void TMainF::OpenDroppedLayout(const QString &path)
{
    Q_UNUSED(path);
    m_dialogs.showInformation(QStringLiteral("Відкриття файлів макетів у цій версії ще не доступне."));
}

bool TMainF::SaveBlankSettingsForClose()
{
    // Without a current layout file the changes need a name first; a
    // cancelled save dialog keeps the window open.
    if (!CurrentLayoutFileName().isEmpty())
        return true;
    const QString path = m_dialogs.getSaveFileName(acSaveBlankAs->text(),
                                                   QStringLiteral("Файли макетів бланків (*.blf)"),
                                                   QStringLiteral("blf"));
    return !path.isEmpty();
}

void TMainF::ReleaseActiveLine()
{
}

QString TMainF::ActiveLineStatusText() const
{
    return {};
}

void TMainF::acBlankSettingsExecute()
{
}

void TMainF::acSaveBlankSettingsExecute()
{
}

void TMainF::acSaveBlankAsExecute()
{
}

void TMainF::acOpenBlankExecute()
{
}

void TMainF::acRestoreDefaultBlankExecute()
{
}

void TMainF::acUndoExecute()
{
}

void TMainF::acFontsExecute()
{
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
