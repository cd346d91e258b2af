#pragma once

#include <QByteArray>
#include <QString>

// File names on Linux are bytes, not text: a name copied from an old FAT
// stick or an archive made on Windows may hold bytes that are not UTF-8.
// Qt's own conversions replace such bytes, and the name no longer reaches the
// file. These keep them: each stray byte travels in the text as the lone
// surrogate U+DC80 + (byte - 0x80), the convention other runtimes use too.

// A command-line argument or any other name from the system, as text.
QString fileNameFromLocal(const QByteArray &bytes);

// The bytes to hand to the system for a name in text. A name that went
// through a conversion which replaced its stray bytes with U+FFFD (a file
// dialog, a dropped URL) is looked up in its folder: the one entry that reads
// as that text is the file meant.
QByteArray localFileName(const QString &name);

class QFile;

// Opens the file of a name in text (as localFileName gives it) for reading or
// for writing (created or emptied); Qt would open the name its own lossy
// conversion makes. On failure *error holds the system's reason.
bool openLocalFile(QFile &file, const QString &name, bool forWriting, QString *error);

// Whether Qt's own conversion reaches the file of this name unchanged.
bool qtReachesName(const QString &name);

// A name for the folder that Qt's own file functions reach, for a folder
// whose files are all opened by Qt (the settings folder). The name itself when
// Qt reaches it; otherwise the folder is made if missing and held open for the
// rest of the run, and the name is that handle's path under /proc/self/fd,
// through which every file below it is reached byte for byte.
QString reachableFolder(const QString &name);
