#include "platform/services/NewTab.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace mr {

void openInNewTab(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // noopener: the page opened gets no handle back to the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
#else
    (void)url;
#endif
}

}  // namespace mr
