/*
 * Builds the shared-data panel: the issue date with its alternative-entry box, the graduation
 * year, the head of school, and two group boxes of four school-name fields each, one for grade 9
 * and one for grade 11. Each school field carries a numeric tag, the grade base 90 or 110 plus its
 * row 0 to 3, from which callers tell the grade and the extra top and bottom rows apart. The panel
 * filters events on the year field, letting only digits be typed, and on the school fields,
 * reporting each focus-in through schoolFieldEntered. The extra rows start hidden and are toggled
 * by the arrow buttons or by setExtraRowVisible.
 */
#include "ui/window/SharedDataPanel.h"

#include "core/session/IniFile.h"
#include "ui/dialogs/UserDialogs.h"
#include "ui/window/HintText.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Name of the dynamic property that holds each school field's tag; tagOf reads it back.
const char *const kTag = "tarvilTag";

const QString kTopLabel = QStringLiteral("Додатковий рядок назви зверху (не стандарт)");
const QString kDownLabel = QStringLiteral("Додатковий рядок назви знизу (не стандарт)");
const QString kTop11Hint = QStringLiteral(
    "Додатковий рядок назви зверху (не стандарт)<p><p>Зверніть увагу, що це має сенс <b>тільки для старих "
    "бланків!<br>В нових бланках цього місця немає!</b>");
const QString kGroup9Hint = QStringLiteral("Назва навчального закладу <b>у знахідному</b> відмінку<br>(закінчив <b>що?</b>)");
const QString kGroup11Hint = QStringLiteral("Назва навчального закладу <b>у місцевому</b> відмінку<br>(здобув <b>у чому?</b>)");
const QString kShownOnBack = QStringLiteral("Відображається на задній стороні додатку");

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

SharedDataPanel::SharedDataPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("SharedDataPanel"));
    setFixedSize(PanelWidth, PanelHeight);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);

    auto *dateLabel = new QLabel(QStringLiteral("Дата видачі документу"), this);
    // Starts at today's date; dateChanged is connected after this, so the starting date does not
    // write a year into edGod.
    dtpDate = new QDateEdit(QDate::currentDate(), this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(IniFile::dateFormat());
    QFont bold = dtpDate->font();
    bold.setBold(true);
    dtpDate->setFont(bold);
    dtpDate->setFixedWidth(120);
    setHint(dtpDate, kShownOnBack);
    dateLabel->setBuddy(dtpDate);
    // Each date change overwrites the year field with that date's four-digit year, so a hand-typed
    // year lasts only until the date is changed again.
    connect(dtpDate, &QDateEdit::dateChanged, this, &SharedDataPanel::showYearOf);

    cbEmergencyDate = new QCheckBox(QStringLiteral("..."), this);
    cbEmergencyDate->setObjectName(QStringLiteral("cbEmergencyDate"));
    setHint(cbEmergencyDate, QStringLiteral("<b>Задіяти альтернативний спосіб введення дати</b>\r\n<p>Використовуйте цей "
                                            "спосіб введення дати,\r\n<p><b>тільки</b>, якщо основним способом не вдається!"));

    auto *godLabel = new QLabel(QStringLiteral("Рік випуску (якщо відрізняється від року видачі) "), this);
    godLabel->setWordWrap(true);
    edGod = new QLineEdit(this);
    edGod->setObjectName(QStringLiteral("edGod"));
    edGod->setFixedWidth(65);
    // Pasted text is held to digits as typed text is.
    edGod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edGod));
    // The filter blocks typed non-digits, and the validator, which allows any number of digits,
    // covers pasted text; ConfirmSharedData later accepts only two or four of them.
    edGod->installEventFilter(this);
    godLabel->setBuddy(edGod);

    auto *directorLabel = new QLabel(displayText(QStringLiteral("Керівник\r\nзакладу освіти:")), this);
    edDirectorShared = new QLineEdit(this);
    edDirectorShared->setObjectName(QStringLiteral("edDirectorShared"));
    setHint(edDirectorShared, kShownOnBack);
    directorLabel->setBuddy(edDirectorShared);

    auto *heading = boldLabel(QStringLiteral("Назва навчального закладу:"), this);
    heading->setObjectName(QStringLiteral("lblSchoolHeading"));
    setHint(heading, QStringLiteral("У 2013 році назву навчального закладу необхідно вводити <b>окремо для 9-го та 11-го "
                                    "класів</b>:<p><p>для 9-го -- <b>у знахідному</b> відмінку<br>(закінчив <b>що?</b>)<p>"
                                    "для 11-го -- <b>у місцевому</b> відмінку<br>(здобув <b>у чому?</b>)"));

    // Grade 9 is built first, so m_schoolFields lists its four fields before grade 11's.
    QWidget *group9 = createGradeGroup(QStringLiteral("9 клас (закінчив що?..)"), kGroup9Hint, 9);
    QWidget *group11 = createGradeGroup(QStringLiteral("11 клас (здобув у чому?..)"), kGroup11Hint, 11);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Скасувати"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);
    auto *dateRow = new QGridLayout;
    dateRow->addWidget(dateLabel, 0, 0);
    dateRow->addWidget(cbEmergencyDate, 0, 1, Qt::AlignRight);
    dateRow->addWidget(dtpDate, 1, 0, Qt::AlignLeft);
    layout->addLayout(dateRow);
    auto *godRow = new QHBoxLayout;
    godRow->addWidget(godLabel, 1);
    godRow->addWidget(edGod);
    layout->addLayout(godRow);
    auto *directorRow = new QHBoxLayout;
    directorRow->addWidget(directorLabel);
    directorRow->addWidget(edDirectorShared, 1);
    layout->addLayout(directorRow);
    layout->addWidget(heading);
    layout->addWidget(group9);
    layout->addWidget(group11);
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // Only the tags ending in 0 or 3, the top and bottom rows, are hidden, so the panel opens with
    // two main lines per grade.
    for (QLineEdit *field : std::as_const(m_schoolFields))
        if (isExtraRow(field))
            setExtraRowVisible(field, false);
    // The panel is created hidden.
    hide();
}

