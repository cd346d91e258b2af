#pragma once

#include <QString>

class QWidget;
class UserDialogs;
class WaitPanel;

// What the update check needs from the main window.
class UpdateHost
{
public:
    virtual ~UpdateHost() = default;

    virtual UserDialogs &dialogs() = 0;
    // Where the local copy of the version file goes.
    virtual QString dataFolder() = 0;
    // An update was found: the help tab, with the update commands, comes to the front.
    virtual void bringHelpTabToFront() = 0;
    virtual void showWaitPanel(bool visible, const QString &status) = 0;
    virtual WaitPanel &waitPanel() = 0;
    // The window the wait panel covers while the installer downloads.
    virtual QWidget *window() = 0;
    // The wait panel's stop button.
    virtual bool stopRequested() const = 0;
    virtual void clearStopRequest() = 0;
};
