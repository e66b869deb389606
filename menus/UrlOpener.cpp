/*
 * Checks an external address, records it and, when launch is on, starts a process or browser tab
 * for it. open relies on isSafeUrl before anything else happens, and endOfFrame later collects the
 * processes open has started. ExternalPages supplies the addresses, leaving absent ones empty so
 * that open refuses them.
 */
#include "menus/UrlOpener.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#endif
#include <sys/wait.h>

#include "platform/core/Log.h"
#include "platform/services/NewTab.h"
#include "platform/services/Services.h"

extern char** environ;

namespace mr {

UrlOpener& UrlOpener::of(Engine& engine) {
    if (UrlOpener* o = engine.system<UrlOpener>()) return *o;
    return engine.addSystem<UrlOpener>();
}

bool UrlOpener::isSafeUrl(const std::string& url) {
    constexpr std::string_view kScheme = "https://";
    // The bare scheme is refused too, since something must follow its 8 characters.
    if (url.size() <= kScheme.size() || url.compare(0, kScheme.size(), kScheme) != 0) return false;
    if (url[kScheme.size()] == '/' || url[kScheme.size()] == '.') return false;
    // Unsigned, so bytes from 0x80 up do not turn negative and fail the control character test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool UrlOpener::open(const std::string& url) {
    if (!isSafeUrl(url)) {
        MR_LOG_WARN(
            "MENU: refused to open '%s'; external pages must be https addresses (see settings.json "
            "\"pages\")",
            url.c_str());
        return false;
    }
    opened.push_back(url);
    MR_LOG_INFO("MENU: open %s", url.c_str());
    // With launching off, an accepted and recorded address already counts as success.
    if (!launch) return true;
#ifdef __EMSCRIPTEN__
    openInNewTab(url);
    return true;
#else
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno.
    if (const int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); err != 0) {
        MR_LOG_WARN("MENU: could not start xdg-open for %s (error %d); install xdg-utils", url.c_str(), err);
        return false;
    }
    children_.push_back(static_cast<int>(pid));
    return true;
#endif
}

void UrlOpener::endOfFrame() {
    // Reaped without waiting, so a browser that keeps xdg-open busy never stalls a frame.
    std::erase_if(children_, [](int pid) {
        int status = 0;
        // Zero means still running. The pid or an error such as no such child drops the entry, so
        // finished processes do not pile up as zombies.
        return waitpid(static_cast<pid_t>(pid), &status, WNOHANG) != 0;
    });
}

ExternalPages ExternalPages::fromSettings(Engine& engine) {
    ExternalPages pages;
    Services* services = engine.system<Services>();
    if (!services) return pages;
    const auto& raw = services->settings().raw;
    // A missing key or a value that is not a string leaves out unchanged, here empty.
    auto read = [&](const char* key, std::string& out) {
        if (!raw.contains("pages") || !raw["pages"].is_object()) return;
        const auto& p = raw["pages"];
        if (p.contains(key) && p[key].is_string()) out = p[key].get<std::string>();
    };
    read("store", pages.store);
    read("developer", pages.developer);
    read("privacy", pages.privacy);
    if (pages.store.empty() || pages.developer.empty() || pages.privacy.empty())
        MR_LOG_WARN(
            "MENU: settings.json lacks \"pages\" {store, developer, privacy}; those buttons open nothing");
    return pages;
}

}  // namespace mr
