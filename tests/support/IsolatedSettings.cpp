// Linked into every test program: the program's data home is a fresh
// folder of its own, so no test reads or writes the settings of the user
// running the tests, and no test sees what an earlier run left behind.
#include "core/settings/SettingsFolders.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class IsolatedDataHome
{
public:
    IsolatedDataHome()
    {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        std::string pattern = (base / "tarvil-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        m_root = pattern;
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(pattern + "/share"));
        // Also when a test switches QStandardPaths to its test mode.
        setDataFolder(QString::fromStdString(pattern + "/share/Tarvil"));
    }
    ~IsolatedDataHome()
    {
        std::error_code ec;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ec);
    }

private:
    std::filesystem::path m_root;
};

const IsolatedDataHome isolatedDataHome;

} // namespace
