// The update check, the web help and the about box.
#include "ui/window/MainWindow.h"

#include "core/settings/SettingsFolders.h"
#include "core/update/SiteAddresses.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/UserDialogs.h"
#include "ui/update/OpenUrl.h"
#include "ui/update/UpdateChecker.h"
#include "ui/update/UpdateHost.h"
#include "ui/window/CommandGuard.h"
#include "ui/window/Ribbon.h"
#include "ui/window/WaitPanel.h"

#include <QApplication>
#include <QTimer>

// The window's side of the update check.
class WindowUpdateHost : public UpdateHost
{
public:
    explicit WindowUpdateHost(TMainF &window) : w(window) {}

    UserDialogs &dialogs() override { return w.dialogs(); }
    QString dataFolder() override { return ::DataFolder(); }
    void bringHelpTabToFront() override { w.PageControl->showHelpPage(); }
    void showWaitPanel(bool visible, const QString &status) override { w.ShowWaitPanel(visible, status); }
    WaitPanel &waitPanel() override { return *w.waitPanel; }
    QWidget *window() override { return &w; }
    bool stopRequested() const override { return w.StopRequested; }
    void clearStopRequest() override { w.StopRequested = false; }

private:
    TMainF &w;
};

void TMainF::CreateUpdateCheck()
{
    m_updateHost = std::make_unique<WindowUpdateHost>(*this);
    updateChecker = new UpdateChecker(*m_updateHost, this);
    updateChecker->setObjectName(QStringLiteral("UpdateChecker"));
    AboutBox = new TAboutBox(this);
    connect(AboutBox, &TAboutBox::openRequested, this,
            [this](const QUrl &url) { runGuarded(m_dialogs, [this, url] { OpenURL(m_dialogs, url.toString()); }); });
}

void TMainF::RunAutomaticUpdateCheck()
{
    // The check waits for the server inside whatever event loop is running:
    // started under an import's wait panel or a modal dialog, it would hold
    // that operation until the server answers. It comes again a bit later.
    if (!waitPanel->isHidden() || QApplication::activeModalWidget()) {
        UpdateTimer->start();
        return;
    }
    updateChecker->RunUpdateCheck(true);
}

void TMainF::acCheckUpdateExecute()
{
    updateChecker->RunUpdateCheck(false);
}

void TMainF::acHelpExecute()
{
    OpenURL(m_dialogs, SiteAddresses::helpPageUrl().toString());
}

void TMainF::acShowAboutExecute()
{
    m_dialogs.runModal(*AboutBox);
}
