/*
 * Builds the font menu from a fixed order of element font numbers and carries out its commands on
 * an ElementFonts store. Choosing an element opens the font dialog, whose Apply and OK both go
 * through ApplyElementFont. The reset item calls ApplyElementFont directly, and it asks before
 * resetting. Each change made there ends with the redraw callback given at construction.
 */
#include "ui/window/ElementFontCommands.h"

#include "ui/dialogs/UserDialogs.h"
#include "core/layout/ElementFonts.h"

#include <QMenu>
#include <QWidget>

namespace {

// Menu order differs from the numbering: the back-side items read
// electives, commendation subjects, then the rest of the back side.
constexpr int kMenuOrder[] = {1, 2, 3, 4, 0, 6, 7, 5, 0, AllElementFonts};

} // namespace

ElementFontCommands::ElementFontCommands(ElementFonts &fonts, UserDialogs &dialogs,
                                         std::function<void()> redraw, QObject *parent)
    : QObject(parent)
    , m_fonts(fonts)
    , m_dialogs(dialogs)
    , m_redraw(std::move(redraw))
{
}

QString ElementFontCommands::fontsCaption()
{
    return QStringLiteral("Шрифти...");
}

QString ElementFontCommands::fontsHint()
{
    return QStringLiteral("<b>Налаштування шрифтів...</b><p><p>Крім отримання бажаного зовнішнього "
                          "вигляду,<br>це може бути корисно, якщо, наприклад,<br>дуже довга назва "
                          "навчального закладу<br>не вміщується до бланку.");
}

QMenu *ElementFontCommands::createMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("FontsMenu"));
    populateMenu(menu);
    return menu;
}

void ElementFontCommands::populateMenu(QMenu *menu)
{
    // Each item's lambda captures its tag by value, so it does not need to read the action's data.
    for (const int tag : kMenuOrder) {
        if (tag == 0) {
            menu->addSeparator();
            continue;
        }
        const QString caption = tag == AllElementFonts
            ? QStringLiteral("Повернути всі шрифти за замовчуванням")
            : ElementFonts::menuCaption(ElementFont(tag));
        QAction *item = menu->addAction(caption);
        item->setData(tag);
        // Connected with this as the context object, so the items stop calling into it once it is
        // destroyed.
        connect(item, &QAction::triggered, this, [this, tag] {
            if (tag == AllElementFonts)
                ApplyElementFont(tag);
            else
                EditElementFont(tag);
        });
    }
}

void ElementFontCommands::popUpUnder(QMenu *menu, QWidget *button)
{
    // One pixel below the button's bottom edge, so the menu does not cover the button.
    menu->popup(button->mapToGlobal(button->rect().bottomLeft() + QPoint(0, 1)));
}

void ElementFontCommands::EditElementFont(int n)
{
    if (!ElementFonts::isElementFont(n))
        return;
    QFont font = m_fonts.font(ElementFont(n));
    // The callback handles Apply; a confirmed dialog leaves its final choice in font, which is
    // then applied as well.
    const bool confirmed = m_dialogs.chooseFont(font, [this, n](const QFont &applied) {
        ApplyElementFont(n, applied);
    });
    if (confirmed)
        ApplyElementFont(n, font);
}

void ElementFontCommands::ApplyElementFont(int n, const QFont &dialogFont)
{
    if (ElementFonts::isElementFont(n)) {
        m_fonts.setFont(ElementFont(n), dialogFont);
    } else if (n == AllElementFonts) {
        // Any answer other than Yes leaves the fonts as they are, but the redraw below still runs.
        const auto answer = m_dialogs.askYesNo(
            QStringLiteral("Ви дійсно бажаєте повернути\rвсі шрифти до налаштувань за замовчуванням?"));
        if (answer == UserDialogs::Answer::Yes)
            m_fonts.resetAll();
    } else {
        // Numbers that are neither an element font nor AllElementFonts return here, before the
        // redraw, so nothing happens.
        return;
    }
    if (m_redraw)
        m_redraw();
}
