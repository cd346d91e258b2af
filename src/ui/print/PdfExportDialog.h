#pragma once

#include <QDialog>

class QCheckBox;
class QRadioButton;

// What the user chose for a PDF copy of the class.
struct PdfExportChoice
{
    bool bothSides = false;              // else the side the preview shows
    bool allGraduates = false;           // else the selected graduate
    bool withBlankImitation = false;     // the grey blank under the data, for proofreading
};

// The small dialog in front of "Експорт у PDF...".
class PdfExportDialog : public QDialog
{
    Q_OBJECT

public:
    PdfExportDialog(const PdfExportChoice &initial, bool backSideShown, QWidget *parent = nullptr);

    PdfExportChoice choice() const;
    // Says that the printer correction does not reach the PDF.
    static QString correctionHint();

    // Shows the dialog modally; true and the choice when the user confirmed.
    static bool ask(QWidget *parent, bool backSideShown, PdfExportChoice &choice);

private:
    QRadioButton *m_shownSide = nullptr;
    QRadioButton *m_bothSides = nullptr;
    QRadioButton *m_selected = nullptr;
    QRadioButton *m_all = nullptr;
    QCheckBox *m_blank = nullptr;
};
