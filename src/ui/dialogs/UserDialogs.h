#pragma once

#include "core/session/WindowTexts.h" // programCaption()

#include <QFont>
#include <QString>

#include <functional>

class QDialog;
class QPrinter;

// Every modal interaction of the program goes through this interface, so that
// tests can answer from a script instead of blocking on a real dialog.
// Texts are passed exactly as stored (with \r and \r\n line breaks).
class UserDialogs
{
public:
    enum class Icon { Error, Warning, Information, Question };
    enum class Answer { Yes, No, Cancel, Ok };

    virtual ~UserDialogs() = default;

    // Caption "Тарвіль 2023" for every box.
    virtual void showMessage(Icon icon, const QString &text) = 0;
    virtual Answer askYesNo(const QString &text, Icon icon = Icon::Question) = 0;
    virtual Answer askYesNoCancel(const QString &text, Icon icon = Icon::Question) = 0;

    // Filters in Qt's form, e.g. "Файли MS Excel (*.xls *.xlsx);;OpenDocument (*.ods)".
    // An empty result means the user cancelled. With mustExist false the user
    // may also type a name that does not exist yet; defaultSuffix is added to
    // a name typed without one.
    virtual QString getOpenFileName(const QString &title, const QString &filter,
                                    const QString &defaultSuffix = {}, bool mustExist = true) = 0;
    virtual QString getSaveFileName(const QString &title, const QString &filter,
                                    const QString &defaultSuffix, const QString &suggestedPath = {}) = 0;

    // Font dialog; onApply runs for every press of its Apply button while it stays open.
    // Returns true and sets font when the user confirmed with OK.
    virtual bool chooseFont(QFont &font, const std::function<void(const QFont &)> &onApply) = 0;

    // Print dialog; the printer takes the user's choice when it returns true.
    virtual bool choosePrinter(QPrinter &printer) = 0;

    // Opens a file or URL with the program the desktop has registered for it.
    virtual bool openWithShell(const QString &fileOrUrl) = 0;

    // Shows one of the program's own dialogs (the about box) modally; returns
    // its result code.
    virtual int runModal(QDialog &dialog) = 0;

    void showError(const QString &text) { showMessage(Icon::Error, text); }
    void showWarning(const QString &text) { showMessage(Icon::Warning, text); }
    void showInformation(const QString &text) { showMessage(Icon::Information, text); }
};


// Stored texts break lines with \r or \r\n; Qt widgets want \n.
QString displayText(const QString &stored);
