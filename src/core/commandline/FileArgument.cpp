/*
 * Finds the file the window should open. It walks the arguments after the program name, skipping
 * options, "--" and the value that follows an option listed in optionsWithValue, and it returns
 * the first remaining argument as a cleaned absolute path.
 */
#include "core/commandline/FileArgument.h"

#include <QDir>
#include <QUrl>

QString fileToOpen(const QStringList &arguments, const QString &currentFolder,
                   const QStringList &optionsWithValue)
{
    bool optionsEnded = false;
    bool valueNext = false;
    for (const QString &argument : arguments.mid(1)) {
        // valueNext skips exactly one argument, even one that looks like an option or "--".
        if (valueNext) {
            valueNext = false;
            continue;
        }
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && optionsWithValue.contains(argument)) {
            valueNext = true;
            continue;
        }
        if (argument.isEmpty() || (!optionsEnded && argument.startsWith(u'-')))
            continue;
        QString path = argument;
        if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl url(argument);
            if (url.isLocalFile())
                path = url.toLocalFile();
        }
        // A relative path is resolved against currentFolder and then cleaned: with "/home/a" and
        // "../b.xlsx" the result is "/home/b.xlsx".
        return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(path));
    }
    return {};
}