QWidget *SharedDataPanel::createGradeGroup(const QString &title, const QString &hint, int grade)
{
    auto *group = new QGroupBox(title, this);
    group->setObjectName(grade == 9 ? QStringLiteral("gbSchool_9") : QStringLiteral("gbSchool_11"));
    setHint(group, hint);
    const QString suffix = grade == 9 ? QStringLiteral("_9") : QStringLiteral("_11");
    // Tags run 90 to 93 for grade 9 and 110 to 113 for grade 11, in the order top, first, second,
    // bottom.
    const int tagBase = grade == 9 ? 90 : 110;
    struct Row
    {
        // A reference to the member pointer, so assigning row.field below sets edSchool1_9 and its
        // siblings.
        QLineEdit *&field;
        const char *name;
        QString label;
    };
    Row rows[] = {
        {grade == 9 ? edDopSchTop_9 : edDopSchTop_11, "edDopSchTop", kTopLabel},
        {grade == 9 ? edSchool1_9 : edSchool1_11, "edSchool1", QStringLiteral("Перший рядок назви навчального закладу")},
        {grade == 9 ? edSchool2_9 : edSchool2_11, "edSchool2", QStringLiteral("Другий рядок назви навчального закладу")},
        {grade == 9 ? edDopSchDown_9 : edDopSchDown_11, "edDopSchDown", kDownLabel},
    };
    auto *layout = new QGridLayout(group);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setVerticalSpacing(1);
    for (int i = 0; i < 4; ++i) {
        Row &row = rows[i];
        row.field = new QLineEdit(group);
        // For example "edSchool1" with "_9" gives edSchool1_9, and its label below becomes
        // lblSchool1_9 by dropping the leading "ed".
        row.field->setObjectName(QString::fromLatin1(row.name) + suffix);
        row.field->setProperty(kTag, tagBase + i);
        row.field->installEventFilter(this);
        auto *label = new QLabel(row.label, group);
        label->setObjectName(QStringLiteral("lbl") + row.field->objectName().mid(2));
        label->setBuddy(row.field);
        // Rows 0 and 3 are the extra rows; only the main lines get the group's hint here.
        const bool extra = i == 0 || i == 3;
        if (!extra)
            setHint(row.field, hint);
        // Labels sit on even grid rows and fields on the odd row below, spanning both columns, so
        // row i's label is at 2i and its field at 2i+1.
        layout->addWidget(label, i * 2, 0);
        layout->addWidget(row.field, i * 2 + 1, 0, 1, 2);
        // Fields and labels are appended together, keeping the two lists index-aligned for
        // setExtraRowVisible.
        m_schoolFields << row.field;
        m_schoolLabels << label;
    }
    // Grade 11's top row gets the longer hint that limits it to the old blanks.
    setHint(grade == 9 ? edDopSchTop_9 : edDopSchTop_11, grade == 9 ? kTopLabel : kTop11Hint);
    setHint(grade == 9 ? edDopSchDown_9 : edDopSchDown_11, kDownLabel);

    // The buttons sit beside the main lines they add a line to.
    QToolButton *&top = grade == 9 ? btnDopSchTop_9 : btnDopSchTop_11;
    QToolButton *&down = grade == 9 ? btnDopSchDown_9 : btnDopSchDown_11;
    createExtraRowButton(top, rows[0].field, QStringLiteral("btnDopSchTop") + suffix, grade == 9 ? kTopLabel : kTop11Hint,
                         QStringLiteral("▲"));
    createExtraRowButton(down, rows[3].field, QStringLiteral("btnDopSchDown") + suffix, kDownLabel, QStringLiteral("▼"));
    // Grid rows 2 and 4 hold the labels of the first and second lines, so the up arrow sits in
    // column 1 beside the first line's label and the down arrow beside the second's.
    layout->addWidget(top, 2, 1, Qt::AlignRight);
    layout->addWidget(down, 4, 1, Qt::AlignRight);
    // Column 0 takes all spare width, leaving column 1 just wide enough for the arrows.
    layout->setColumnStretch(0, 1);
    return group;
}

