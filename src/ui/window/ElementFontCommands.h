#pragma once

#include <QFont>
#include <QObject>

#include <functional>

class ElementFonts;
class QMenu;
class QWidget;
class UserDialogs;

// The font commands of the window: the font menu, editing one element font
// in the font dialog and resetting all seven. Every change ends in a redraw
// of the preview so the user sees what will print.
class ElementFontCommands : public QObject
{
    Q_OBJECT

public:
    ElementFontCommands(ElementFonts &fonts, UserDialogs &dialogs, std::function<void()> redraw,
                        QObject *parent = nullptr);

    static QString fontsCaption();   // acFonts
    static QString fontsHint();

    // FontsMenu: items in menu order, each carrying its element font number
    // (or -1 for the reset) as its data.
    QMenu *createMenu(QWidget *parent);
    // The same items added to an existing menu.
    void populateMenu(QMenu *menu);
    // Pops the menu up with its top-left corner at the button's bottom-left corner.
    static void popUpUnder(QMenu *menu, QWidget *button);

    // n = 1..7: the font dialog for that element; Apply and OK change it.
    void EditElementFont(int n);
    // n = 1..7: the element takes the font; n = -1: after the question, all
    // seven go back to their defaults. Either way the preview is redrawn.
    // Any other n does nothing.
    void ApplyElementFont(int n, const QFont &dialogFont = QFont());

private:
    ElementFonts &m_fonts;
    UserDialogs &m_dialogs;
    std::function<void()> m_redraw;
};
