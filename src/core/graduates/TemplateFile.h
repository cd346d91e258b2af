#pragma once

#include <QString>
#include <QStringList>

// The assessment-sheet template the user fills in. Its two "i" are Latin letters.
QString templateFileName();

// Where the template may be, most specific first: beside the program (the
// build folder, or a tree copied as a whole), the program's data folder
// relative to it (an installed prefix, wherever it was moved), then the
// desktop's data folders.
QStringList templateCandidates(const QString &programFolder);

// The first candidate that exists; the one beside the program when none does,
// so a message can name where it was expected.
QString findTemplateFile(const QString &programFolder);
