/*
 * Turns fit-check problems into the texts that users and scripts see. These are Ukrainian captions
 * for elements, sides and problem kinds, one-sentence hints with the amount in millimetres,
 * console lines, and the fixed English keys of the machine-readable report. problemLine builds on
 * problemHint, which builds on problemDescription and formatMm. formatMm and the report both go
 * through roundedMm, so the shown amount and the reported amount agree to the tenth.
 */
#include "core/fit/FitTexts.h"

#include "core/compose/Rounding.h"

#include <QLocale>

#include <algorithm>

QString elementCaption(PrintedElement element)
{
    // Every enumerator returns from inside the switch, so the empty text after it is reached only
    // for a value outside the enumeration.
    switch (element) {
    case PrintedElement::BlankCaption: return QStringLiteral("Бланк");
    case PrintedElement::SeriaNumb: return QStringLiteral("Серію та № свідоцтва");
    case PrintedElement::FIO: return QStringLiteral("П.І.Б.");
    case PrintedElement::SchoolName: return QStringLiteral("Назву навч. закладу та рік закінчення");
    case PrintedElement::Marks: return QStringLiteral("Підсумкові оцінки");
    case PrintedElement::DpaMarks: return QStringLiteral("Оцінки за ДПА");
    case PrintedElement::Averages: return QStringLiteral("Середній бал");
    case PrintedElement::Facults: return QStringLiteral("Факультативи");
    case PrintedElement::Awards: return QStringLiteral("Нагороди");
    case PrintedElement::Chief: return QStringLiteral("Прізвище керівника");
    case PrintedElement::DateRegNum: return QStringLiteral("Реєстр. № та дату видачі");
    }
    return {};
}

QString sideCaption(bool backSide)
{
    return backSide ? QStringLiteral("с. 1-4") : QStringLiteral("с. 2-3");
}

QString problemCaption(FitProblemKind kind)
{
    switch (kind) {
    case FitProblemKind::Overrun: return QStringLiteral("виходить за лінію");
    case FitProblemKind::OffSheet: return QStringLiteral("виходить за край аркуша");
    case FitProblemKind::Collision: return QStringLiteral("накладається на інший текст");
    case FitProblemKind::OverBlank: return QStringLiteral("накладається на напис бланка");
    }
    return {};
}

QString problemDescription(const FitProblem &p)
{
    // Only the two overlap kinds name the other text. Overrun and OffSheet fall back to the short
    // caption.
    switch (p.kind) {
    case FitProblemKind::Collision:
        return QStringLiteral("накладається на «%1»").arg(p.other);
    case FitProblemKind::OverBlank:
        return QStringLiteral("накладається на напис бланка «%1»").arg(p.other);
    default:
        return problemCaption(p.kind);
    }
}

// Scales to tenths, rounds, then scales back. For example, 1.37 mm gives 13.7, which rounds to 14,
// so 1.4. And 0.04 mm gives 0.4, which rounds to 0 and is then lifted to 0.1.
double roundedMm(double mm)
{
    // Never 0.0: whatever was found is at least a tenth worth mentioning.
    return std::max(0.1, roundHalfEvenReal(mm * 10.0) / 10.0);
}

QString formatMm(double mm)
{
    // The default QLocale picks the decimal separator, and the 'f', 1 format always prints exactly
    // one decimal.
    return QLocale().toString(roundedMm(mm), 'f', 1);
}

QString problemHint(const FitProblem &p)
{
    // The text is quoted once here, so the sentence for every kind shows it the same way.
    const QString text = QStringLiteral("«%1»").arg(p.text);
    const QString mm = formatMm(p.mm);
    switch (p.kind) {
    case FitProblemKind::Overrun:
        return QStringLiteral("%1 виходить за межі своєї лінії на %2 мм").arg(text, mm);
    case FitProblemKind::OffSheet:
        return QStringLiteral("%1 виходить за край аркуша на %2 мм").arg(text, mm);
    case FitProblemKind::Collision:
    case FitProblemKind::OverBlank:
        // The two overlap kinds share one pattern. The middle part comes from problemDescription,
        // so the text run into is named.
        return QStringLiteral("%1 %2 на %3 мм").arg(text, problemDescription(p), mm);
    }
    return {};
}

QString problemLine(const FitProblem &p)
{
    // The first arg fills %1 with the one-based number, so graduate 0 shows as "1.". The
    // multi-string arg then fills %2 to %5 in a single pass, so placeholders inside a name or a
    // text are left as they are.
    return QStringLiteral("%1. %2, %3, %4: %5")
        .arg(p.graduate + 1)
        .arg(p.name, sideCaption(p.backSide), elementCaption(p.element), problemHint(p));
}

QString sideKey(bool backSide)
{
    // Unlike the captions above, these keys are fixed English words that do not follow the
    // displayed language.
    return backSide ? QStringLiteral("back") : QStringLiteral("front");
}

QString problemKey(FitProblemKind kind)
{
    switch (kind) {
    case FitProblemKind::Overrun: return QStringLiteral("overrun");
    case FitProblemKind::OffSheet: return QStringLiteral("off-sheet");
    case FitProblemKind::Collision: return QStringLiteral("collision");
    case FitProblemKind::OverBlank: return QStringLiteral("over-blank");
    }
    return {};
}
