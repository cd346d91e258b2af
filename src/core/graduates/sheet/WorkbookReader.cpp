#include "core/graduates/sheet/WorkbookReader.h"

#include "core/graduates/sheet/LocalFileName.h"
#include "core/graduates/sheet/ZipArchive.h"

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString cannotOpen()
{
    return QStringLiteral("Не вдалося відкрити файл для читання (немає доступу або його тримає інша програма)");
}

QString notARegularFile()
{
    return QStringLiteral("Це не звичайний файл (а пристрій, канал або сокет), тому його не можна імпортувати");
}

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

WorkbookReadResult readWorkbookBytes(QByteArray bytes)
{
    if (bytes.isEmpty())
        return WorkbookReadResult::failure(QStringLiteral("Файл порожній"));
    if (bytes.size() > kMaxWorkbookFileBytes)
        return WorkbookReadResult::failure(WorkbookErrors::tooLarge());
    if (bytes.startsWith(kCompoundFileSignature) || isBareOldBiff(bytes))
        return readXls(std::move(bytes)); // which tells an encrypted .xlsx and the old formats apart too
    if (ZipArchive::hasZipSignature(bytes))
        return readZipWorkbook(bytes);
    return WorkbookReadResult::failure(WorkbookErrors::notAWorkbook());
}

WorkbookReadResult readWorkbook(const QString &path)
{
    const QByteArray name = localFileName(path);
    struct stat st;
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0) {
        if (errno == EACCES)
            return WorkbookReadResult::failure(cannotOpen());
        // stat follows links; lstat tells a link whose target is gone.
        struct stat link;
        if (!name.isEmpty() && ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return WorkbookReadResult::failure(QStringLiteral("Файл не знайдено: посилання вказує на файл, якого немає"));
        return WorkbookReadResult::failure(QStringLiteral("Файл не знайдено"));
    }
    if (S_ISDIR(st.st_mode))
        return WorkbookReadResult::failure(WorkbookErrors::notAWorkbook());
    // A named pipe would wait for a writer for ever, a device would never end.
    if (!S_ISREG(st.st_mode))
        return WorkbookReadResult::failure(notARegularFile());
    // Non-blocking, in case the name was swapped for a pipe since the check.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return WorkbookReadResult::failure(errno == ENOENT ? QStringLiteral("Файл не знайдено") : cannotOpen());
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return WorkbookReadResult::failure(notARegularFile());
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return WorkbookReadResult::failure(cannotOpen());
    }
    if (st.st_size > kMaxWorkbookFileBytes)
        return WorkbookReadResult::failure(WorkbookErrors::tooLarge());
    // The buffer is sized by the file, not by the cap: asking Qt for the cap's
    // worth reserves half a gigabyte for a sheet of a few megabytes, which a
    // machine that does not overcommit memory refuses outright. Reading goes on
    // to one byte past the cap, so a file that grows while we read is still refused.
    QByteArray bytes;
    qint64 total = 0;
    qint64 room = std::min<qint64>(st.st_size, kMaxWorkbookFileBytes) + 1;
    while (room > 0) {
        bytes.resize(total + room);
        const qint64 n = file.read(bytes.data() + total, room);
        if (n < 0)
            return WorkbookReadResult::failure(QStringLiteral("Не вдалося прочитати файл"));
        if (n == 0)
            break;
        total += n;
        room = std::min<qint64>(64 * 1024, kMaxWorkbookFileBytes + 1 - total);
    }
    bytes.resize(total);
    return readWorkbookBytes(std::move(bytes)); // its only holder: the .xls reader may reuse it
}
