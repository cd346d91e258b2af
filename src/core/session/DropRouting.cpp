/*
 * Decides what a drop on the main window does from its first path alone: folders are ignored,
 * existing spreadsheet files are imported, a name ending exactly in ".blf" opens a layout, and
 * anything else is reported.
 */
#include "core/session/DropRouting.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>

bool isSpreadsheetFile(const QString &path)
{
    static const QStringList workbookTypes = {
        QStringLiteral("application/vnd.ms-excel"), // .xls and the .xlt template
        QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
        QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.template"),
        QStringLiteral("application/vnd.ms-excel.sheet.macroEnabled.12"),
        QStringLiteral("application/vnd.ms-excel.template.macroEnabled.12"),
        QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"),
        QStringLiteral("application/vnd.oasis.opendocument.spreadsheet-template"),
    };
    // The type is found by name and content, and inherits also accepts types derived from or
    // aliased to a listed one.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    for (const QString &name : workbookTypes)
        if (type.inherits(name))
            return true;
    return false;
}

DropDecision routeDroppedFiles(const QStringList &paths)
{
    // The default decision: Ignore with an empty path.
    if (paths.isEmpty())
        return {};
    const QString path = paths.constFirst();
    const QFileInfo info(path);
    if (info.isDir())
        return {DropAction::Ignore, path};
    // Only an existing file is checked for a spreadsheet type; the layout test needs just the
    // name.
    if (info.isFile() && isSpreadsheetFile(path))
        return {DropAction::ImportSheet, path};
    // The layout extension is compared exactly: "x.BLF" is not a layout file.
    if (path.endsWith(QLatin1String(".blf"), Qt::CaseSensitive))
        return {DropAction::OpenLayout, path};
    return {DropAction::NotRecognised, path};
}
