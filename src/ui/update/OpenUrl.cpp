/*
 * Opens the address through the dialogs' shell call and throws std::runtime_error with the
 * CannotRunBrowser text when that fails, so true is the only value it returns.
 */
#include "ui/update/OpenUrl.h"

#include "core/update/UpdateTexts.h"
#include "ui/dialogs/UserDialogs.h"

#include <stdexcept>

bool OpenURL(UserDialogs &dialogs, const QString &url)
{
    if (!dialogs.openWithShell(url))
        throw std::runtime_error(UpdateTexts::CannotRunBrowser.toStdString());
    return true;
}
