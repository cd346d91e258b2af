#pragma once

#include <QString>
#include <QStringList>

// The file named on the command line for the window to open ("tarvil FILE",
// also how the desktop's menu entry passes a double-clicked file), as an
// absolute path; empty when none is named. The first argument is the program.
// Options before "--" are not file names, nor the value after an option of
// optionsWithValue ("--data-folder DIR"); of several files the first counts,
// as with files dropped on the window. A file: URL is taken as its local path.
QString fileToOpen(const QStringList &arguments, const QString &currentFolder,
                   const QStringList &optionsWithValue = {});
