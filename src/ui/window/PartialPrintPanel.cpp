/*
 * Builds the partial-print panel as a column of check boxes, one per switch command, with the
 * front commands above a divider and the back commands below, followed by four buttons. Each box
 * mirrors its command's checked state both ways: a user click sets the command, and a change to
 * the command from anywhere updates the box while the box's own signals stay quiet. The three
 * selection buttons change every command through setEach and then emit selectionChanged a single
 * time, while the close button only triggers the command it was given.
 */
#include "ui/window/PartialPrintPanel.h"

#include "ui/window/HintText.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The command's caption on the box, as the panel has always worded them
// (the school-name command's own caption keeps its historical typo).
QString boxCaption(const QAction *command)
{
    if (command->objectName() == QLatin1String("acPrintSchoolName"))
        return QStringLiteral("Назву навч. закладу та рік закінчення");
    return command->text();
}

QPushButton *panelButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

PartialPrintPanel::PartialPrintPanel(const QList<QAction *> &frontSwitches, const QList<QAction *> &backSwitches,
                                     QAction *closeCommand, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("PartialPrintPanel"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Друкувати:"), this);
    title->setObjectName(QStringLiteral("lblPartialPrintTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    for (QAction *command : frontSwitches)
        layout->addWidget(addSwitchBox(command));
    auto *divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("PartialPrintDivider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);
    for (QAction *command : backSwitches)
        layout->addWidget(addSwitchBox(command));

    layout->addSpacing(6);
    auto *all = panelButton(QStringLiteral("Відмітити всі"), QStringLiteral("btnCheckAll"), this);
    auto *none = panelButton(QStringLiteral("Зняти всі"), QStringLiteral("btnClearAll"), this);
    auto *invert = panelButton(QStringLiteral("Інвертувати вибір"), QStringLiteral("btnInvertSelection"), this);
    auto *close = panelButton(QStringLiteral("Закрити"), QStringLiteral("btnClosePartialPrint"), this);
    // The four buttons stack in the same column below the boxes, select-all first and close last.
    for (QPushButton *button : {all, none, invert, close})
        layout->addWidget(button);
    connect(all, &QPushButton::clicked, this, &PartialPrintPanel::checkAll);
    connect(none, &QPushButton::clicked, this, &PartialPrintPanel::clearAll);
    connect(invert, &QPushButton::clicked, this, &PartialPrintPanel::invertSelection);
    // Close only triggers closeCommand; hiding the panel is up to whatever that command runs.
    connect(close, &QPushButton::clicked, closeCommand, &QAction::trigger);

    // As wide as the right-hand panel it covers, or as its longest caption needs.
    setFixedSize(std::max(PanelWidth, sizeHint().width()), sizeHint().height());
    // Created hidden; it appears only when shown from outside.
    hide();
}

QCheckBox *PartialPrintPanel::addSwitchBox(QAction *command)
{
    // m_switches keeps the commands in the order their boxes were added, front then back, which is
    // the order setEach walks.
    m_switches.append(command);
    auto *box = new QCheckBox(boxCaption(command), this);
    // The box name swaps the command's two-letter prefix for "cb", so acPrintSchoolName gives
    // cbPrintSchoolName.
    box->setObjectName(QStringLiteral("cb") + command->objectName().mid(2));
    box->setToolTip(command->toolTip());
    // Starts from the command's current state, so a command that is already ticked shows a ticked
    // box.
    box->setChecked(command->isChecked());
    // The box follows its command whoever changes it (the three buttons).
    connect(command, &QAction::toggled, box, [box](bool on) {
        // The blocker stops the box's own toggled and stateChanged from firing while it copies the
        // command; clicked, which drives the command, comes only from the user anyway.
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    });
    connect(box, &QCheckBox::clicked, this, [this, command](bool on) {
        // A user click sets the command and reports one change; the command's toggled then reaches
        // the box, which already shows that state.
        command->setChecked(on);
        emit selectionChanged();
    });
    return box;
}

void PartialPrintPanel::setEach(const std::function<bool(bool)> &newState)
{
    // Every command is set first and the signal is sent once after the loop, so changing ten boxes
    // still reports one change; setChecked with the state a command already has emits no toggled.
    for (QAction *command : std::as_const(m_switches))
        command->setChecked(newState(command->isChecked()));
    emit selectionChanged();
}

void PartialPrintPanel::checkAll()
{
    setEach([](bool) { return true; });
}

void PartialPrintPanel::clearAll()
{
    setEach([](bool) { return false; });
}

void PartialPrintPanel::invertSelection()
{
    // Each command is flipped on its own, so with three of five ticked the other two end up
    // ticked.
    setEach([](bool on) { return !on; });
}
