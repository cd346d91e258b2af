// The window's commands: captions, shortcuts, hints and states at start.
#include "ui/window/MainWindow.h"

#include "ui/window/CommandGuard.h"
#include "ui/window/HintText.h"
#include "core/session/WindowTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QKeySequence>

namespace {

// One row of ActionTable: everything CreateActions needs to build a single QAction and store it in
// the window. The strings are static literals read once at start, so a row owns nothing.
struct ActionSpec
{
    // Pointer to the QAction * field of WindowActions that this row fills. CreateActions writes
    // the new action through it, so two rows naming the same field would leave the earlier action
    // reachable only through the window's action list.
    QAction *WindowActions::*member;
    // Becomes the action's object name. It is read as Latin-1, so it must stay plain ASCII.
    const char *name;
    // UTF-8 text used as the menu text and, unchanged, as the ribbon's icon text.
    const char *caption;
    // Parsed by QKeySequence in its portable text form. CreateActions tests only the first
    // character, so any non-empty text goes to the parser.
    const char *shortcut;   // portable text, "" = none
    // Passed to setCheckable. Every row with checked set to true also has this set, which matters
    // because QAction ignores setChecked on an action that is not checkable.
    bool autoCheck;         // flips its checked state whenever it runs
    // Starting check state. BindOptionActions copies it into the composition options, so
    // acPrintFIO starting checked makes PrintFIO start true.
    bool checked;
    // Starting enabled state. The print, printer choice, PDF and check commands start disabled,
    // and UpdateActions enables them once the graduate list has entries. acSaveBlankSettings
    // starts disabled because its enabled state doubles as the layout's modified flag.
    bool enabled;
    // Joined to the resource prefix ":/icons/", so "undo.svg" loads ":/icons/undo.svg". Only the
    // first character decides whether an icon is set.
    const char *icon;       // file under :/icons/, "" = none
    // Rich text handed to setHint; nullptr skips the call. acSharedData has nullptr here because
    // CreateActions sets its hint from WindowTexts after the loop.
    const char *hint;
};

// The table of commands, in the order of the window's command list.
const ActionSpec ActionTable[] = {
    {&WindowActions::acImportFromExcel, "acImportFromExcel", "Імпортувати оціночну відомість...", "Ctrl+O", false, false, true, "import.svg",
     "<b>Імпорт даних з оціночної відомості MS Excel... (Ctrl+O)</b><p><p>Імпортувати дані з оціночної відомості,<br>що створена з наданого шаблону"},
    {&WindowActions::acOpenTemplate, "acOpenTemplate", "Створити оціночну відомість...", "Ctrl+N", false, false, true, "template.svg",
     "<b>Створення оціночної відомості... (Ctrl+N)</b><p><p>Відкрити шаблон Excel для введення даних.<br>Саме цю оціночну відомость слід импортувати до програми."},
    {&WindowActions::acSharedData, "acSharedData", "Спільні дані...", "", false, false, true, "shared-data.svg", nullptr},
    {&WindowActions::acSetClass, "acSetClass", "Поточний клас", "", false, false, true, "",
     "<b>Перемикання шаблону в залежності від класу</b><p><p>Це необов'язково робити вручну, якщо в оціночній відомості<br>правильно вказаний клас (велике червоне число <u>9 або 11</u> зліва зверху).<br>У цьому випадку після імпорту оціночної відомості<br>шаблон переключиться автоматично."},
    {&WindowActions::acBlankAppearance, "acBlankAppearance", "Показати бланк", "", true, true, true, "blank.svg",
     "<b>Показати / Сховати бланк додатку</b><p><p>Бланк показано сірим кольором тільки на попередньому перегляді.<br>На принтер він не виводиться."},
    {&WindowActions::acSideSwitch, "acSideSwitch", "Перегорнути додаток", "", true, false, true, "side.svg",
     "Переключення до розвороту з оцінками<br>або до задньої сторони додатку"},
    {&WindowActions::acBlankSettings, "acBlankSettings", "Налаштувати макет бланку...", "", false, false, true, "layout-settings.svg",
     "<b>Відкриття діалогового вікна для налаштування макету бланку...</b><p><p>У цьому вікні також можна зберегти налаштування до файлу<br>або завантажити попередньо збережені налаштування"},
    {&WindowActions::acSaveBlankSettings, "acSaveBlankSettings", "Зберегти зміни макету", "Ctrl+S", false, false, false, "save.svg",
     "<b>Зберегти зміни макету</b><p><p>Якщо необхідно зберегти зміни під іншим ім'ям,<br>виберіть в меню пункт \"Зберегти макет як...\""},
    {&WindowActions::acSaveBlankAs, "acSaveBlankAs", "Зберегти макет як...", "Ctrl+Alt+S", false, false, true, "save-as.svg",
     "<b>Зберегти макет як...</b><p><p>Вибір розташування та імені файла<br>для збереження змін макету"},
    {&WindowActions::acOpenBlank, "acOpenBlank", "Відкрити макет...", "", false, false, true, "open.svg",
     "<b>Відкрити макет...</b><p><p>Відкриття раніш збереженого макету бланка"},
    {&WindowActions::acRestoreDefaultBlank, "acRestoreDefaultBlank", "Відновити налаштування макету за замовчуванням", "", false, false, false, "restore.svg",
     "Відновити налаштування макету за замовчуванням"},
    {&WindowActions::acUndo, "acUndo", "Скасувати", "Ctrl+Z", false, false, false, "undo.svg",
     "Скасувати останню зміну макета"},
    {&WindowActions::acFonts, "acFonts", "Шрифти...", "", false, false, true, "fonts.svg",
     "<b>Налаштування шрифтів...</b><p><p>Крім отримання бажаного зовнішнього вигляду,<br>це може бути корисно, якщо, наприклад,<br>дуже довга назва навчального закладу<br>не вміщується до бланку."},
    {&WindowActions::acPrint, "acPrint", "Друк на поточний принтер", "Ctrl+P", false, false, false, "print.svg",
     "<b>Виведення <u>на поточний</u> принтер</b><p><p>На принтер буде выведено<br><u>показану на даний момент сторінку</u><br>з даними виділеного зліва випускника"},
    {&WindowActions::acSelectPrinter, "acSelectPrinter", "Друк із вибором принтера...", "Ctrl+Alt+P", false, false, false, "print-select.svg",
     "<b>Друк після діалогу вибору принтера</b>"},
    {&WindowActions::acExportPdf, "acExportPdf", "Експорт у PDF...", "", false, false, false, "export-pdf.svg",
     "<b>Експорт у PDF...</b><p><p>Зберегти додатки виділеного випускника або всього класу у файл PDF:<br>"
     "для вичитки перед друком на бланках<br>або для друку на іншому комп'ютері"},
    {&WindowActions::acCheckFit, "acCheckFit", "Перевірити клас...", "", false, false, false, "check-fit.svg",
     "<b>Перевірити клас...</b><p><p>Знайти в додатках усього класу тексти, що виходять за свою лінію<br>"
     "або за край аркуша, накладаються на інший текст чи на напис бланка.<br>"
     "Такі тексти на попередньому перегляді обведено червоним,<br>а випускників позначено у списку"},
    {&WindowActions::acAdaptToPrinter, "acAdaptToPrinter", "Підлаштування до принтера...", "", true, false, true, "adapt.svg",
     "<b>Підлаштування до принтера</b><p><p>Коригування похибок принтера<br>за допомогою роздрукування тестової розмітки"},
    {&WindowActions::acShowPartialPrintPanel, "acShowPartialPrintPanel", "Частковий друк...", "", true, false, true, "partial.svg",
     "<b>Частковий друк...</b><br><br>"},
    {&WindowActions::acPrintSeriaNumb, "acPrintSeriaNumb", "Серію та № свідоцтва", "", true, true, true, "",
     "<b>Друкувати серію та № свідоцтва</b><br>"},
    {&WindowActions::acPrintFIO, "acPrintFIO", "П.І.Б.", "", true, true, true, "",
     "<b>Друкувати прізвище, ім'я та по батькові випускника</b><br>"},
    {&WindowActions::acPrintSchoolName, "acPrintSchoolName", "Назву навч. закладу та рік закнчення", "", true, true, true, "",
     "<b>Друкувати назву навчального закладу та рік закнчення</b><br>"},
    {&WindowActions::acPrintMarks, "acPrintMarks", "Підсумкові оцінки", "", true, true, true, "",
     "<b>Друкувати підсумкові оцінки</b><br>Друкувати підсумкові оцінки та назви предметів"},
    {&WindowActions::acPrintDPAMarks, "acPrintDPAMarks", "Оцінки за ДПА", "", true, true, true, "",
     "<b>Друкувати оцінки за ДПА</b><br>Друкувати оцінки за ДПА та назви предметів"},
    {&WindowActions::acPrintFacults, "acPrintFacults", "Факультативи", "", true, true, true, "",
     "<b>Друкувати факультативи</b><br>Друкувати факультативи"},
    {&WindowActions::acPrintAwards, "acPrintAwards", "Нагороди", "", true, true, true, "",
     "<b>Друкувати нагороди</b><br>Друкувати нагороди (Медаль, Похвальна грамота тощо)"},
    {&WindowActions::acPrintChief, "acPrintChief", "Прізвище керівника", "", true, true, true, "",
     "<b>Друкувати прізвище керівника</b><br>Друкувати прізвище керівника закладу освіти"},
    {&WindowActions::acPrintDateRegNum, "acPrintDateRegNum", "Реєстр. № та дату видачі", "", true, true, true, "",
     "<b>Друкувати реєстр. № та дату видачі</b><br>Друкувати реєстраційний номер та дату видачі документа"},
    {&WindowActions::acShowDpaFreeGenderEnding, "acShowDpaFreeGenderEnding", "Друкувати закінчення за статтю, коли звільнено від ДПА", "", true, true, true, "", nullptr},
    {&WindowActions::acShowMedalGenderEnding, "acShowMedalGenderEnding", "Друкувати закінчення за статтю, коли є дані про нагородження", "", true, true, true, "", nullptr},
    {&WindowActions::ac2RowsAvg, "ac2RowsAvg", "Середній бал у два рядка", "", true, false, true, "", nullptr},
    {&WindowActions::acHelp, "acHelp", "Допомога...", "F1", false, false, true, "help.svg",
     "<b>Довідка в Інтернеті...</b><p><p>Перехід до довідкового розділу<br>на сайті програми."},
    {&WindowActions::acShowAbout, "acShowAbout", "Про програму...", "", false, false, true, "about.svg",
     "Про програму..."},
    {&WindowActions::acCheckUpdate, "acCheckUpdate", "Перевірити доступні оновлення зараз...", "", false, false, true, "update.svg",
     "Перевірити наявність нової версії зараз!<p>Необхідно підключення до Інтернету"},
    {&WindowActions::mAllowDopBottomRow, "mAllowDopBottomRow", "Використовувати місце знизу лівої сторінки", "", true, false, true, "", nullptr},
    {&WindowActions::mAllowDopTopRow, "mAllowDopTopRow", "Використовувати місце зверху правої сторінки", "", true, false, true, "", nullptr},
    {&WindowActions::acExit, "acExit", "Вихід", "Alt+F4", false, false, true, "", nullptr},
};

} // namespace

