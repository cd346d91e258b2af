/*
 * Builds the modal layout dialog: a bold banner with digit-only page size edits above, two tabs of
 * grouped line fields for the blank's front spread and back, and a row of file and closing
 * buttons. Each line field is a LayoutSpinField bound to the LayoutField found in layout.fields()
 * under the Latin-1 name given in the specs here. The page edits are kept in step with their
 * LayoutFields in both directions. File work goes through UserDialogs and LayoutFile: SaveBlank,
 * SaveAs and OpenBlank keep m_layout.LastFileName as the current file, and each successful write
 * queues layoutSaved.
 */
#include "ui/dialogs/BlankSettingsDialog.h"

#include "core/layout/Layout.h"
#include "core/layout/LayoutFields.h"
#include "core/layout/LayoutFile.h"
#include "ui/dialogs/LayoutSpinField.h"
#include "ui/dialogs/UserDialogs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Shared by the open and save prompts, so both offer the same filter and default suffix.
const QString kLayoutFilter = QStringLiteral("Файли макетів бланків (*.blf)");
const QString kLayoutSuffix = QStringLiteral("blf");

// One row of a group: a field with its label, or (no field) a plain label.
struct FieldRow
{
    // Null means the row is only a label; otherwise the Latin-1 key of a field in the layout's
    // fields.
    const char *field;
    const char *label;
};

struct GroupSpec
{
    const char *caption;
    // An initializer_list only refers to an array that lives until the end of the full expression
    // that built it, so a GroupSpec is consumed within the same call, as groupGrid does.
    std::initializer_list<FieldRow> rows;
};

// Puts the phrase in double quotes after the singular or plural word for a line, then adds one
// space when trailingSpace is set; the front tab passes false and the back tab true.
QString quotedLine(const char *phrase, bool trailingSpace, bool plural = false)
{
    return QString::fromUtf8(plural ? "Лінії \"" : "Лінія \"") + QString::fromUtf8(phrase) + u'"'
           + (trailingSpace ? QStringLiteral(" ") : QString());
}

} // namespace

TBlankSettingsF::TBlankSettingsF(Layout &layout, UserDialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_layout(layout)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("BlankSettingsF"));
    setModal(true);

    auto *top = new QGridLayout(this);
    // Grid rows: 0 holds the banner and the page size, 1 the tabs across both columns, 2 the
    // buttons.
    buildBanner(this, top);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pcSides"));
    m_tabs->addTab(buildFrontTab(), QStringLiteral("Розворот з оцінками"));
    m_tabs->addTab(buildBackTab(), QStringLiteral("Задня частина"));
    top->addWidget(m_tabs, 1, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    // Every button has autoDefault off, so Enter goes only to OK, made default below, and not to
    // whichever button has focus.
    const auto button = [this, buttons](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton *open = button("btnOpenBlank", QStringLiteral("Відкрити..."));
    QPushButton *saveAs = button("btnSaveBlankAs", QStringLiteral("Зберегти як..."));
    buttons->addStretch(1);
    QPushButton *ok = button("btnBlankOK", QStringLiteral("OK"));
    QPushButton *cancel = button("btnBlankCancel", QStringLiteral("Скасувати"));
    QPushButton *apply = button("btnBlankApply", QStringLiteral("Застосувати"));
    ok->setDefault(true);
    top->addLayout(buttons, 2, 0, 1, 2);

    connect(open, &QPushButton::clicked, this, [this] { OpenBlank(); });
    connect(saveAs, &QPushButton::clicked, this, [this] { SaveAs(); });
    connect(ok, &QPushButton::clicked, this, &TBlankSettingsF::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Apply writes to the current file (or asks for one) without closing; the results of Open,
    // Save As and Apply are not used.
    connect(apply, &QPushButton::clicked, this, [this] { SaveBlank(); });
}

void TBlankSettingsF::buildBanner(QWidget *host, QGridLayout *grid)
{
    // The stored text carries a CRLF break, which displayText turns into a real two-line label.
    auto *banner = new QLabel(displayText(QStringLiteral("Всі відстані вимірюються в мм\r\n"
                                                         "від лівого та верхнього країв паперу до ліній.")), host);
    banner->setObjectName(QStringLiteral("lblBanner"));
    QFont bold = banner->font();
    bold.setBold(true);
    banner->setFont(bold);
    grid->addWidget(banner, 0, 0);

    auto *page = new QFormLayout;
    page->setLabelAlignment(Qt::AlignRight);
    // The page size is typed as digits only: it can be neither negative nor fractional.
    auto *digitsOnly = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), host);
    const auto pageField = [&](LayoutField *field, const QString &label) {
        auto *edit = new QLineEdit(field->text(), host);
        edit->setObjectName(field->name());
        edit->setValidator(digitsOnly);
        edit->setMaximumWidth(70);
        // Typing writes into the field. The field's change reaches the edit only when the texts
        // differ, so a value echoed back from the field does not rewrite the edit being typed in.
        connect(edit, &QLineEdit::textChanged, field, &LayoutField::setText);
        connect(field, &LayoutField::textChanged, edit, [edit](const QString &text) {
            if (edit->text() != text)
                edit->setText(text);
        });
        page->addRow(label, edit);
        return edit;
    };
    edPageHeight = pageField(m_layout.fields().pageHeight(), QStringLiteral("Висота бланку:"));
    edPageWidth = pageField(m_layout.fields().pageWidth(), QStringLiteral("Ширина бланку:"));
    // The page form sits in column 1, right-aligned beside the banner.
    grid->addLayout(page, 0, 1, Qt::AlignRight);
}

