/*
 * Imports one assessment sheet without the window and reports what was read, as one JSON object or
 * as readable text. CheckSheetReport points at the imported data and the import outcome, so both
 * must outlive it. writeJson streams the report through a drain callback, and PupilJsonWriter
 * appends each graduate into a buffer it pre-sizes. runCheckSheet wires the import to standard
 * output and sets the exit status from the import's errors.
 */
#include "core/commandline/CheckSheetCommand.h"

#include "core/commandline/JsonText.h"

#include "core/session/SharedData.h"
#include "core/graduates/CurrentClass.h"
#include "core/graduates/SheetImport.h"

#include <QStringList>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Written straight into the report: ten thousand graduates make half a
// million values, and an object and a copy for each would cost more than the
// sheet's reading. The buffer is sized once for the whole graduate and the
// text written through a cursor. Keys in the documented order.
class PupilJsonWriter
{
public:
    // Grows out by an upper bound for this graduate, writes through a raw cursor and then shrinks
    // out to the bytes actually written. If bound were ever smaller than the real text, the writes
    // would run past the buffer.
    static void append(QByteArray &out, const TPupil &p)
    {
        const qsizetype start = out.size();
        out.resize(start + bound(p));
        PupilJsonWriter w{out.data() + start};
        w.literal("{\"FIO\":").string(p.FIO);
        w.literal(",\"IsFemale\":").literal(p.IsFemale ? "true" : "false");
        w.literal(",\"Seria\":").string(p.Seria);
        w.literal(",\"Number\":").string(p.Number);
        w.literal(",\"RegNum\":").string(p.RegNum);
        w.literal(",\"Marks\":").strings(p.Marks);
        w.literal(",\"SubjCount\":").number(p.SubjCount);
        w.literal(",\"DPA\":").strings(p.DPA);
        w.literal(",\"bDpaWasEmpty\":").literal(p.bDpaWasEmpty ? "true" : "false");
        w.literal(",\"Average12\":").string(p.Average12);
        w.literal(",\"Average200\":").string(p.Average200);
        w.literal(",\"Facults\":").strings(p.Facults);
        w.literal(",\"Get\":").string(p.Get);
        w.literal(",\"Medal\":").string(p.Medal);
        w.literal(",\"Award\":").string(p.Award);
        w.literal("}");
        // The cursor's distance from the buffer start is the new size, which drops the unused part
        // of the bound.
        out.resize(w.m_p - out.constData());
    }

private:
    explicit PupilJsonWriter(char *p) : m_p(p) {}

    static qsizetype bound(const QStringList &list)
    {
        // Two bytes for the brackets, plus each string's bound and one separator. Strings bounded
        // at 5 and 7 give 2+6+8=16, while the written text needs at most 15.
        qsizetype n = 2;
        for (const QString &s : list)
            n += jsonStringBound(s) + 1;
        return n;
    }
    static qsizetype bound(const TPupil &p)
    {
        // The widest int, -2147483648, is 11 characters, so the count always fits in this
        // allowance.
        constexpr qsizetype kKeysAndNumbers = 256; // keys and truth values take 167 bytes, the count at most 11
        qsizetype n = kKeysAndNumbers + bound(p.Marks) + bound(p.DPA) + bound(p.Facults);
        // The nine single-string fields; the three lists are counted above.
        for (const QString *s : {&p.FIO, &p.Seria, &p.Number, &p.RegNum, &p.Average12, &p.Average200, &p.Get,
                                 &p.Medal, &p.Award})
            n += jsonStringBound(*s);
        return n;
    }

    PupilJsonWriter &literal(const char *text)
    {
        // Copies the text without its terminating zero.
        const size_t n = std::strlen(text);
        std::memcpy(m_p, text, n);
        m_p += n;
        return *this;
    }
    PupilJsonWriter &string(const QString &text)
    {
        // writeJsonString returns the position just past what it wrote, which becomes the new
        // cursor.
        m_p = writeJsonString(m_p, text);
        return *this;
    }
    PupilJsonWriter &strings(const QStringList &list)
    {
        *m_p++ = '[';
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (i > 0)
                *m_p++ = ',';
            m_p = writeJsonString(m_p, list[i]);
        }
        *m_p++ = ']';
        return *this;
    }
    PupilJsonWriter &number(int value)
    {
        // Twelve bytes of room always suffice for an int, so ptr is the end of the digits and
        // never an error position.
        m_p = std::to_chars(m_p, m_p + 12, value).ptr;
        return *this;
    }

    char *m_p;
};

