/*
 * Builds a floating panel where the user prints a test sheet, enters four measured distances and
 * gets a printer correction from them. Each spin box writes into m_measured through a pointer to
 * member, so the calculation reads m_measured and not the fields' one-decimal display.
 * setMeasurements fills the fields with their signals blocked so that this write-back cannot round
 * loaded values. Calculating emits correctionCalculated and then shows the result in the two bold
 * labels. Cancelling loads the nominal distances for the checkbox's state and calculates again.
 */
#include "ui/window/AdaptToPrinterPanel.h"

#include "ui/dialogs/UserDialogs.h"
#include "ui/window/DragTitleBar.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace {

QFont boldFont(const QWidget *widget)
{
    QFont f = widget->font();
    f.setBold(true);
    return f;
}

QPushButton *panelButton(const QString &stored, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(displayText(stored), parent);
    button->setObjectName(name);
    return button;
}

// The fields accept any distance a ruler could give on a sheet, and more:
// the calculation takes whatever they hold.
constexpr double FieldLimit = 9999.9;

} // namespace

AdaptToPrinterPanel::AdaptToPrinterPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("AdaptToPrinterPanel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);

    // The panel is the title bar's parent, so dragging the bar moves this whole frame.
    m_titleBar = new DragTitleBar(QStringLiteral("Підлаштування до принтера"), this);
    connect(m_titleBar, &DragTitleBar::closeClicked, this, &AdaptToPrinterPanel::closeRequested);

    auto *printSheet = panelButton(QStringLiteral("Роздрукувати\r\nтестову розмітку"),
                                   QStringLiteral("btnPrintTestSheet"), this);
    connect(printSheet, &QPushButton::clicked, this, &AdaptToPrinterPanel::printTestSheetRequested);

    auto *instruction = new QLabel(displayText(QStringLiteral(
                                       "На роздрукованій тестовій розмітці\r\nвиміряйте в міліметрах відстані\r\n"
                                       "від лівого та від верхнього країв паперу\r\nдо центрів міток")),
                                   this);
    instruction->setObjectName(QStringLiteral("lblInstruction"));

    auto *measured = new QGroupBox(QStringLiteral("Виміряне"), this);
    measured->setObjectName(QStringLiteral("gbMeasured"));
    auto *fields = new QFormLayout(measured);
    // Each field is bound to its own PrinterMeasurements member, so editing one field never
    // changes another member.
    m_xFact1 = addField(QStringLiteral("edXFact1"), &PrinterMeasurements::XFact1);
    m_yFact1 = addField(QStringLiteral("edYFact1"), &PrinterMeasurements::YFact1);
    m_xFact2 = addField(QStringLiteral("edXFact2"), &PrinterMeasurements::XFact2);
    m_yFact2 = addField(QStringLiteral("edYFact2"), &PrinterMeasurements::YFact2);
    fields->addRow(QStringLiteral("Зліва (мітка 1)"), m_xFact1);
    fields->addRow(QStringLiteral("Зверху (мітка 1)"), m_yFact1);
    fields->addRow(QStringLiteral("Зліва (мітка 2)"), m_xFact2);
    fields->addRow(QStringLiteral("Зверху (мітка 2)"), m_yFact2);
    // Tab order follows the form: each mark's left distance, then its top distance.
    setTabOrder(m_xFact1, m_yFact1);
    setTabOrder(m_yFact1, m_xFact2);
    setTabOrder(m_xFact2, m_yFact2);

    // The labels start with PrinterAdaptation's initial texts, and showCorrection replaces them.
    m_xCorr = new QLabel(PrinterAdaptation::initialHorizontalLabel(), this);
    m_xCorr->setObjectName(QStringLiteral("lblXcorr"));
    m_yCorr = new QLabel(PrinterAdaptation::initialVerticalLabel(), this);
    m_yCorr->setObjectName(QStringLiteral("lblYcorr"));
    for (QLabel *label : {m_xCorr, m_yCorr}) {
        label->setFont(boldFont(label));
        // The widened number lines up only with its spaces kept.
        label->setTextFormat(Qt::PlainText);
    }

    m_cross2Only = new QCheckBox(QStringLiteral("Використовувати тільки мітку 2 !"), this);
    m_cross2Only->setObjectName(QStringLiteral("cbCross2Only"));
    m_cross2Only->setFont(boldFont(m_cross2Only));
    // This checked state is overridden by the setMeasurements call at the end of the constructor,
    // which takes Cross2Only from a default PrinterMeasurements; from then on the lambda keeps
    // m_measured in step with the user's clicks.
    m_cross2Only->setChecked(true);
    connect(m_cross2Only, &QCheckBox::toggled, this, [this](bool on) { m_measured.Cross2Only = on; });

    auto *calculate = panelButton(QStringLiteral("Розрахувати\r\nкорекцію"), QStringLiteral("btnCalculate"), this);
    auto *cancel = panelButton(QStringLiteral("Скасувати корекцию"), QStringLiteral("btnCancelCorrection"), this);
    auto *close = panelButton(QStringLiteral("Закрити"), QStringLiteral("btnCloseAdapt"), this);
    connect(calculate, &QPushButton::clicked, this, &AdaptToPrinterPanel::calculateCorrection);
    connect(cancel, &QPushButton::clicked, this, &AdaptToPrinterPanel::cancelCorrection);
    connect(close, &QPushButton::clicked, this, &AdaptToPrinterPanel::closeRequested);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->setSpacing(6);
    body->addWidget(printSheet);
    body->addSpacing(4);
    body->addWidget(instruction);
    body->addSpacing(4);
    body->addWidget(measured);
    body->addSpacing(4);
    body->addWidget(m_xCorr);
    body->addWidget(m_yCorr);
    body->addSpacing(4);
    body->addWidget(m_cross2Only);
    body->addSpacing(4);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(calculate);
    auto *rightColumn = new QVBoxLayout;
    rightColumn->addWidget(cancel);
    rightColumn->addWidget(close);
    buttons->addLayout(rightColumn);
    body->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addLayout(body);

    // Default measurements go through the same path as loaded ones, so the fields, the checkbox
    // and m_measured agree from the start; the size is fixed only after every widget is in the
    // layout.
    setMeasurements(PrinterMeasurements());
    setFixedSize(sizeHint());
    hide();
}

