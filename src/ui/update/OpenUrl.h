#pragma once

#include <QString>

class UserDialogs;

// Opens the address with the desktop's program for it (the browser, the mail
// program). When none will, fails with "Cannot run default browser!", which
// the program's error handler shows.
bool OpenURL(UserDialogs &dialogs, const QString &url);
