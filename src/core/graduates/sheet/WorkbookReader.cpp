#include "core/graduates/sheet/WorkbookReader.h"

#include "core/graduates/sheet/ZipArchive.h"

#include <QFile>
#include <QFileInfo>

namespace WorkbookErrors {
QString notAWorkbook() { return QStringLiteral("Файл не є книгою Excel або OpenDocument"); }
QString damaged(const QString &detail) { return QStringLiteral("Файл пошкоджений: ") + detail; }
QString tooLarge() { return QStringLiteral("Файл завеликий для імпорту (понад 256 МБ)"); }
QString noSheet() { return damaged(QStringLiteral("у книзі немає жодного аркуша")); }
QString passwordProtected()
{
    return QStringLiteral("Книга захищена паролем (зашифрована), тому її неможливо прочитати. "
                          "Відкрийте її в програмі електронних таблиць, зніміть пароль на відкриття "
                          "і збережіть книгу ще раз");
}
QString missingPart(const QString &part) { return damaged(QStringLiteral("бракує частини %1").arg(part)); }
QString partTooLarge(const QString &part)
{
    return damaged(QStringLiteral("частина %1 після розпакування перевищує 256 МБ").arg(part));
}
QString badPart(const QString &part, const QString &detail)
{
    return damaged(QStringLiteral("частина %1: %2").arg(part, detail));
}
QString cellOutOfRange(const QString &where)
{
    return QStringLiteral("клітинка %1 поза межами аркуша").arg(where);
}
QString tooManyCells() { return QStringLiteral("забагато заповнених клітинок (понад 5 мільйонів)"); }
} // namespace WorkbookErrors

namespace {

const QByteArray kCompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

bool isOdsMimetype(const QByteArray &mimetype)
{
    const QByteArray m = mimetype.trimmed();
    return m == "application/vnd.oasis.opendocument.spreadsheet"
        || m == "application/vnd.oasis.opendocument.spreadsheet-template";
}

WorkbookReadResult readZipWorkbook(const QByteArray &bytes)
{
    ZipArchive zip;
    if (!zip.open(bytes))
        return WorkbookReadResult::failure(WorkbookErrors::damaged(QStringLiteral("архів ZIP не читається")));

    QByteArray mimetype;
    if (zip.read(QStringLiteral("mimetype"), 4096, &mimetype) == ZipArchive::Status::Ok) {
        if (isOdsMimetype(mimetype))
            return readOds(bytes);
        if (mimetype.startsWith("application/vnd.oasis.opendocument."))
            return WorkbookReadResult::failure(WorkbookErrors::notAWorkbook()); // a text document or a drawing
    }
    if (zip.contains(QStringLiteral("[Content_Types].xml")))
        return readXlsx(bytes);
    if (zip.contains(QStringLiteral("content.xml")))
        return readOds(bytes);
    return WorkbookReadResult::failure(WorkbookErrors::notAWorkbook());
}

} // namespace

WorkbookReadResult readWorkbookBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return WorkbookReadResult::failure(QStringLiteral("Файл порожній"));
    if (bytes.size() > kMaxWorkbookFileBytes)
        return WorkbookReadResult::failure(WorkbookErrors::tooLarge());
    if (bytes.startsWith(kCompoundFileSignature) || isBareOldBiff(bytes))
        return readXls(bytes); // which tells an encrypted .xlsx and the old formats apart too
    if (ZipArchive::hasZipSignature(bytes))
        return readZipWorkbook(bytes);
    return WorkbookReadResult::failure(WorkbookErrors::notAWorkbook());
}

WorkbookReadResult readWorkbook(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return WorkbookReadResult::failure(QStringLiteral("Файл не знайдено"));
    if (QFileInfo(path).isDir())
        return WorkbookReadResult::failure(WorkbookErrors::notAWorkbook());
    if (!file.open(QIODevice::ReadOnly))
        return WorkbookReadResult::failure(
            QStringLiteral("Не вдалося відкрити файл для читання (немає доступу або його тримає інша програма)"));
    if (file.size() > kMaxWorkbookFileBytes)
        return WorkbookReadResult::failure(WorkbookErrors::tooLarge());
    // Read at most one byte past the cap: a file that grows while we read is still refused.
    const QByteArray bytes = file.read(kMaxWorkbookFileBytes + 1);
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
        return WorkbookReadResult::failure(QStringLiteral("Не вдалося прочитати файл"));
    return readWorkbookBytes(bytes);
}