QString lines(const QString &stored)
{
    // CRLF is replaced first; replacing lone CR first would turn each CRLF into two line breaks.
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString quoted(const QString &s) { return u'«' + s + u'»'; }

QString quotedList(const QStringList &list)
{
    QStringList items;
    for (const QString &s : list)
        items << quoted(s);
    return items.join(QStringLiteral(", "));
}

// "Назва «оцінка»" pairs; a list shorter than the names leaves the rest empty.
QString pairedMarks(const QStringList &names, const QStringList &marks)
{
    QStringList items;
    // Marks beyond the number of names are not shown.
    for (int i = 0; i < names.size(); ++i)
        items << names[i] + u' ' + quoted(marks.value(i));
    return items.join(QStringLiteral("; "));
}

QString pupilSummary(int index, const TPupil &p, const GraduateData &data)
{
    // Numbered from 1, like the JSON output's graduates.
    QString s = QStringLiteral("%1. %2\n").arg(index + 1).arg(p.FIO);
    const auto line = [&s](const QString &caption, const QString &value) {
        s += QStringLiteral("    ") + caption + QStringLiteral(": ") + value + u'\n';
    };
    line(QStringLiteral("Стать"), p.IsFemale ? QStringLiteral("жіноча") : QStringLiteral("чоловіча"));
    line(QStringLiteral("Серія і номер"), quoted(p.Seria) + u' ' + quoted(p.Number));
    line(QStringLiteral("Реєстраційний номер"), quoted(p.RegNum));
    line(QStringLiteral("Оцінки (%1)").arg(p.SubjCount), pairedMarks(data.SubjectNames, p.Marks));
    // When the sheet had no DPA marks, a phrase replaces the pairs.
    line(QStringLiteral("ДПА"), p.bDpaWasEmpty ? QStringLiteral("немає оцінок")
                                               : pairedMarks(data.DpaSubjectNames, p.DPA));
    line(QStringLiteral("Середній бал"), quoted(p.Average12) + QStringLiteral(" / ") + quoted(p.Average200));
    line(QStringLiteral("Факультативи"), quotedList(p.Facults));
    line(QStringLiteral("Отримав"), quoted(p.Get));
    line(QStringLiteral("Медаль"), quoted(p.Medal));
    line(QStringLiteral("Похвальна грамота"), quoted(p.Award));
    return s;
}

} // namespace

QByteArray CheckSheetReport::json() const
{
    QByteArray text;
    // json() only gathers the pieces writeJson hands over into one array.
    writeJson([&text](QByteArray &piece) {
        text += piece;
        piece.resize(0); // keeps the room for the next piece
    });
    return text;
}

void CheckSheetReport::writeJson(const std::function<void(QByteArray &)> &drain) const
{
    // The buffer is handed to drain each time it reaches 64 KiB; the reserve leaves headroom for
    // the graduate that pushes it past that.
    constexpr qsizetype kChunk = 64 * 1024;
    // The header object is left open so that the graduates and messages arrays can be appended;
    // the closing "]}" at the end completes it.
    QByteArray out = JsonObject()
                         .add("class", QByteArray::number(grade))
                         .add("current_class", QByteArray::number(currentClass))
                         .add("subjects", jsonStrings(data->SubjectNames))
                         .add("dpaSubjects", jsonStrings(data->DpaSubjectNames))
                         .add("dpaColumnsPresent", jsonBool(data->DpaColumnsPresent))
                         .unclosedText();
    out.reserve(kChunk + 4096);
    out += ",\"graduates\":[";
    // Only as many graduates as both ListItems and Pupils hold are written, the same count summary
    // uses.
    for (int i = 0; i < data->ListItems.size() && i < data->Pupils.size(); ++i) {
        if (i > 0)
            out += ',';
        PupilJsonWriter::append(out, data->Pupils[i]);
        // drain must leave the buffer empty, or the next chunk would repeat this one.
        if (out.size() >= kChunk)
            drain(out);
    }
    out += "],\"messages\":[";
    // Tracks the first message so that no comma comes before it.
    bool first = true;
    for (const ImportMessage &m : outcome->messages) {
        if (!first)
            out += ',';
        first = false;
        out += JsonObject()
                   .add("kind", jsonString(m.kind == ImportMessage::Error ? QStringLiteral("error")
                                                                          : QStringLiteral("warning")))
                   .add("text", jsonString(m.text))
                   .text();
    }
    out += "]}";
    // The final drain always runs, so drain is called at least once, even for an empty sheet.
    drain(out);
}

