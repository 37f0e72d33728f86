#pragma once

namespace kvr {

// declaro's start: the helper object, the host check (a visible top-level
// window titled "Valtremo"), the single-instance check, then the main window
// and its load. Returns the process exit status.
int declaroMain(int argc, char** argv);

} // namespace kvr
