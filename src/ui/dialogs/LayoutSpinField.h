#pragma once

#include <QAbstractSpinBox>
#include <QPointer>

class LayoutField;

// A coordinate field of the layout dialog: a spin field whose text is the
// text of its LayoutField, both ways. The text is kept as typed (an emptied
// field is legitimate: the line then takes the field's fallback), so no
// fix-up ever rewrites it. X fields take whole millimetres and no typed
// minus sign; Y fields take a fraction with either decimal separator.
class LayoutSpinField : public QAbstractSpinBox
{
    Q_OBJECT

public:
    LayoutSpinField(LayoutField &field, QWidget *parent = nullptr);

    LayoutField *field() const { return m_field; }
    using QAbstractSpinBox::lineEdit;

    QValidator::State validate(QString &input, int &pos) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showFieldText();

    QPointer<LayoutField> m_field;
};
