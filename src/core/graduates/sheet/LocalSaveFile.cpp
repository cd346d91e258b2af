/*
 * Writes a file under its byte-exact name through a temporary sibling made by mkstemp, then
 * renames it over the target. The order is: open, write through device(), then commit. Any step
 * that fails records the errno text and a QFileDevice error kind. If commit never succeeds, the
 * destructor removes the temporary file.
 */
#include "core/graduates/sheet/LocalSaveFile.h"

#include "core/graduates/sheet/LocalFileName.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

LocalSaveFile::LocalSaveFile(const QString &name) : m_target(localFileName(name))
{
    // Saving over a link replaces the file it points to, not the link.
    if (char *real = ::realpath(m_target.constData(), nullptr)) {
        // realpath fails when the target does not exist yet, and then the name is kept as given.
        m_target = real;
        std::free(real);
    }
}

LocalSaveFile::~LocalSaveFile()
{
    m_file.close();
    // Cleared only by a successful commit, so the renamed file is never unlinked.
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

bool LocalSaveFile::fail(int error, QFileDevice::FileError kind)
{
    m_error = QString::fromLocal8Bit(std::strerror(error));
    m_kind = kind;
    // For example EACCES while opening is reported as PermissionsError rather than OpenError.
    if (kind == QFileDevice::OpenError && (error == EACCES || error == EPERM || error == EROFS))
        m_kind = QFileDevice::PermissionsError;
    return false;
}

bool LocalSaveFile::failedWrite()
{
    m_error = m_file.errorString();
    m_kind = m_file.error() == QFileDevice::NoError ? QFileDevice::WriteError : m_file.error();
    return false;
}

bool LocalSaveFile::open()
{
    if (m_target.isEmpty())
        return fail(ENOENT, QFileDevice::OpenError);
    QByteArray pattern = m_target + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return fail(errno, QFileDevice::OpenError);
    m_temporary = pattern;
    // mkstemp makes the file private; the saved file gets the rights a new
    // file would (or keeps those of the file it replaces).
    struct stat existing;
    mode_t mode = 0;
    if (::stat(m_target.constData(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is restored at once. With 022 the mode
        // becomes 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(EIO, QFileDevice::OpenError);
    }
    return true;
}

bool LocalSaveFile::commit()
{
    if (m_temporary.isEmpty() || !m_file.isOpen())
        return fail(EBADF, QFileDevice::WriteError);
    if (m_file.error() != QFileDevice::NoError || !m_file.flush())
        return failedWrite();
    // The data reaches the disk before the rename, so a crash never leaves a renamed but empty
    // file. The close is checked too, because it can report a late write error.
    if (::fsync(m_file.handle()) != 0)
        return fail(errno, QFileDevice::WriteError);
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return failedWrite();
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return fail(errno, QFileDevice::RenameError);
    m_temporary.clear();
    return true;
}
