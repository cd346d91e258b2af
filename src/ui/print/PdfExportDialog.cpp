/*
 * Builds the PDF export dialog. It has two pairs of radio buttons for the side and the graduates,
 * a blank-imitation check box, a disabled note about the printer correction, and renamed OK and
 * Cancel buttons. The constructor checks the controls from an initial choice, and choice() reads
 * them back. ask() runs the dialog modally and overwrites the caller's choice only when the user
 * accepts.
 */
#include "ui/print/PdfExportDialog.h"


#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Placing a pair in the group's layout reparents the buttons to the group. Auto-exclusive radio
// buttons are exclusive among siblings, so each group holds its own pair.
QGroupBox *choiceGroup(const QString &title, QRadioButton *first, QRadioButton *second, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    return group;
}

} // namespace

PdfExportDialog::PdfExportDialog(const PdfExportChoice &initial, bool backSideShown, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PdfExportDialog"));
    setWindowTitle(QStringLiteral("Експорт у PDF"));

    // The first side option names the side the preview shows, front spread or back.
    m_shownSide = new QRadioButton(backSideShown ? QStringLiteral("Показана сторона (зворот)")
                                                 : QStringLiteral("Показана сторона (розворот з оцінками)"),
                                   this);
    m_shownSide->setObjectName(QStringLiteral("rbShownSide"));
    m_bothSides = new QRadioButton(QStringLiteral("Обидві сторони: розворот, потім зворот"), this);
    m_bothSides->setObjectName(QStringLiteral("rbBothSides"));
    m_selected = new QRadioButton(QStringLiteral("Виділений у списку випускник"), this);
    m_selected->setObjectName(QStringLiteral("rbSelectedGraduate"));
    m_all = new QRadioButton(QStringLiteral("Усі випускники списку (у порядку списку)"), this);
    m_all->setObjectName(QStringLiteral("rbAllGraduates"));
    m_blank = new QCheckBox(QStringLiteral("Додати сіре зображення бланка (для вичитки)"), this);
    m_blank->setObjectName(QStringLiteral("cbWithBlank"));
    m_blank->setToolTip(QStringLiteral("Тексти й лінії бланка друкуються сірим під даними,<br>"
                                       "щоб перевірити розташування перед друком на бланках"));

    // A PDF is not the printer: the correction measured for the printer would
    // only move the data off the blank wherever the PDF is printed later.
    auto *correctionNote = new QLabel(correctionHint(), this);
    correctionNote->setObjectName(QStringLiteral("lblCorrectionHint"));
    correctionNote->setWordWrap(true);
    // Disabling the label shows it greyed, as a note rather than a control.
    correctionNote->setEnabled(false);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The OK text carries an ellipsis because a save dialog follows.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Експортувати..."));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Скасувати"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(choiceGroup(QStringLiteral("Сторона додатка"), m_shownSide, m_bothSides, this));
    layout->addWidget(choiceGroup(QStringLiteral("Випускники"), m_selected, m_all, this));
    layout->addWidget(m_blank);
    layout->addWidget(correctionNote);
    layout->addWidget(buttons);
    // Only now is each pair of radio buttons in a group of its own.
    (initial.bothSides ? m_bothSides : m_shownSide)->setChecked(true);
    (initial.allGraduates ? m_all : m_selected)->setChecked(true);
    m_blank->setChecked(initial.withBlankImitation);
    // The size is fixed from the finished layout, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}

QString PdfExportDialog::correctionHint()
{
    return QStringLiteral("Корекція з \"Підлаштування до принтера...\" до PDF не застосовується: "
                          "вона діє лише під час друку на принтері.");
}

PdfExportChoice PdfExportDialog::choice() const
{
    PdfExportChoice c;
    // Each pair holds two buttons, so the second button's state alone decides each field.
    c.bothSides = m_bothSides->isChecked();
    c.allGraduates = m_all->isChecked();
    c.withBlankImitation = m_blank->isChecked();
    return c;
}

bool PdfExportDialog::ask(QWidget *parent, bool backSideShown, PdfExportChoice &choice)
{
    // The dialog lives on the stack and is destroyed when ask() returns.
    PdfExportDialog dialog(choice, backSideShown, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // On cancel, choice is left untouched.
    choice = dialog.choice();
    return true;
}
