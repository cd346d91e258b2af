#pragma once

#include <QFontDialog>

// Qt's own font dialog with an "Застосувати" button that hands the font in
// the dialog to the caller while the dialog stays open. It lists scalable
// fonts that can write Ukrainian, which leaves symbol fonts out.
class FontChooserDialog : public QFontDialog
{
    Q_OBJECT

public:
    explicit FontChooserDialog(const QFont &initial, QWidget *parent = nullptr);

signals:
    void applied(const QFont &font);

private:
    void addApplyButton();
    void restrictToCyrillic(const QFont &initial);
};
