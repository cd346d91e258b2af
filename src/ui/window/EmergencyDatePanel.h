#pragma once

#include <QDate>
#include <QFrame>

class QLineEdit;

// The fallback way to type the issue date: a masked text field, for when
// the date picker cannot be used.
class EmergencyDatePanel : public QFrame
{
    Q_OBJECT

public:
    explicit EmergencyDatePanel(QWidget *parent = nullptr);

    static constexpr int PanelWidth = 297;
    static constexpr int PanelHeight = 83;

    QLineEdit *edEmergencyDate = nullptr;

    // The field's text with its separators and a space for every position
    // not typed yet: "  .  .    " when empty.
    QString text() const;
    // Day, month and four-digit year in the field's order.
    void setDate(const QDate &date);
    // The text read in the user's short date format (four-digit year);
    // invalid when it is not a date.
    QDate date() const;
    // The year as typed: characters 7 to 10 of the text.
    QString yearText() const;

    static QChar dateSeparator();
};
