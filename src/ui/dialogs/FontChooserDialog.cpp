#include "ui/dialogs/FontChooserDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

FontChooserDialog::FontChooserDialog(const QFont &initial, QWidget *parent)
    : QFontDialog(parent)
    , m_stored(initial)
    , m_shown(initial)
{
    // A family that is not installed would leave the dialog on whatever its
    // list starts with; show the one the preview and the printer really use.
    m_shown.setFamily(QFontInfo(initial).family());
    // Only the widget-based dialog can carry an extra button.
    setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
    setCurrentFont(m_shown);
    restrictToCyrillic(m_shown);
    hideEffects();
    addApplyButton();
}

QFont FontChooserDialog::chosen(const QFont &inDialog) const
{
    QFont font = m_stored;
    if (inDialog.family() != m_shown.family())
        font.setFamily(inDialog.family());
    if (inDialog.pointSize() > 0 && inDialog.pointSize() != m_shown.pointSize())
        font.setPointSize(inDialog.pointSize());
    font.setBold(inDialog.bold());
    font.setItalic(inDialog.italic());
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

void FontChooserDialog::hideEffects()
{
    // The dialog's only check boxes are underline and strikeout, in one group.
    for (QCheckBox *box : findChildren<QCheckBox *>()) {
        box->setChecked(false);
        box->hide();
        if (QWidget *group = box->parentWidget(); group && group != this)
            group->hide();
    }
    // The sample shared its rows with the effects; without them it shrank
    // to a strip too low to show a line of text.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        if (auto *sample = qobject_cast<QGroupBox *>(edit->parentWidget()))
            sample->setMinimumHeight(3 * QFontMetrics(m_shown).height() + 2 * fontMetrics().height());
}

void FontChooserDialog::addApplyButton()
{
    auto *buttons = findChild<QDialogButtonBox *>();
    if (!buttons)
        return;
    QPushButton *apply = buttons->addButton(QStringLiteral("Застосувати"), QDialogButtonBox::ApplyRole);
    apply->setObjectName(QStringLiteral("btnApply"));
    connect(apply, &QPushButton::clicked, this, [this] { emit applied(chosen(currentFont())); });
}

void FontChooserDialog::restrictToCyrillic(const QFont &shown)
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
    setCurrentFont(shown);
}
