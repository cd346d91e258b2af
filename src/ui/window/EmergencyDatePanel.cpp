/*
 * A fallback panel with one masked line edit for a document date, under a red warning. Both the
 * mask and the text that setDate writes use a separator taken from the locale's short date format.
 * date() first tries the settings file's date format and then the day, month, year pattern with
 * that separator. text() turns untyped positions into spaces, and yearText reads the year from a
 * fixed position.
 */
#include "ui/window/EmergencyDatePanel.h"

#include "core/session/IniFile.h"
#include "ui/dialogs/UserDialogs.h"
#include "ui/window/HintText.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>

EmergencyDatePanel::EmergencyDatePanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("EmergencyDatePanel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);

    auto *warning = new QLabel(
        displayText(QStringLiteral("Використовуйте цей спосіб введення дати,\r\nтільки якщо основним способом не вдається!")),
        this);
    warning->setObjectName(QStringLiteral("lblEmergencyWarning"));
    warning->setAlignment(Qt::AlignCenter);
    warning->setStyleSheet(QStringLiteral("color: red;"));
    QFont warningFont = warning->font();
    warningFont.setBold(true);
    // Two lines of bold text in the designed width.
    warningFont.setPointSizeF(warningFont.pointSizeF() * 0.85);
    warning->setFont(warningFont);

    auto *label = new QLabel(QStringLiteral("Дата видачі документу"), this);
    label->setObjectName(QStringLiteral("lblEmergencyDate"));
    label->setStyleSheet(QStringLiteral("color: red;"));

    edEmergencyDate = new QLineEdit(this);
    edEmergencyDate->setObjectName(QStringLiteral("edEmergencyDate"));
    edEmergencyDate->setAlignment(Qt::AlignCenter);
    const QString sep = dateSeparator();
    // Two digits, separator, two digits, separator, four digits; the ';_' part shows each untyped
    // position as '_', so with '.' an empty field displays __.__.____.
    edEmergencyDate->setInputMask(QStringLiteral("99") + sep + QStringLiteral("99") + sep + QStringLiteral("9999;_"));
    edEmergencyDate->setFixedWidth(110);
    setHint(edEmergencyDate, QStringLiteral("В форматі <i>ДД.ММ.ГГГГ   </i>  "));
    label->setBuddy(edEmergencyDate);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    layout->addWidget(warning);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    layout->addWidget(edEmergencyDate, 0, Qt::AlignHCenter);
    // The designed size, or more where the screen's fonts need it.
    const QSize hint = sizeHint();
    setFixedSize(std::max(PanelWidth, hint.width()), std::max(PanelHeight, hint.height()));
    hide();
}

QChar EmergencyDatePanel::dateSeparator()
{
    // The first non-letter in the short format is the separator: "dd.MM.yyyy" gives '.', "M/d/yy"
    // gives '/'. A format with none falls back to '.'.
    for (const QChar c : QLocale().dateFormat(QLocale::ShortFormat))
        if (!c.isLetter())
            return c;
    return u'.';
}

// Underscores become spaces, so a half-typed "12.0_.____" reads as "12.0 .    ".
QString EmergencyDatePanel::text() const
{
    // Qt drops the untyped positions from text(); the display keeps them as '_'.
    return edEmergencyDate->displayText().replace(u'_', u' ');
}

// An invalid QDate formats to an empty string, which leaves the mask blank.
void EmergencyDatePanel::setDate(const QDate &date)
{
    const QString sep = dateSeparator();
    edEmergencyDate->setText(date.toString(QStringLiteral("dd") + sep + QStringLiteral("MM") + sep
                                           + QStringLiteral("yyyy")));
}

QDate EmergencyDatePanel::date() const
{
    // Trimmed so that spaces from untyped positions at either end do not reach the parsers; if
    // both attempts fail, an invalid QDate is returned.
    const QString typed = text().trimmed();
    QDate d = QLocale().toDate(typed, IniFile::dateFormat());
    if (!d.isValid()) {
        const QString sep = dateSeparator();
        // This pattern matches what setDate writes, so a date set by the program reads back even
        // when the settings format differs.
        d = QDate::fromString(typed, QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy"));
    }
    return d;
}

// The year takes positions 6..9, after a two-digit day, a two-digit month and two one-character
// separators, as the mask lays them out; a half-typed year "20__" yields "20".
QString EmergencyDatePanel::yearText() const
{
    // Untyped positions are not digits; the year field takes digits only.
    return text().mid(6, 4).remove(u' ');
}
