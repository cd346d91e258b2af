/*
 * Runs a command and turns any exception it throws into a logged warning and an error box,
 * returning whether the command finished.
 */
#include "ui/window/CommandGuard.h"

#include "core/session/Failure.h"
#include "ui/dialogs/UserDialogs.h"

bool runGuarded(UserDialogs &dialogs, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (...) {
        const QString text = failureText(std::current_exception());
        qCWarning(lcTarvil).noquote() << "command failed:" << text;
        dialogs.showError(text);
        return false;
    }
}
