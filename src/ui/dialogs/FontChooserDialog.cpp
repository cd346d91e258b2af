#include "ui/dialogs/FontChooserDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPushButton>

FontChooserDialog::FontChooserDialog(const QFont &initial, QWidget *parent)
    : QFontDialog(parent)
{
    // Only the widget-based dialog can carry an extra button.
    setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
    setCurrentFont(initial);
    restrictToCyrillic(initial);
    addApplyButton();
}

void FontChooserDialog::addApplyButton()
{
    auto *buttons = findChild<QDialogButtonBox *>();
    if (!buttons)
        return;
    QPushButton *apply = buttons->addButton(QStringLiteral("Застосувати"), QDialogButtonBox::ApplyRole);
    apply->setObjectName(QStringLiteral("btnApply"));
    connect(apply, &QPushButton::clicked, this, [this] { emit applied(currentFont()); });
}

void FontChooserDialog::restrictToCyrillic(const QFont &initial)
{
    // The dialog's only combo box is its writing-system filter; it reacts to
    // "activated", as if the user had picked the entry.
    auto *writingSystems = findChild<QComboBox *>();
    if (!writingSystems)
        return;
    const int cyrillic = writingSystems->findText(QFontDatabase::writingSystemName(QFontDatabase::Cyrillic));
    if (cyrillic < 0)
        return;
    writingSystems->setCurrentIndex(cyrillic);
    emit writingSystems->activated(cyrillic);
    setCurrentFont(initial);
}
