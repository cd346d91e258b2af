#pragma once

#include "ui/print/PdfExportDialog.h"

#include <QObject>

#include <functional>

class UserDialogs;
struct Session;

// "Експорт у PDF...": the choice dialog, the file name, the export and what
// the user is told about it. The last choice is offered again next time.
class PdfExportCommand : public QObject
{
    Q_OBJECT

public:
    // Shows the choice dialog; true when confirmed. The window passes
    // PdfExportDialog::ask, tests a script.
    using ChoiceAsker = std::function<bool(PdfExportChoice &)>;

    PdfExportCommand(Session &session, UserDialogs &dialogs, ChoiceAsker askChoice, QObject *parent = nullptr);

    // True when a file was written.
    bool run();

    // Beside the imported sheet, named after it, or after the graduate for one graduate.
    static QString suggestedFileName(const Session &session, const PdfExportChoice &choice);

private:
    Session &m_session;
    UserDialogs &m_dialogs;
    ChoiceAsker m_askChoice;
    PdfExportChoice m_last;
};
