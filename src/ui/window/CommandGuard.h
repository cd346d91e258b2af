#pragma once

#include <QString>

#include <functional>

class UserDialogs;

// The program's default handler for failures that a command does not handle
// itself: the failure is shown as an error box with its text (failureText in
// core/session/Failure.h), logged, and the program goes on. Every command
// slot of the window runs through runGuarded.

// Runs the command; returns false when a failure escaped it and was shown.
bool runGuarded(UserDialogs &dialogs, const std::function<void()> &command);
