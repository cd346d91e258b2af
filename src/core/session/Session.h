#pragma once

#include "core/session/SharedData.h"
#include "core/compose/CompositionFindings.h"
#include "core/compose/DrawState.h"
#include "core/compose/Options.h"
#include "core/graduates/GraduateData.h"
#include "core/layout/Layout.h"
#include "core/layout/ElementFonts.h"

// Everything one run of the program works on. The main window owns one
// Session; the import, the composition and printing read and write it.
struct Session
{
    Session() { layout.setDrawState(&drawState); }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    GraduateData graduates;
    SharedData shared;
    CompositionOptions options;
    // What the last preview drawing found (kept by the window).
    CompositionFindings findings;
    // The preview's scale and the text centre; printing draws with a
    // printer-mode copy of it.
    DrawState drawState = DrawState::forScreen();
    Layout layout;
    ElementFonts fonts;
};