QDoubleSpinBox *AdaptToPrinterPanel::addField(const QString &name, double PrinterMeasurements::*value)
{
    auto *field = new QDoubleSpinBox(this);
    field->setObjectName(name);
    field->setDecimals(1);
    field->setSingleStep(0.1);
    // The range is symmetric around zero, so negative distances can be entered too.
    field->setRange(-FieldLimit, FieldLimit);
    field->setSuffix(QStringLiteral(" мм"));
    field->setAlignment(Qt::AlignRight);
    // What the user types replaces the distance; one read from the settings
    // stays exact until then, even where the field shows it to one decimal.
    connect(field, &QDoubleSpinBox::valueChanged, this, [this, value](double typed) { m_measured.*value = typed; });
    return field;
}

PrinterMeasurements AdaptToPrinterPanel::measurements() const
{
    return m_measured;
}

void AdaptToPrinterPanel::setMeasurements(const PrinterMeasurements &measured)
{
    m_measured = measured;
    // m_measured is assigned first because the blocked setValue calls below never reach the
    // write-back lambdas.
    const std::pair<QDoubleSpinBox *, double> fields[] = {
        {m_xFact1, measured.XFact1}, {m_yFact1, measured.YFact1}, {m_xFact2, measured.XFact2}, {m_yFact2, measured.YFact2}};
    for (const auto &[field, value] : fields) {
        // Blocked so valueChanged does not write the field's one-decimal value over the exact one;
        // for example 12.34 from the settings shows as 12.3 but stays 12.34 in m_measured.
        const QSignalBlocker quiet(field);
        field->setValue(value);
    }
    const QSignalBlocker quiet(m_cross2Only);
    m_cross2Only->setChecked(measured.Cross2Only);
}

void AdaptToPrinterPanel::showCorrection(PrinterCorrection correction)
{
    m_xCorr->setText(PrinterAdaptation::horizontalLabel(correction.x, locale()));
    m_yCorr->setText(PrinterAdaptation::verticalLabel(correction.y, locale()));
}

void AdaptToPrinterPanel::calculateCorrection()
{
    // The calculation uses m_measured, so exact values loaded from the settings are used even
    // where the fields show them rounded.
    const PrinterCorrection correction = PrinterAdaptation::calculate(measurements());
    // Emitted before the labels change, and the labels show this correction whatever the receiver
    // does with it.
    emit correctionCalculated(correction);
    showCorrection(correction);
}

void AdaptToPrinterPanel::cancelCorrection()
{
    // The checkbox's state chooses which nominal distances are loaded; calculating from them gives
    // the zero correction, which is reported like any other.
    setMeasurements(PrinterAdaptation::nominal(m_cross2Only->isChecked()));
    calculateCorrection();
}

void AdaptToPrinterPanel::focusFirstField()
{
    // Selecting all lets the first digit typed replace the old value.
    m_xFact1->setFocus(Qt::OtherFocusReason);
    m_xFact1->selectAll();
}
