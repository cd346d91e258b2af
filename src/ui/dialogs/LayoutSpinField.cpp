/*
 * Binds a spin box's line edit to a LayoutField's text in both directions. Field changes are
 * copied into the edit, and every edit change is written back to the field. Typing is filtered by
 * a pattern chosen by the field's kind. The arrows put stepped text into the edit, so it reaches
 * the field by the same path.
 */
#include "ui/dialogs/LayoutSpinField.h"

#include "core/layout/LayoutFields.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

LayoutSpinField::LayoutSpinField(LayoutField &field, QWidget *parent)
    : QAbstractSpinBox(parent)
    , m_field(&field)
{
    setObjectName(field.name());
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setAccelerated(true);
    showFieldText();
    connect(&field, &LayoutField::textChanged, this, &LayoutSpinField::showFieldText);
    // Every change, whether typed or written by stepBy, goes to the field. Its textChanged then
    // calls showFieldText, which finds equal texts and stops the round trip.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_field)
            m_field->setText(text);
    });
}

void LayoutSpinField::showFieldText()
{
    // The edit is rewritten only when the texts differ, which breaks the loop between the two
    // connections.
    if (m_field && lineEdit()->text() != m_field->text())
        lineEdit()->setText(m_field->text());
}

QValidator::State LayoutSpinField::validate(QString &input, int &) const
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]*$"));
    static const QRegularExpression real(QStringLiteral("^-?[0-9]*([.,][0-9]*)?$"));
    // Non-Y fields accept only an optional minus and digits, such as "-12" or an empty text. Y
    // fields also accept one '.' or ',' with a fraction, such as "3,5". With no field, the
    // fraction pattern applies. Any other text is Invalid, so the keystroke is refused.
    const bool isX = m_field && m_field->kind() != LayoutField::Kind::Y;
    return (isX ? whole : real).match(input).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

void LayoutSpinField::keyPressEvent(QKeyEvent *event)
{
    // Negative X values come only from the arrows, never from typing.
    if (m_field && m_field->kind() != LayoutField::Kind::Y && event->text() == QStringLiteral("-")) {
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void LayoutSpinField::stepBy(int steps)
{
    if (!m_field)
        return;
    if (m_field->kind() == LayoutField::Kind::Y) {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // Each step adds 0.1 to the field's real value, printed with one decimal in the current
        // locale and without group separators. For example, 12.34 stepped once gives 12.4, or
        // "12,4" in a comma locale.
        lineEdit()->setText(locale.toString(m_field->realValue() + 0.1 * steps, 'f', 1));
    } else {
        // Each step adds one, and this path can go below zero.
        lineEdit()->setText(QString::number(m_field->wholeValue() + steps));
    }
}

QAbstractSpinBox::StepEnabled LayoutSpinField::stepEnabled() const
{
    // Both arrows stay enabled, since no bounds are kept here.
    return StepUpEnabled | StepDownEnabled;
}
