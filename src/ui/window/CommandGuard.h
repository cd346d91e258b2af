#pragma once

#include <QString>

#include <exception>
#include <functional>

class UserDialogs;

// The program's default handler for failures that a command does not handle
// itself: the failure is shown as an error box with its text and the program
// goes on. Every command slot of the window runs through runGuarded.

// The text shown for a failure; failures that carry no text get a general one.
QString failureText(const std::exception_ptr &failure);

// Runs the command; returns false when a failure escaped it and was shown.
bool runGuarded(UserDialogs &dialogs, const std::function<void()> &command);

// A slot that runs the command through runGuarded, for connect().
inline std::function<void()> guarded(UserDialogs &dialogs, std::function<void()> command)
{
    return [&dialogs, command = std::move(command)] { runGuarded(dialogs, command); };
}
