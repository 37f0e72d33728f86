#pragma once

// The captions of declaro's windows as their descriptions quote them, word
// for word: window captions, labels, frame and group captions, buttons,
// options, column headings and tabs. One table per family of windows; the
// inventory test opens each window as declaro opens it and looks for every
// caption on the screen.
#include <vector>

namespace kvr::test {

// Where a caption stands.
enum class CaptionPlace {
    Shown,  // anywhere in the window, in sight and whole
    Title,  // the window's own caption
    Over,   // a frame's or a group's caption over the fields it holds, the
            // first of them named
    Beside, // a label at the left of the field named, on its line
};

// A caption of a window. The window is named as the inventory opens it: a
// dialog by its class name ("frmDetVehiculos"), the return form as "FrmQZN"
// (a new return, the demo's and the one filled to the caps, every page) or
// "FrmQZN-enviada" (the demo's sent copy), the main window "MDIFrm" and the
// windows of its commands as the window test names them ("FrmContAbrir-1",
// "FrmTipPrnR-enviadas", "FrmConsultas-paises").
struct CaptionRow {
    const char* window;
    const char* caption;
    CaptionPlace place = CaptionPlace::Shown;
    const char* field = nullptr;
};

// The main window, the choosers, the reference viewers, the location
// dialog, the about box and the inconsistency list.
const std::vector<CaptionRow>& shellCaptions();
// The print chooser, the page range, the spool viewer and the self-contained
// preview.
const std::vector<CaptionRow>& printingCaptions();
// The return form, every page.
const std::vector<CaptionRow>& returnFormCaptions();
// The box assistants and the fixed-asset schedules.
const std::vector<CaptionRow>& assistantCaptions();
// The detail-record dialogs, the box detail lists, the financial-statement
// box detail and the trial-balance row editor.
const std::vector<CaptionRow>& entryCaptions();
// The record editors of the other detail lists, the box 127 dialog, the
// industry statements.
const std::vector<CaptionRow>& recordCaptions();
// The imports.
const std::vector<CaptionRow>& importCaptions();

} // namespace kvr::test
