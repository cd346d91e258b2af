#pragma once

#include "core/page/PrinterAdaptation.h"

#include <QFrame>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class DragTitleBar;

// The printer-adaptation panel: prints the test sheet, takes the four
// distances the user measured on it and turns them into the printer
// correction. It floats over the window and is dragged by its title bar.
//
// The panel holds the measurements (its fields and cbCross2Only; a value
// read from the settings stays exact until the user edits its field); the
// correction itself lives with the drawing state, so the panel reports it
// with correctionCalculated() and shows what it is given.
class AdaptToPrinterPanel : public QFrame
{
    Q_OBJECT

public:
    explicit AdaptToPrinterPanel(QWidget *parent = nullptr);

    PrinterMeasurements measurements() const;
    void setMeasurements(const PrinterMeasurements &measured);

    // lblXcorr and lblYcorr from the correction in effect.
    void showCorrection(PrinterCorrection correction);
    // "Розрахувати корекцію": the correction from the fields, reported and shown.
    void calculateCorrection();
    // "Скасувати корекцию": the nominal distances in the fields, then the calculation (zero).
    void cancelCorrection();
    // Keyboard focus to "Зліва (мітка 1)".
    void focusFirstField();

signals:
    void printTestSheetRequested();
    void correctionCalculated(PrinterCorrection correction);
    void closeRequested();

private:
    QDoubleSpinBox *addField(const QString &name, double PrinterMeasurements::*value);

    DragTitleBar *m_titleBar = nullptr;
    QDoubleSpinBox *m_xFact1 = nullptr;
    QDoubleSpinBox *m_yFact1 = nullptr;
    QDoubleSpinBox *m_xFact2 = nullptr;
    QDoubleSpinBox *m_yFact2 = nullptr;
    QLabel *m_xCorr = nullptr;
    QLabel *m_yCorr = nullptr;
    QCheckBox *m_cross2Only = nullptr;
    PrinterMeasurements m_measured;
};