namespace {

// Rows with a null field become full-width labels. Others look up the named LayoutField and bind a
// spin field to it; the lookup result is dereferenced at once, so each name must exist in the
// layout's fields.
QGroupBox *groupBox(Layout &layout, const QString &caption, std::initializer_list<FieldRow> rows, QWidget *parent)
{
    auto *box = new QGroupBox(caption, parent);
    auto *form = new QFormLayout(box);
    // FieldsStayAtSizeHint keeps the spins at their own width instead of stretching across the
    // box.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setVerticalSpacing(4);
    for (const FieldRow &row : rows) {
        const QString label = displayText(QString::fromUtf8(row.label));
        if (!row.field) {
            form->addRow(new QLabel(label, box));
            continue;
        }
        LayoutField *field = layout.fields().field(QString::fromLatin1(row.field));
        auto *spin = new LayoutSpinField(*field, box);
        spin->setMinimumWidth(72);
        form->addRow(label, spin);
    }
    return box;
}

// Groups laid out row by row in the given number of columns.
QWidget *groupGrid(Layout &layout, std::initializer_list<GroupSpec> groups, int columns, QWidget *parent)
{
    auto *host = new QWidget(parent);
    auto *grid = new QGridLayout(host);
    grid->setContentsMargins(4, 4, 4, 4);
    // Group i goes to row i / columns, column i % columns; with 3 columns the fifth group (i = 4)
    // lands in row 1, column 1.
    int i = 0;
    for (const GroupSpec &g : groups) {
        grid->addWidget(groupBox(layout, QString::fromUtf8(g.caption), g.rows, host), i / columns, i % columns,
                        Qt::AlignTop);
        ++i;
    }
    return host;
}

// Plain forwarding to groupBox with a QString caption.
QGroupBox *captioned(Layout &layout, const QString &caption, std::initializer_list<FieldRow> rows, QWidget *parent)
{
    return groupBox(layout, caption, rows, parent);
}

// The grade 9 page comes first, so it is the one shown when the dialog opens.
QTabWidget *gradeTabs(const char *objectName, QWidget *grade9, QWidget *grade11, QWidget *parent)
{
    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(QString::fromLatin1(objectName));
    tabs->addTab(grade9, QStringLiteral("9 клас"));
    tabs->addTab(grade11, QStringLiteral("11 клас"));
    return tabs;
}

} // namespace

