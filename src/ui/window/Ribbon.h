#pragma once

#include <QTabWidget>

struct WindowActions;
class ClickableLabel;
class QCheckBox;
class QMenu;
class QToolButton;

// The ribbon over the preview: the "Меню" button with the main menu, and the
// pages "Дані", "Вигляд", "Макет", "Друк", "Допомога" with the window's
// commands, the print and fonts menus and the boxes that sit among them.
// Its widgets carry object names (tests and the window's settings find them
// by name); the window keeps the commands.
class Ribbon : public QTabWidget
{
    Q_OBJECT

public:
    Ribbon(const WindowActions &actions, QWidget *parent);

    QCheckBox *oldBlankBox() const { return m_oldBlank; }
    QCheckBox *autoNextBox() const { return m_autoNext; }
    QCheckBox *autoCheckUpdateBox() const { return m_autoCheckUpdate; }
    ClickableLabel *modifiedLabel() const { return m_modified; }
    QMenu *fontsMenu() const { return m_fontsMenu; }
    QToolButton *fontsButton() const { return m_fontsButton; }

    void showPrintPage();
    void showHelpPage();

private:
    void createMenus(const WindowActions &a);
    void createDataPage(const WindowActions &a);
    void createViewPage(const WindowActions &a);
    void createLayoutPage(const WindowActions &a);
    void createPrintPage(const WindowActions &a);
    void createHelpPage(const WindowActions &a);

    QMenu *m_mainMenu = nullptr;
    QMenu *m_printMenu = nullptr;
    QMenu *m_fontsMenu = nullptr;
    QWidget *m_printPage = nullptr;
    QWidget *m_helpPage = nullptr;
    QToolButton *m_fontsButton = nullptr;
    QCheckBox *m_oldBlank = nullptr;
    QCheckBox *m_autoNext = nullptr;
    QCheckBox *m_autoCheckUpdate = nullptr;
    ClickableLabel *m_modified = nullptr;
};
