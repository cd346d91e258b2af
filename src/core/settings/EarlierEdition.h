#pragma once

#include "core/settings/SettingsFolders.h"

#include <QStringList>

// Where earlier editions of the program kept the file, in the order they are
// tried: the 2013 and 2014 editions' install folders, the folder the system
// redirected an edition's writes to, and the program's own folder.
QStringList earlierEditionCandidates(const SettingsFolders &folders, const QString &fileName);

// Moves the first candidate that exists into the settings folder, then the
// settings file beside it; an existing file there is replaced. Failed moves
// are ignored. True when a file was moved.
bool TakeOverFromEarlierEdition(const SettingsFolders &folders, const QString &fileName);

// Moves one file, replacing the destination; also across file systems.
bool ShellMoveFile(const QString &source, const QString &destination);