QWidget *TBlankSettingsF::buildFrontTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    Layout &l = m_layout;
    // AlignTop keeps each group at the top of its cell instead of centring it in a taller row.
    const auto at = [grid](QWidget *w, int row, int col) { grid->addWidget(w, row, col, Qt::AlignTop); };
    // Front tab: row 0 holds the series and number, name and school lines; row 1 the extra school
    // lines and the gender line; row 2 the subject lines and the grade tabs.
    at(captioned(l, QStringLiteral("Лінії серії та номера атестату"),
                 {{"edSeriaY", "Зверху (обидві)"}, {"edSeriaX", "Серія зліва"}, {"edNumberX", "Номер зліва"}}, tab), 0, 0);
    at(captioned(l, QStringLiteral("Лінії ПІБ"),
                 {{"edFio1Y", "Зверху (перша)"}, {"edFio2Y", "Зверху (друга)"}, {"edFio1X", "Зліва (обидві)"}}, tab), 0, 1);
    at(captioned(l, QStringLiteral("Лінії назви навчального закладу"),
                 {{"edSchool1Y", "Зверху (перша)"}, {"edSchool2Y", "Зверху (друга)"}}, tab), 0, 2);
    at(captioned(l, QStringLiteral("Додаткова лінія назви зверху (не стандарт)"),
                 {{"edSchoolTopDopY", "Зверху"}, {"edSchoolTopDopX", "Зліва"}}, tab), 1, 0);
    at(captioned(l, QStringLiteral("Додаткова лінія назви знизу (не стандарт)"),
                 {{"edSchoolLowDopY", "Зверху"}, {"edSchoolLowDopX", "Зліва"}}, tab), 1, 1);
    at(captioned(l, quotedLine("Пройш ____ державну ...", false),
                 {{"edRightGenderY", "Зверху"}, {"edRightGenderX", "Зліва"}}, tab), 1, 2);
    at(captioned(l, QStringLiteral("Лінії предметів лівої сторінки"),
                 {{"edLeftFirstSubjY", "Зверху перша лінія"}, {"edLeftLastY", "Зверху остання лінія"},
                  {"edLeftFirstSubjX", "Зліва предмети"}, {"edLeftFirstMarkX", "Зліва оцінки"}}, tab), 2, 0);
    at(captioned(l, QStringLiteral("Лінії предметів правої сторінки"),
                 {{"edRightFirstSubjY", "Зверху перша лінія"}, {"edRightLastY", "Зверху остання лінія"},
                  {"edDpaFirstY", "Зверху перша лінія предметів ДПА"}, {"edRightFirstSubjX", "Зліва предмети"},
                  {"edRightFirstMarkX", "Зліва оцінки"}}, tab), 2, 1);

    // One column, so the two groups of each grade stack vertically inside the grade tab.
    QWidget *grade9 = groupGrid(l, {
        {"Лінія \"закінчи __\"", {{"edLeftGenderY_9", "Зверху"}, {"edLeftGenderX_9", "Зліва"}}},
        {"Лінія \"у 20 ___ році\"", {{"edGodY_9", "Зверху"}, {"edGodX_9", "Зліва"}}},
    }, 1, tab);
    QWidget *grade11 = groupGrid(l, {
        {"Лінія \"здобу __\"", {{"edLeftGenderY_11", "Зверху"}, {"edLeftGenderX_11", "Зліва"}}},
        {"Лінія \"в 20 ___ році\"", {{"edGodY_11", "Зверху"}, {"edGodX_11", "Зліва"}}},
    }, 1, tab);
    at(gradeTabs("pcFrontGrades", grade9, grade11, tab), 2, 2);
    // The empty row 3 takes any extra height, keeping rows 0 to 2 packed at the top.
    grid->setRowStretch(3, 1);
    return tab;
}

QWidget *TBlankSettingsF::buildBackTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    Layout &l = m_layout;
    // span lets a widget cover several grid columns; it defaults to one.
    const auto at = [grid](QWidget *w, int row, int col, int span = 1) {
        grid->addWidget(w, row, col, 1, span, Qt::AlignTop);
    };
    at(captioned(l, quotedLine("...успішно засвої ___", true),
                 {{"edBackTopGenderY", "Зверху"}, {"edBackTopGenderX", "Зліва"}}, tab), 0, 0);
    at(captioned(l, QStringLiteral("Лінії факультативів"),
                 {{"edFacultFirstY", "Зверху (перша)"}, {"edFacultLastY", "Зверху (остання)"},
                  {"edFacultX", "Зліва (всі)"}}, tab), 0, 1);

    // The date box gets a second, nested box for the left positions of day, month and year, added
    // as a full-width row of its form.
    QGroupBox *date = captioned(l, QStringLiteral("Лінії дати видачі"), {{"edDateY", "Зверху (всі)"}}, tab);
    QGroupBox *dateLeft = captioned(l, QStringLiteral("Зліва лінії "),
                                    {{"edDayX", "числа"}, {"edMonthX", "місяця"}, {"edYearX", "року"}}, date);
    // The cast holds because groupBox gave every box a QFormLayout.
    static_cast<QFormLayout *>(date->layout())->addRow(dateLeft);
    at(date, 0, 2);

    // The continuation rows of the awards sit on the tab itself.
    auto *dop = new QWidget(tab);
    auto *dopRow = new QHBoxLayout(dop);
    dopRow->setContentsMargins(8, 0, 8, 0);
    // The four fields sit in one horizontal row, each label before its spin and 12 px between
    // pairs; their CRLF breaks make each label three lines tall after displayText.
    const FieldRow dopFields[] = {
        {"edDopAwardX", "Зліва \r\nдоп. \r\nграмоти 9"},
        {"edDopAwardY", "Зверху \r\nдоп. \r\nграмоти 9"},
        {"edDopAward11X", "Зліва \r\nдоп. \r\nграмоти 11"},
        {"edDopAward11Y", "Зверху \r\nдоп. \r\nграмоти11"},
    };
    for (const FieldRow &row : dopFields) {
        dopRow->addWidget(new QLabel(displayText(QString::fromUtf8(row.label)), dop));
        auto *spin = new LayoutSpinField(*l.fields().field(QString::fromLatin1(row.field)), dop);
        spin->setMinimumWidth(72);
        dopRow->addWidget(spin);
        dopRow->addSpacing(12);
    }
    dopRow->addStretch(1);
    // Row 1, spanning all three columns of the back tab.
    at(dop, 1, 0, 3);

    // Four groups in 3 columns: three on row 0, the "Directorʼs" line group alone at row 1, column
    // 0.
    QWidget *grade9 = groupGrid(l, {
        {"Лінія \"...одержа ___\" ", {{"edGet1X", "Зліва"}, {"edGet1Y", "Зверху"}, {nullptr, "Лінія трохи нижче:"},
                                       {"edGet2Y", "Зверху"}}},
        {"Лінії \"_____ нагороджен __\" ", {{"edAwardY", "Зверху (обидві)"},
                                             {"edBack9LowerGenderX", "Зліва Коротка (права) лінія"}}},
        {"Лінія \"Директор\" ", {{"edDirector9X", "Зліва"}, {"edDirector9Y", "Зверху"}}},
        {"Лінія \"Реєстраційний номер\" ", {{"edRegNum9X", "Зліва"}, {"edRegNum9Y", "Зверху"}}},
    }, 3, tab);
    // Seven groups in 4 columns: four on row 0 and three on row 1.
    QWidget *grade11 = groupGrid(l, {
        {"Лінія \"За ______ досягнення у\" ", {{"edZaX", "Зліва"}, {"edZaY", "Зверху"}}},
        {"Лінія \"нагороджен __ (медаллю)\" ", {{"edMedalluGenderX", "Зліва"}, {"edMedalluGenderY", "Зверху"}}},
        {"Лінія \"______ медаллю\" ", {{"edMedalluY", "Зверху"}}},
        {"Лінія \"вивченні ______ \" ", {{"edAward11X", "Зліва"}, {"edAward11Y", "Зверху"}}},
        {"Лінія \"...нагороджен __ (Похв. грамотою)\" ", {{"edBack11LowerGenderX", "Зліва"},
                                                           {"edBack11LowerGenderY", "Зверху"}}},
        {"Лінія \"Директор\" ", {{"edDirector11X", "Зліва"}, {"edDirector11Y", "Зверху"}}},
        {"Лінія \"Реєстраційний номер\" ", {{"edRegNum11X", "Зліва"}, {"edRegNum11Y", "Зверху"}}},
    }, 4, tab);
    at(gradeTabs("pcBackGrades", grade9, grade11, tab), 2, 0, 3);
    grid->setRowStretch(3, 1);
    return tab;
}

