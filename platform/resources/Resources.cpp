/*
 * Finds texts and images by path, looking at registered entries before files under the assets
 * root. Images are cached per Resources object once loaded or made, while texts read from files
 * are read again on each call. Shared image makers go through a process-wide table, so several
 * Resources objects get the same picture and its pixels are drawn once.
 */
#include "platform/resources/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace mr {
namespace {
// readlink does not terminate the string, so one byte of the buffer is kept back for the zero.
fs::path executableDir() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return fs::current_path();
    buf[n] = 0;
    return fs::path(buf).parent_path();
}

// The process's shared pictures by path, each deferred: the picture draws its own pixels once.
std::shared_ptr<const Image> sharedImage(const std::string& path, int width, int height,
                                         const std::function<Image()>& maker) {
    // The lock covers only the table lookup and insertion; the drawing happens later, when pixels
    // are read. The first caller for a path fixes its size and maker, and later ones get that
    // picture whatever they pass.
    static std::mutex mutex;
    static auto* table = new std::unordered_map<std::string, std::shared_ptr<const Image>>();  // never freed
    std::lock_guard lock(mutex);
    auto& slot = (*table)[path];
    if (!slot) slot = std::make_shared<const Image>(Image::deferred(width, height, maker));
    return slot;
}

std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

// A non-empty MR_ASSETS wins without a check that it exists. Otherwise, for /app/build/game,
// /app/build/assets is tried, then /app/assets, then the working directory's assets.
Resources::Resources() {
    if (const char* env = std::getenv("MR_ASSETS"); env && *env) {
        root_ = env;
    } else if (fs::exists(executableDir() / "assets")) {
        root_ = executableDir() / "assets";
    } else if (fs::exists(executableDir().parent_path() / "assets")) {
        root_ = executableDir().parent_path() / "assets";
    } else {
        root_ = fs::current_path() / "assets";
    }
}

// The first readable match wins, so menu.xml hides menu.txt. The empty extension comes last, for
// paths that already carry their own.
std::optional<std::string> Resources::loadText(const std::string& path) const {
    if (auto it = texts_.find(path); it != texts_.end()) return it->second;
    for (const char* ext : {".xml", ".txt", ".json", ""}) {
        const fs::path p = root_ / (path + ext);
        if (fs::is_regular_file(p))
            if (auto text = readFile(p)) return text;
    }
    MR_LOG_WARN("RESOURCES: text '%s' not found (looked for %s.{xml,txt,json} in %s)", path.c_str(),
                path.c_str(), root_.c_str());
    return std::nullopt;
}

std::shared_ptr<const Image> Resources::loadImage(const std::string& path) const {
    if (auto it = images_.find(path); it != images_.end()) return it->second;
    if (auto maker = imageMakers_.find(path); maker != imageMakers_.end()) {
        // A shared maker yields a deferred picture, while a plain one runs here, during the load.
        const auto shared = sharedMakers_.find(path);
        auto img = shared != sharedMakers_.end()
                       ? sharedImage(path, shared->second.width, shared->second.height, maker->second)
                       : std::make_shared<const Image>(maker->second());
        images_[path] = img;
        return img;
    }
    for (const char* ext : {".png", ""}) {
        const fs::path p = root_ / (path + ext);
        if (!fs::is_regular_file(p)) continue;
        std::string error;
        if (auto img = loadPng(p.string(), &error)) {
            auto shared = std::make_shared<const Image>(std::move(*img));
            images_[path] = shared;
            return shared;
        }
        MR_LOG_WARN("RESOURCES: image '%s' could not be read: %s", p.c_str(), error.c_str());
        // A file that fails to decode ends the search. The failure is not cached, so the next call
        // tries again.
        return nullptr;
    }
    MR_LOG_WARN("RESOURCES: image '%s' not found (looked for %s.png in %s)", path.c_str(), path.c_str(),
                root_.c_str());
    return nullptr;
}

bool Resources::exists(const std::string& path) const {
    if (texts_.count(path) || images_.count(path) || imageMakers_.count(path)) return true;
    for (const char* ext : {".xml", ".txt", ".json", ".png", ""})
        if (fs::is_regular_file(root_ / (path + ext))) return true;
    return false;
}

void Resources::registerText(const std::string& path, std::string text) {
    texts_[path] = std::move(text);
}

// loadImage checks images_ first, so this picture takes precedence over a maker left registered
// for the path.
void Resources::registerImage(const std::string& path, Image image) {
    sharedMakers_.erase(path);
    images_[path] = std::make_shared<const Image>(std::move(image));
}

void Resources::registerImage(const std::string& path, std::function<Image()> maker) {
    // Drops the cached picture so the next load uses the new maker; holders of the old one keep it
    // alive.
    images_.erase(path);
    sharedMakers_.erase(path);
    imageMakers_[path] = std::move(maker);
}

void Resources::registerSharedImage(const std::string& path, int width, int height,
                                    std::function<Image()> maker) {
    registerImage(path, std::move(maker));
    // Must come after registerImage, which erases the path's shared entry.
    sharedMakers_[path] = {width, height};
}

// Compares addresses, so only a picture still in this object's cache is found; otherwise the name
// is empty.
std::string Resources::imageName(const Image* image) const {
    for (const auto& [path, loaded] : images_)
        if (loaded.get() == image) return path;
    return {};
}

}  // namespace mr
