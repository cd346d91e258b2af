/*
 * Implements UserDialogs with real Qt modal dialogs, each built on the stack and run with exec()
 * against parentWidget(). Message boxes get the program caption and text passed through
 * displayText, and questions map Qt's buttons back to Answer values. Both file dialogs share
 * m_lastFolder, which each accepted choice sets to the chosen file's folder, so the next dialog
 * opens there. Font, print and desktop-open requests go to FontChooserDialog, QPrintDialog and
 * QDesktopServices.
 */
#include "ui/dialogs/QtUserDialogs.h"

#include "ui/dialogs/FontChooserDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QUrl>

namespace {

QMessageBox::Icon boxIcon(UserDialogs::Icon icon)
{
    switch (icon) {
    case UserDialogs::Icon::Error: return QMessageBox::Critical;
    case UserDialogs::Icon::Warning: return QMessageBox::Warning;
    case UserDialogs::Icon::Question: return QMessageBox::Question;
    // Information has no return of its own. It falls through to the return after the switch, which
    // also covers any value outside the enum.
    case UserDialogs::Icon::Information: break;
    }
    return QMessageBox::Information;
}

} // namespace

QtUserDialogs::QtUserDialogs(QWidget *parent)
    : m_parent(parent)
{
}

QWidget *QtUserDialogs::parentWidget() const
{
    // m_parent is a QPointer, so it reads null when unset or destroyed. The active window is then
    // used, and it may itself be null.
    if (m_parent)
        return m_parent;
    return QApplication::activeWindow();
}

void QtUserDialogs::showMessage(Icon icon, const QString &text)
{
    QMessageBox box(boxIcon(icon), programCaption(), displayText(text), QMessageBox::Ok, parentWidget());
    box.exec();
}

UserDialogs::Answer QtUserDialogs::ask(const QString &text, Icon icon, bool withCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    QMessageBox box(boxIcon(icon), programCaption(), displayText(text), buttons, parentWidget());
    // Enter answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box with Esc or its close button answers "No" when there is no Cancel.
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any other result gives Cancel only when a Cancel button was offered, and No otherwise.
    default: return withCancel ? Answer::Cancel : Answer::No;
    }
}

UserDialogs::Answer QtUserDialogs::askYesNo(const QString &text, Icon icon)
{
    return ask(text, icon, false);
}

UserDialogs::Answer QtUserDialogs::askYesNoCancel(const QString &text, Icon icon)
{
    return ask(text, icon, true);
}

QString QtUserDialogs::getOpenFileName(const QString &title, const QString &filter, const QString &defaultSuffix,
                                       bool mustExist)
{
    QFileDialog dialog(parentWidget(), title, m_lastFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A filter written "Text (shown) (patterns)" shows just "Text (shown)".
    static const QRegularExpression shownAndPatterns(QStringLiteral("\\)\\s*\\([^()]*\\)\\s*(;;|$)"));
    // The pattern needs a closing parenthesis, then a second parenthesised group, then ";;" or the
    // end. For example, "Sheets (xls) (*.xls *.xlsx)" matches, while "Sheets (*.xls)" does not and
    // keeps Qt's usual display.
    if (filter.contains(shownAndPatterns))
        dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // On cancel or an empty selection, the result is an empty string and m_lastFolder stays as it
    // was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    m_lastFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

QString QtUserDialogs::getSaveFileName(const QString &title, const QString &filter,
                                       const QString &defaultSuffix, const QString &suggestedPath)
{
    // A suggested path, when given, replaces the remembered folder as the starting place.
    QFileDialog dialog(parentWidget(), title, suggestedPath.isEmpty() ? m_lastFolder : suggestedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    m_lastFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

bool QtUserDialogs::chooseFont(QFont &font, const std::function<void(const QFont &)> &onApply)
{
    FontChooserDialog dialog(font, parentWidget());
    // The dialog is a local, so the connection ends when it is destroyed.
    if (onApply)
        QObject::connect(&dialog, &FontChooserDialog::applied, onApply);
    // On Cancel, font stays as passed, even if Apply already sent other fonts to onApply.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.chosenFont();
    return true;
}

bool QtUserDialogs::choosePrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, parentWidget());
    // The dialog writes the user's settings into printer. The return only says whether it was
    // accepted.
    return dialog.exec() == QDialog::Accepted;
}

bool QtUserDialogs::openWithShell(const QString &fileOrUrl)
{
    const QFileInfo file(fileOrUrl);
    // An existing path becomes a file URL built from its absolute path, so a relative name
    // resolves against the working directory. Any other text is interpreted by
    // QUrl::fromUserInput.
    const QUrl url = file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath())
                                   : QUrl::fromUserInput(fileOrUrl);
    // An invalid URL returns false without reaching the desktop.
    return url.isValid() && QDesktopServices::openUrl(url);
}

int QtUserDialogs::runModal(QDialog &dialog)
{
    return dialog.exec();
}