// Builds one QAction per ActionTable row, in table order, each parented to the window so Qt
// deletes them with it, and stores each in its WindowActions field. ConnectActions,
// BindOptionActions, CreateContextMenus, CreatePanels and CreateStatusBar all dereference those
// fields, so this must run before them.
void TMainF::CreateActions()
{
    for (const ActionSpec &spec : ActionTable) {
        auto *action = new QAction(QString::fromUtf8(spec.caption), this);
        action->setObjectName(QString::fromLatin1(spec.name));
        // Ribbon buttons show the caption whole, with its "...".
        action->setIconText(action->text());
        if (*spec.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
        action->setCheckable(spec.autoCheck);
        // setCheckable must come before this line. The checked flag cannot be set on a
        // non-checkable action, so swapping the two lines would drop every starting check.
        action->setChecked(spec.checked);
        action->setEnabled(spec.enabled);
        if (*spec.icon)
            action->setIcon(QIcon(QStringLiteral(":/icons/") + QString::fromLatin1(spec.icon)));
        if (spec.hint)
            setHint(action, QString::fromUtf8(spec.hint));
        // Menus and ribbon buttons show their own captions; the hint is the tool tip.
        action->setIconVisibleInMenu(false);
        // Stores the action into the field this row names, through the WindowActions part of the
        // window; for the first row that field is acImportFromExcel.
        static_cast<WindowActions &>(*this).*(spec.member) = action;
        addAction(action); // shortcuts work wherever the focus is in the window
    }
    // acSharedData's hint is not in the table. It comes from WindowTexts::sharedDataHint, called
    // here with false.
    setHint(acSharedData, WindowTexts::sharedDataHint(false));
    // acSetClass starts with 9 as its QAction data, which data() returns later.
    acSetClass->setData(9);
}

// Wires each command's triggered signal to its Execute handler through onTriggered. The checkable
// print switches are not wired here; BindOptionActions handles them. acBlankAppearance and
// acSideSwitch get a handler here and an option binding there.
void TMainF::ConnectActions()
{
    onTriggered(acImportFromExcel, &TMainF::acImportFromExcelExecute);
    onTriggered(acOpenTemplate, &TMainF::acOpenTemplateExecute);
    onTriggered(acSharedData, &TMainF::acSharedDataExecute);
    onTriggered(acSetClass, &TMainF::acSetClassExecute);
    onTriggered(acBlankAppearance, &TMainF::acBlankAppearanceExecute);
    onTriggered(acSideSwitch, &TMainF::acSideSwitchExecute);
    onTriggered(acBlankSettings, &TMainF::acBlankSettingsExecute);
    onTriggered(acSaveBlankSettings, &TMainF::acSaveBlankSettingsExecute);
    onTriggered(acSaveBlankAs, &TMainF::acSaveBlankAsExecute);
    onTriggered(acOpenBlank, &TMainF::acOpenBlankExecute);
    onTriggered(acRestoreDefaultBlank, &TMainF::acRestoreDefaultBlankExecute);
    onTriggered(acUndo, &TMainF::acUndoExecute);
    onTriggered(acFonts, &TMainF::acFontsExecute);
    onTriggered(acPrint, &TMainF::acPrintExecute);
    onTriggered(acSelectPrinter, &TMainF::acSelectPrinterExecute);
    onTriggered(acExportPdf, &TMainF::acExportPdfExecute);
    onTriggered(acCheckFit, &TMainF::acCheckFitExecute);
    onTriggered(acAdaptToPrinter, &TMainF::acAdaptToPrinterExecute);
    onTriggered(acShowPartialPrintPanel, &TMainF::acShowPartialPrintPanelExecute);
    onTriggered(acHelp, &TMainF::acHelpExecute);
    onTriggered(acShowAbout, &TMainF::acShowAboutExecute);
    onTriggered(acCheckUpdate, &TMainF::acCheckUpdateExecute);
    // Exit goes through QWidget::close, so it raises the same close event as closing the window
    // any other way. The bool argument of triggered is dropped because close takes none.
    connect(acExit, &QAction::triggered, this, &QWidget::close);
}

// Seeds the composition options from the current check states and keeps them in step with later
// toggles. It reads the action fields and the three average check boxes, so CreateActions and
// CreateStatusBar must have run first.
void TMainF::BindOptionActions()
{
    CompositionOptions &o = m_session.options;
    // Switches the composition reads: the window mirrors them into the options and redraws.
    const std::pair<QAction *, bool CompositionOptions::*> switches[] = {
        {acPrintSeriaNumb, &CompositionOptions::PrintSeriaNumb},
        {acPrintFIO, &CompositionOptions::PrintFIO},
        {acPrintSchoolName, &CompositionOptions::PrintSchoolName},
        {acPrintMarks, &CompositionOptions::PrintMarks},
        {acPrintDPAMarks, &CompositionOptions::PrintDPAMarks},
        {acPrintFacults, &CompositionOptions::PrintFacults},
        {acPrintAwards, &CompositionOptions::PrintAwards},
        {acPrintChief, &CompositionOptions::PrintChief},
        {acPrintDateRegNum, &CompositionOptions::PrintDateRegNum},
        {acShowDpaFreeGenderEnding, &CompositionOptions::ShowDpaFreeGenderEnding},
        {acShowMedalGenderEnding, &CompositionOptions::ShowMedalGenderEnding},
        {ac2RowsAvg, &CompositionOptions::TwoRowsAvg},
        {mAllowDopBottomRow, &CompositionOptions::AllowDopBottomRow},
        {mAllowDopTopRow, &CompositionOptions::AllowDopTopRow},
    };
    // The view switches change what is drawn; their commands redraw.
    connect(acBlankAppearance, &QAction::toggled, this, [this](bool on) { m_session.options.BlankShown = on; });
    // BackSide also decides which context menu the preview opens in CreatePanels.
    connect(acSideSwitch, &QAction::toggled, this, [this](bool on) { m_session.options.BackSide = on; });
    // With the table's starting states, BlankShown becomes true and BackSide false.
    o.BlankShown = acBlankAppearance->isChecked();
    o.BackSide = acSideSwitch->isChecked();
    // Not structured bindings: lambdas may capture those only from C++20 on,
    // and the fuzzing build's clang does not take them yet.
    for (const auto &entry : switches) {
        QAction *action = entry.first;
        const auto field = entry.second;
        // Seeding before connecting means the option matches the action even if it never toggles.
        // With the table, TwoRowsAvg starts false and the print switches start true.
        o.*field = action->isChecked();
        // Captures field by value, a copy of this entry's member pointer. QAction::activate emits
        // toggled before triggered, so the option already holds the new state when RedrawData
        // runs.
        connect(action, &QAction::toggled, this, [this, field](bool on) { m_session.options.*field = on; });
        // The redraw is tied to triggered, not toggled, so a setChecked made in code updates the
        // option without a redraw.
        onTriggered(action, &TMainF::RedrawData);
    }
    // The average boxes redraw only once the start-up is over.
    const std::pair<QCheckBox *, bool CompositionOptions::*> boxes[] = {
        {cbShowAvg9, &CompositionOptions::ShowAvg9},
        {cbShowAvg12, &CompositionOptions::ShowAvg12},
        {cbShowAvg200, &CompositionOptions::ShowAvg200},
    };
    for (const auto &entry : boxes) {
        QCheckBox *box = entry.first;
        const auto field = entry.second;
        // Seeded from the box's state as the status bar created it.
        o.*field = box->isChecked();
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            m_session.options.*field = on;
            // The boxes are not actions, so they request the idle command update themselves.
            // cbShowAvg12 also requests it from CreateStatusBar, and the pending flag folds the
            // two requests into one update.
            RequestIdleUpdate();
            // While StartingUp is set, a toggle only records the option, so boxes set during
            // start-up cause no redraw.
            if (!StartingUp)
                runGuarded(m_dialogs, [this] { RedrawData(); });
        });
    }
}