QString CheckSheetReport::summary(const QString &path) const
{
    QString s = QStringLiteral("Оціночна відомість: %1\n").arg(path);
    s += QStringLiteral("Клас: %1\n").arg(grade);
    s += QStringLiteral("Поточний клас: %1\n").arg(currentClass);
    s += QStringLiteral("Предмети (%1): %2\n").arg(data->SubjectNames.size()).arg(quotedList(data->SubjectNames));
    s += QStringLiteral("Предмети ДПА (%1): %2\n")
             .arg(data->DpaSubjectNames.size())
             .arg(quotedList(data->DpaSubjectNames));
    s += QStringLiteral("Стовпці ДПА: %1\n").arg(data->DpaColumnsPresent ? QStringLiteral("є") : QStringLiteral("немає"));
    // The same graduate count as writeJson, taken from the shorter of the two lists.
    const int count = int(std::min(data->ListItems.size(), data->Pupils.size()));
    s += QStringLiteral("Випускники: %1\n").arg(count);
    for (int i = 0; i < count; ++i)
        s += pupilSummary(i, data->Pupils[i], *data);
    // With no messages, a single closing line replaces the messages section.
    if (outcome->messages.isEmpty())
        return s + QStringLiteral("Повідомлень немає\n");
    s += QStringLiteral("Повідомлення:\n");
    for (const ImportMessage &m : outcome->messages)
        s += (m.kind == ImportMessage::Error ? QStringLiteral("Помилка: ") : QStringLiteral("Попередження: "))
             + lines(m.text).trimmed() + u'\n';
    return s;
}

CheckSheetReport CheckSheetReport::of(const CompositionOptions &options, const GraduateData &data,
                                     const ImportOutcome &outcome)
{
    // gradeNumber turns the class after the import into the number that is reported.
    const int current = gradeNumber(options.CurrentClass);
    // A sheet that could not be read has no B1: report the class it leaves.
    return {outcome.sheetClass > 0 ? outcome.sheetClass : current, current, &data, &outcome};
}

int runCheckSheet(const QString &path, bool asJson)
{
    // The process ends once the report is out. Ten thousand graduates freed
    // one list and one text at a time take longer than writing them out, so
    // they are left for the system to take back whole (released below).
    auto kept = std::make_unique<GraduateData>();
    GraduateData &data = *kept;
    CompositionOptions options;
    SharedData shared;
    // An observer that is not subclassed, so the import reports nothing while it runs; everything
    // comes out through the outcome.
    ImportObserver quiet;
    SheetImport import(data, options, shared, quiet);
    // Runs the same import the window runs, filling data, options and shared.
    const ImportOutcome outcome = import.importFile(path);

    // The report holds pointers into data and outcome, which stay alive until the end of this
    // function.
    const CheckSheetReport report = CheckSheetReport::of(options, data, outcome);
    if (asJson) {
        report.writeJson([](QByteArray &piece) {
            std::fwrite(piece.constData(), 1, size_t(piece.size()), stdout);
            piece.resize(0); // keeps the room for the next piece
        });
        // A final newline after the JSON object, so the output ends with a line break.
        std::fputc('\n', stdout);
    } else {
        const QByteArray text = report.summary(path).toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    }
    std::fflush(stdout);
    (void)kept.release();
    // Warnings alone leave the status at 0; only an error in the outcome gives 1.
    return outcome.hasError() ? 1 : 0;
}
