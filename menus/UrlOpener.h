#pragma once
// Opens the game's external pages (store page, developer page, privacy policy). Only https
// addresses are accepted; when launching is switched on they are handed to xdg-open as one argument
// (never through a shell), or opened in a new tab in the browser build; logged either way.
//
//   UrlOpener::of(engine).open(pages.privacy);

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace mr {

class UrlOpener : public EngineSystem {
public:
    // The engine's opener, made on first use with launching off.
    static UrlOpener& of(Engine& engine);

    // true once the address was accepted (and, with launch on, xdg-open started).
    bool open(const std::string& url);
    // An https address with a host and no spaces or control characters.
    static bool isSafeUrl(const std::string& url);

    bool launch = false;              // the windowed desktop run switches this on
    std::vector<std::string> opened;  // every accepted address, in order

    void endOfFrame() override;

private:
    std::vector<int> children_;  // xdg-open processes not yet reaped
};

// The addresses from the "pages" section of settings.json.
struct ExternalPages {
    std::string store;
    std::string developer;
    std::string privacy;
    static ExternalPages fromSettings(Engine& engine);
};

}  // namespace mr
