// libFuzzer target for the INI files that travel between schools: layout
// files (.blf) and the plain text of the settings file. The first byte picks
// which: odd = settings text, even = layout file; the rest is the file.
//
// Besides crashes it checks that saving is stable: a file read and written
// once, then read and written again, must give the same bytes. A second
// round that changes anything means a value does not survive its own
// writing, or a line of the file someone else wrote is not kept as it was.
// Not checked when the first save changed the file's encoding: a file is
// taken for Windows-1251 because it is not UTF-8, and when the only bytes
// that made it so were in values the save replaced, the saved file reads as
// UTF-8 (which is what the replaced values then are too).
#include "core/layout/Layout.h"
#include "core/layout/LayoutFile.h"
#include "core/session/IniFile.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsKey.h"
#include "core/settings/SettingsScrambler.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void mustMatch(const QByteArray &first, const QByteArray &second, const char *what)
{
    if (first == second)
        return;
    // Whole, NULs included: the difference may lie past one.
    std::fprintf(stderr, "%s: the second save differs from the first\n--- first\n", what);
    std::fwrite(first.constData(), 1, size_t(first.size()), stderr);
    std::fprintf(stderr, "\n--- second\n");
    std::fwrite(second.constData(), 1, size_t(second.size()), stderr);
    std::fprintf(stderr, "\n");
    std::abort();
}

bool isUtf8(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes); // decoding is lazy: it happens here
    return !decoder.hasError();
}

void mustBeStable(const QByteArray &input, const QByteArray &once, const QByteArray &twice, const char *what)
{
    if (isUtf8(input) == isUtf8(once))
        mustMatch(once, twice, what);
}

QByteArray layoutRoundTrip(const QByteArray &bytes)
{
    IniFile ini;
    ini.loadFromBytes(bytes);
    Layout layout;
    LayoutFile::load(ini, layout);
    LayoutFile::write(ini, layout);
    return ini.toBytes();
}

QByteArray settingsRoundTrip(const QByteArray &bytes)
{
    IniFile ini;
    ini.loadFromBytes(bytes);
    ProgramSettings settings;
    settings.read(ini);
    settings.write(ini);
    return ini.toBytes();
}

void checkScrambling(const QByteArray &plain)
{
    static const SettingsKey key = deriveSettingsKey(QStringLiteral("fuzz"));
    // Any bytes as a settings file: read as nothing or as some text, never a crash.
    (void)unscrambleSettings(plain, key);
    const std::optional<QByteArray> back = unscrambleSettings(scrambleSettings(plain, key), key);
    if (!back || *back != plain) {
        std::fprintf(stderr, "scrambled settings do not read back as written\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool settingsText = data[0] & 1;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (settingsText) {
        checkScrambling(bytes);
        const QByteArray once = settingsRoundTrip(bytes);
        mustBeStable(bytes, once, settingsRoundTrip(once), "settings");
    } else {
        const QByteArray once = layoutRoundTrip(bytes);
        mustBeStable(bytes, once, layoutRoundTrip(once), "layout");
    }
    return 0;
}
