/*
 * Converts file names between system bytes and text without losing bytes that are not UTF-8,
 * carrying each one as a lone surrogate. A name whose stray bytes were already replaced by U+FFFD
 * is matched against the entries of its folders. openLocalFile opens the bytes localFileName
 * yields through the system, then hands the descriptor to QFile. reachableFolder gives Qt a
 * /proc/self/fd path when Qt's own encoding would miss the folder.
 */
#include "core/graduates/sheet/LocalFileName.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // U+DC80..U+DCFF carry the bytes 0x80..0xFF

// Length of the valid UTF-8 sequence at p (1..4), or 0 when it is not one.
int utf8SequenceLength(const unsigned char *p, qsizetype left)
{
    const unsigned char c = p[0];
    int n = 0;
    char32_t min = 0;
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (left < n)
        return 0;
    // The lead byte keeps its low 7 - n bits: 0x1F, 0x0F or 0x07. For example C3 A9 decodes to
    // 0xE9 and passes, while C0 80 decodes to 0, is overlong and returns 0.
    char32_t code = c & (0x7F >> n);
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

// lstat does not follow links, so a dangling link counts as an existing name.
bool exists(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// The entry of folder whose name reads as wanted once stray bytes are replaced.
QByteArray findEntry(const QByteArray &folder, const QString &wanted)
{
    // fromUtf8 turns each invalid byte into U+FFFD, so an entry matches when it decodes to the
    // damaged text. An empty folder prefix means a relative name, which is looked up in the
    // current directory.
    DIR *dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return {};
    QByteArray found;
    int matches = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (QString::fromUtf8(name) == wanted) {
            found = name;
            ++matches;
        }
    }
    ::closedir(dir);
    return matches == 1 ? found : QByteArray(); // two candidates: no guessing
}

// The text back to bytes, each escape to the byte it carries.
QByteArray encodeEscaped(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        if (end > runStart)
            bytes += QStringView(name).mid(runStart, end - runStart).toUtf8();
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        // A low surrogate right after a high surrogate is half of a real pair, not an escape. For
        // example a, U+DCE9, b encodes as 61 E9 62.
        const bool escape = c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF
            && !(i > 0 && name.at(i - 1).isHighSurrogate());
        if (escape) {
            flush(i);
            bytes += char(c - kEscapeBase);
            runStart = i + 1;
        }
    }
    flush(name.size());
    return bytes;
}

} // namespace

QString fileNameFromLocal(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    QString out;
    out.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const int n = utf8SequenceLength(p + i, size - i);
        if (n == 0) {
            // Only lead bytes 0x80 to 0xFF reach here, because ASCII always has length 1, so the
            // escape lies in U+DC80 to U+DCFF.
            out += QChar(char16_t(kEscapeBase + p[i]));
            ++i;
        } else {
            out += QString::fromUtf8(bytes.constData() + i, n);
            i += n;
        }
    }
    return out;
}

QByteArray localFileName(const QString &name)
{
    const QByteArray bytes = encodeEscaped(name);
    // Without U+FFFD the text maps back to the exact bytes. A name that already exists is used as
    // it is, even if it contains U+FFFD.
    if (!name.contains(QChar::ReplacementCharacter) || exists(bytes))
        return bytes;

    // Walk the folders, looking up only the parts whose stray bytes were lost.
    const QStringList parts = name.split(QLatin1Char('/'));
    // For /a/b the first part is empty, so the path starts as "/" and each later part is searched
    // in the path built so far. A part with no single match keeps its encoded bytes, U+FFFD
    // included.
    QByteArray path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += '/';
        const QString &part = parts.at(i);
        QByteArray partBytes = encodeEscaped(part);
        if (part.contains(QChar::ReplacementCharacter) && !exists(path + partBytes)) {
            const QByteArray found = findEntry(path, part);
            if (!found.isEmpty())
                partBytes = found;
        }
        path += partBytes;
    }
    return path;
}

bool openLocalFile(QFile &file, const QString &name, bool forWriting, QString *error)
{
    const QByteArray local = localFileName(name);
    const int flags = forWriting ? O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC : O_RDONLY | O_CLOEXEC;
    // An empty name fails with ENOENT and no system call. The mode 0666 applies only when the file
    // is created, reduced by the umask.
    const int fd = local.isEmpty() ? -1 : ::open(local.constData(), flags, 0666);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(local.isEmpty() ? ENOENT : errno));
        return false;
    }
    if (!file.open(fd, forWriting ? QIODevice::WriteOnly : QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *error = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

bool qtReachesName(const QString &name)
{
    return QFile::encodeName(name) == localFileName(name);
}

QString reachableFolder(const QString &name)
{
    if (qtReachesName(name))
        return name;
    const QByteArray local = localFileName(name);
    if (local.isEmpty())
        return name;
    // For /a/b this makes /a and then /a/b. Failures, such as a folder that already exists, are
    // ignored; the open below decides.
    for (qsizetype i = 1; i <= local.size(); ++i)
        if (i == local.size() || local.at(i) == '/')
            ::mkdir(local.left(i).constData(), 0777); // each level, as mkdir -p; an existing one is fine
    const int fd = ::open(local.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return name;
    // The descriptor is never closed here, which keeps this path valid.
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}
