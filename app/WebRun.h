#pragma once
// The game in a browser page: the browser calls one frame at a time (requestAnimationFrame), so
// nothing blocks. The page's script reaches the automation driver through mr_web_command (one JSON
// command in, one JSON answer out, as on stdin), the page's back gesture through mr_web_back, and
// the save's IndexedDB copy reports through mr_web_save_synced (web/pre.js).

#include "app/AppOptions.h"

namespace mr {
// Sets the game up and hands the frame loop to the browser; returns at once.
int runInBrowser(const AppOptions& options);
}  // namespace mr
