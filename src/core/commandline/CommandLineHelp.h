#pragma once

#include <QString>

// The text of --help: every headless command and option.
QString commandLineHelp();
