#pragma once

#include <QString>
#include <QStringList>

// What a file dropped on the main window turns into.
enum class DropAction {
    Ignore,          // nothing was dropped, or a folder
    ImportSheet,     // a spreadsheet workbook: import it as the assessment sheet
    OpenLayout,      // a layout file (".blf", exactly in small letters)
    NotRecognised,   // anything else: tell the user
};

struct DropDecision
{
    DropAction action = DropAction::Ignore;
    QString path;    // the file it concerns
};

// Only the first dropped path counts; the others are ignored.
DropDecision routeDroppedFiles(const QStringList &paths);

// Whether the file's type (by name and content) is a spreadsheet workbook or
// template that the import reads: Excel 97-2003, Excel 2007 and later, OpenDocument.
bool isSpreadsheetFile(const QString &path);