// Searches every descendant by object name; null when none matches.
LayoutSpinField *TBlankSettingsF::spinField(const QString &name) const
{
    return findChild<LayoutSpinField *>(name);
}

bool TBlankSettingsF::SaveSettings(const QString &fileName)
{
    QString error;
    // LayoutFile::save fills error on failure, and it is shown before false is returned.
    if (!LayoutFile::save(fileName, m_layout, &error)) {
        m_dialogs.showError(error);
        return false;
    }
    // Announced once the command that saved has finished (and SaveAs has
    // made the file current).
    QMetaObject::invokeMethod(this, &TBlankSettingsF::layoutSaved, Qt::QueuedConnection);
    return true;
}

void TBlankSettingsF::LoadSettings(const QString &fileName)
{
    // Returns nothing; whatever load leaves in m_layout reaches the widgets through their bound
    // LayoutFields.
    LayoutFile::load(fileName, m_layout);
}

bool TBlankSettingsF::SaveBlank()
{
    // An empty LastFileName means there is no current file yet, so the user is asked for one.
    if (!m_layout.LastFileName.isEmpty())
        return SaveSettings(m_layout.LastFileName);
    return SaveAs();
}

bool TBlankSettingsF::SaveAs()
{
    const QString path = m_dialogs.getSaveFileName(QStringLiteral("Зберегти макет як..."), kLayoutFilter,
                                                   kLayoutSuffix, m_layout.LastFileName);
    // An empty path is a cancelled prompt. LastFileName changes only after a successful write, so
    // a failed save keeps the old current file.
    if (path.isEmpty() || !SaveSettings(path))
        return false;
    m_layout.LastFileName = path;
    return true;
}

bool TBlankSettingsF::OpenBlank()
{
    // A name that does not exist yet opens as the built-in layout and is
    // written at the next save.
    const QString path = m_dialogs.getOpenFileName(QStringLiteral("Відкрити макет..."), kLayoutFilter, kLayoutSuffix,
                                                   false);
    if (path.isEmpty())
        return false;
    LoadSettings(path);
    // Becomes current whatever LoadSettings did with the name.
    m_layout.LastFileName = path;
    return true;
}

void TBlankSettingsF::onOk()
{
    // Closes also when the save dialog was cancelled: the typed values stay in the fields.
    SaveBlank();
    // A failed write closes too, after its error was shown.
    accept();
}
