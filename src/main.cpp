#include "core/commandline/CommandLine.h"
#include "core/commandline/GuiModule.h"

// Only Qt Core is linked here: a sheet check or --help starts without the
// graphical libraries, which the module brings when the window or a page
// command needs them.
int main(int argc, char *argv[])
{
    if (const std::optional<int> status = runCoreCommandLine(argc, argv))
        return *status;
    return runGuiModule(argc, argv);
}