void SharedDataPanel::createExtraRowButton(QToolButton *&button, QLineEdit *field, const QString &name,
                                           const QString &hint, const QString &arrow)
{
    // Parented to the field's group box, the widget whose grid the button is placed in.
    button = new QToolButton(field->parentWidget());
    button->setObjectName(name);
    button->setText(arrow);
    button->setFixedSize(18, 16);
    button->setAutoRaise(true);
    setHint(button, hint);
    connect(button, &QToolButton::clicked, this, [this, field] {
        // Each click flips the row; a row being shown also takes focus, which through the event
        // filter emits schoolFieldEntered for it.
        const bool show = !isExtraRowShown(field);
        setExtraRowVisible(field, show);
        if (show)
            field->setFocus();
    });
}

QList<QLineEdit *> SharedDataPanel::schoolFields() const
{
    return m_schoolFields;
}

int SharedDataPanel::tagOf(const QLineEdit *field)
{
    // A null or untagged field reads as 0.
    return field ? field->property(kTag).toInt() : 0;
}

bool SharedDataPanel::isExtraRow(const QLineEdit *field)
{
    // The tag's last digit: 0 is the top row and 3 the bottom, so 113 is grade 11's bottom row and
    // 111 its first line.
    const int digit = tagOf(field) % 10;
    return digit == 0 || digit == 3;
}

void SharedDataPanel::setExtraRowVisible(QLineEdit *field, bool visible)
{
    const qsizetype i = m_schoolFields.indexOf(field);
    // A field that is not one of the school fields is ignored.
    if (i < 0)
        return;
    field->setVisible(visible);
    m_schoolLabels.at(i)->setVisible(visible);
}

bool SharedDataPanel::isExtraRowShown(const QLineEdit *field) const
{
    // isHidden reads the field's own flag, while isVisible would be false for every field whenever
    // the panel itself is closed.
    return !field->isHidden();
}

SchoolNameRecord SharedDataPanel::schoolNames() const
{
    // All eight fields are read whatever their visibility, so a hidden extra row still passes on
    // its text.
    SchoolNameRecord r;
    r.Grade9.setLine1(edSchool1_9->text());
    r.Grade9.setLine2(edSchool2_9->text());
    r.Grade9.setLineTop(edDopSchTop_9->text());
    r.Grade9.setLineDown(edDopSchDown_9->text());
    r.Grade11.setLine1(edSchool1_11->text());
    r.Grade11.setLine2(edSchool2_11->text());
    r.Grade11.setLineTop(edDopSchTop_11->text());
    r.Grade11.setLineDown(edDopSchDown_11->text());
    return r;
}

void SharedDataPanel::showYearOf(const QDate &date)
{
    // Padded to four digits, so year 999 gives "0999" while 2024 stays "2024".
    edGod->setText(QString::number(date.year()).rightJustified(4, u'0'));
}

bool SharedDataPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edGod && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Only digits and backspace are typed; keys that type nothing
        // (arrows, Home, shortcuts) keep working.
        const bool typesCharacter = !text.isEmpty() && text.at(0).isPrint();
        // A printable key whose text is not a single digit is swallowed by returning true: "7"
        // passes, "a" or "-" is dropped, and Backspace passes because its text is a control
        // character.
        if (typesCharacter && !(text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9'))
            return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // Only focus entering one of the eight school fields is reported; other watched widgets
        // are skipped.
        if (auto *field = qobject_cast<QLineEdit *>(watched); field && m_schoolFields.contains(field))
            emit schoolFieldEntered(field);
    }
    // Every other event, including the reported focus-in, goes on to the base filter, so only the
    // blocked keys are stopped here.
    return QFrame::eventFilter(watched, event);
}
