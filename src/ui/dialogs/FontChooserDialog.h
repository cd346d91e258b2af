#pragma once

#include <QFontDialog>

// Qt's own font dialog with an "Застосувати" button that hands the font in
// the dialog to the caller while the dialog stays open. It lists scalable
// fonts that can write Ukrainian, which leaves symbol fonts out.
//
// It opens on the family that is actually drawn (the font database's
// substitute when the stored family is not installed), and what it hands
// back keeps whatever the user left alone exactly as stored: the family
// name, the size, bold and italic. Underline and strikeout never reach the
// paper, so the dialog offers no effects.
class FontChooserDialog : public QFontDialog
{
    Q_OBJECT

public:
    explicit FontChooserDialog(const QFont &initial, QWidget *parent = nullptr);

    // The element font the dialog's OK stands for.
    QFont chosenFont() const { return chosen(selectedFont()); }

signals:
    void applied(const QFont &font);

private:
    QFont chosen(const QFont &inDialog) const;
    void addApplyButton();
    void hideEffects();
    void restrictToCyrillic(const QFont &shown);

    QFont m_stored;
    QFont m_shown;
};
