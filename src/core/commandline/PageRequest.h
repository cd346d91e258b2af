#pragma once

#include "core/layout/ClassNum.h"
#include "core/page/PdfExport.h"

#include <QString>

#include <optional>

class QCommandLineParser;
class QTextStream;
struct Session;

// The options the headless page commands share (--export-pdf, --check-fit):
//   --sheet SHEET [--side front|back|both] [--graduate N|all]
//   [--layout FILE.blf] [--class 9|11|11old] [--shared-data FILE.ini] [--with-blank]
//   [--data-folder DIR]
struct PageRequest
{
    QString sheet;
    QString layoutFile;
    QString sharedDataFile;
    QString dataFolder;         // the settings folder, when not the user's own
    std::optional<TClassNum> classNum;
    PdfExportOptions options;
};

// What a command line that cannot be run says; the caller shows it with
// a pointer to --help.
struct UsageError
{
    QString text;
};

// Declares the shared options on the parser.
void addPageOptions(QCommandLineParser &parser);
// Reads them from a parsed command line; throws UsageError.
PageRequest readPageRequest(const QCommandLineParser &parser);
// A value that must be there and not be empty; throws UsageError.
QString requiredValue(const QCommandLineParser &parser, const QString &name);

// Why a session could not be set up from a request.
enum class LoadFailure { None, LayoutOrSharedData, Sheet };

// Puts the request in force on a fresh session: the settings stored in the
// settings folder, the built-in layout or the given file, the shared data
// file over the stored shared data, the imported sheet and the class.
// Messages go to err. The sheet's import messages are shown whether or not
// it loads.
LoadFailure loadPageSession(const PageRequest &request, Session &session, QTextStream &err);

// Messages are stored with \r line breaks, as the message boxes take them.
QString consoleText(QString text);
