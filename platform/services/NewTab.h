#pragma once
// The browser build's way to show an outside page: a new tab (the game's own tab stays). The caller
// has checked the address; only https addresses reach here.

#include <string>

namespace mr {

// Does nothing outside a browser.
void openInNewTab(const std::string& url);

}  // namespace mr
