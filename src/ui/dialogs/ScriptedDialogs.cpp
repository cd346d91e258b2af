/*
 * Answers each UserDialogs call from the public queues and appends a Request record to requests,
 * in call order. Both questions consume answers, both file dialogs consume fileNames, and the font
 * dialog consumes fontConfirm and then fonts. A request whose queue was empty is marked unexpected
 * and gets a negative default. messages() and anyUnexpected() read the recorded list afterwards.
 */
#include "ui/dialogs/ScriptedDialogs.h"

#include <QDialog>

void ScriptedDialogs::showMessage(Icon icon, const QString &text)
{
    // Messages take no answer, so they are never unexpected.
    requests.append({Request::Message, icon, text, {}, {}, false});
}

UserDialogs::Answer ScriptedDialogs::askYesNo(const QString &text, Icon icon)
{
    Request r{Request::YesNo, icon, text, {}, {}, answers.isEmpty()};
    requests.append(r);
    // An empty queue answers No.
    return answers.isEmpty() ? Answer::No : answers.dequeue();
}

UserDialogs::Answer ScriptedDialogs::askYesNoCancel(const QString &text, Icon icon)
{
    Request r{Request::YesNoCancel, icon, text, {}, {}, answers.isEmpty()};
    requests.append(r);
    // An empty queue answers Cancel.
    return answers.isEmpty() ? Answer::Cancel : answers.dequeue();
}

QString ScriptedDialogs::getOpenFileName(const QString &title, const QString &filter, const QString &defaultSuffix,
                                         bool mustExist)
{
    // mustExist follows an empty suggestedPath slot, matching the field order of Request.
    requests.append({Request::OpenFile, Icon::Information, title, filter, defaultSuffix, fileNames.isEmpty(), {},
                     mustExist});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedDialogs::getSaveFileName(const QString &title, const QString &filter,
                                         const QString &defaultSuffix, const QString &suggestedPath)
{
    requests.append({Request::SaveFile, Icon::Information, title, filter, defaultSuffix, fileNames.isEmpty(), suggestedPath});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

bool ScriptedDialogs::chooseFont(QFont &font, const std::function<void(const QFont &)> &onApply)
{
    requests.append({Request::Font, Icon::Information, font.family(), {}, {}, fontConfirm.isEmpty()});
    // Every queued Apply font goes to onApply before OK or Cancel is decided. The list is then
    // emptied, so the next font dialog starts with none.
    for (const QFont &applied : fontApplies)
        if (onApply)
            onApply(applied);
    fontApplies.clear();
    const bool ok = fontConfirm.isEmpty() ? false : fontConfirm.dequeue();
    // OK with no queued font returns true and leaves font unchanged.
    if (ok && !fonts.isEmpty())
        font = fonts.dequeue();
    return ok;
}

bool ScriptedDialogs::choosePrinter(QPrinter &)
{
    requests.append({Request::Printer, Icon::Information, {}, {}, {}, printerConfirm.isEmpty()});
    return printerConfirm.isEmpty() ? false : printerConfirm.dequeue();
}

bool ScriptedDialogs::openWithShell(const QString &fileOrUrl)
{
    requests.append({Request::Shell, Icon::Information, fileOrUrl, {}, {}, false});
    // Always returns shellResult, and the request is never unexpected.
    return shellResult;
}

int ScriptedDialogs::runModal(QDialog &dialog)
{
    requests.append({Request::Modal, Icon::Information, dialog.objectName(), {}, {}, false});
    // Rejected is set first, so a hook that leaves the dialog open yields Rejected. Without a
    // hook, the result is always Rejected.
    dialog.setResult(QDialog::Rejected);
    if (onModal)
        onModal(dialog);
    return dialog.result();
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Request &r : requests)
        if (r.kind == Request::Message || r.kind == Request::YesNo || r.kind == Request::YesNoCancel)
            out.append(r.text);
    return out;
}

bool ScriptedDialogs::anyUnexpected() const
{
    for (const Request &r : requests)
        if (r.unexpected)
            return true;
    return false;
}
