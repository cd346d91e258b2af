#pragma once

#include "ui/dialogs/UserDialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Test double of UserDialogs: records every request and answers from a queue.
// A request with no scripted answer gets the "cancel" answer and is marked
// unexpected, so a test never blocks on a dialog.
class ScriptedDialogs : public UserDialogs
{
public:
    struct Request
    {
        enum Kind { Message, YesNo, YesNoCancel, OpenFile, SaveFile, Font, Printer, Shell, Modal } kind;
        Icon icon = Icon::Information;
        QString text;   // message text, dialog title or shell target
        QString filter; // file dialogs: filter
        QString defaultSuffix;
        bool unexpected = false;
        QString suggestedPath; // save dialogs: the proposed file
        bool mustExist = true;  // open dialogs: only an existing file can be chosen
    };

    // Scripted answers, consumed in order by the matching kind of request.
    QQueue<Answer> answers;
    QQueue<QString> fileNames;        // for open and save dialogs; "" = cancelled
    QQueue<QFont> fonts;              // for the font dialog
    QQueue<bool> fontConfirm;         // OK (true) or Cancel (false) for each font dialog
    QList<QFont> fontApplies;         // fonts pushed through Apply before the dialog closes
    QQueue<bool> printerConfirm;
    bool shellResult = true;
    // Runs while a dialog of the program is "shown" (the test looks at it);
    // the dialog then returns its result, or Rejected when it was not closed.
    std::function<void(QDialog &)> onModal;

    QList<Request> requests;

    void showMessage(Icon icon, const QString &text) override;
    Answer askYesNo(const QString &text, Icon icon = Icon::Question) override;
    Answer askYesNoCancel(const QString &text, Icon icon = Icon::Question) override;
    QString getOpenFileName(const QString &title, const QString &filter, const QString &defaultSuffix = {},
                            bool mustExist = true) override;
    QString getSaveFileName(const QString &title, const QString &filter, const QString &defaultSuffix,
                            const QString &suggestedPath = {}) override;
    bool chooseFont(QFont &font, const std::function<void(const QFont &)> &onApply) override;
    bool choosePrinter(QPrinter &printer) override;
    bool openWithShell(const QString &fileOrUrl) override;
    int runModal(QDialog &dialog) override;

    // Texts of the message boxes shown, in order (questions included).
    QStringList messages() const;
    bool anyUnexpected() const;
};
