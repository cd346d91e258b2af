#pragma once

#include "ui/dialogs/UserDialogs.h"

#include <QPointer>
#include <QWidget>

// The real dialogs: Qt's message boxes, file, font and print dialogs, and the
// desktop's registered programs for files and addresses.
class QtUserDialogs : public UserDialogs
{
public:
    explicit QtUserDialogs(QWidget *parent = nullptr);

    // The window the dialogs are modal to; the main window sets itself once it exists.
    void setParentWidget(QWidget *parent) { m_parent = parent; }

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

private:
    QWidget *parentWidget() const;
    Answer ask(const QString &text, Icon icon, bool withCancel);

    QPointer<QWidget> m_parent;
    QString m_lastFolder;
};
