#pragma once

#include <QDialog>

class Layout;
class LayoutSpinField;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class UserDialogs;

// The layout dialog: the page size and every line's X and Y as fields the
// user can type, grouped by the phrases of the blank. Its fields are the
// layout's LayoutFields, so they always show what the last move, undo or
// opened file left there (or what the user typed since). It also owns the
// file operations on layouts; every successful save is announced later,
// through layoutSaved(), once the command that saved has finished.
class TBlankSettingsF : public QDialog
{
    Q_OBJECT

public:
    TBlankSettingsF(Layout &layout, UserDialogs &dialogs, QWidget *parent = nullptr);

    // Applies the fields and writes them into the file; false (with the
    // error shown) when the file could not be written.
    bool SaveSettings(const QString &fileName);
    // Opens a layout (a missing file or no name gives the built-in one) and shows it.
    void LoadSettings(const QString &fileName);
    // Into the current layout file, or through SaveAs without one. True when written.
    bool SaveBlank();
    // Asks for a file name and saves there; the file becomes current. True when written.
    bool SaveAs();
    // Asks for a layout file and opens it; it becomes current. True when one was chosen.
    bool OpenBlank();

    LayoutSpinField *spinField(const QString &name) const;

signals:
    void layoutSaved();

private:
    void buildBanner(QWidget *host, QGridLayout *grid);
    QWidget *buildFrontTab();
    QWidget *buildBackTab();
    void onOk();

    Layout &m_layout;
    UserDialogs &m_dialogs;
    QLineEdit *edPageHeight = nullptr;
    QLineEdit *edPageWidth = nullptr;
    QTabWidget *m_tabs = nullptr;
};
