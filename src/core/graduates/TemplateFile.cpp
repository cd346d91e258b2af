/*
 * Locates the assessment-sheet template by building an ordered list of candidate paths and taking
 * the first that exists as a file.
 */
#include "core/graduates/TemplateFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef TARVIL_DATA_FROM_BIN
#define TARVIL_DATA_FROM_BIN "../share/tarvil"
#endif

QString templateFileName()
{
    return QStringLiteral("Шаблон вiдомостi.xlt");
}

QStringList templateCandidates(const QString &programFolder)
{
    const QDir program(programFolder);
    // The data-folder path is cleaned, so the relative prefix's ".." segments collapse into a
    // plain path.
    QStringList candidates = {
        program.filePath(templateFileName()),
        QDir::cleanPath(program.filePath(QStringLiteral(TARVIL_DATA_FROM_BIN "/") + templateFileName())),
    };
    const QString relative = QStringLiteral("tarvil/") + templateFileName();
    for (const QString &dataFolder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString path = QDir(dataFolder).filePath(relative);
        // A desktop data path already in the list is skipped, so no folder is tried twice.
        if (!candidates.contains(path))
            candidates.append(path);
    }
    return candidates;
}

QString findTemplateFile(const QString &programFolder)
{
    const QStringList candidates = templateCandidates(programFolder);
    for (const QString &path : candidates)
        if (QFileInfo(path).isFile())
            return path;
    // The list always holds the two program-based paths, so constFirst never sees an empty list.
    return candidates.constFirst();
}
