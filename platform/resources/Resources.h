#pragma once
// Text and images by path ("GameFile", "CardIcons/Deer") from the assets folder, or registered
// by code (icons drawn at start-up). Registered entries win over files.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/resources/Image.h"

namespace mr {

class Resources {
public:
    Resources();
    // The assets folder; by default $MR_ASSETS, else "assets" beside the executable, else ./assets.
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& root() const { return root_; }

    // path is given without extension; .xml, .txt and .json files are tried in that order, then the
    // exact name. A missing resource logs the places it looked and returns nothing.
    std::optional<std::string> loadText(const std::string& path) const;
    std::shared_ptr<const Image> loadImage(const std::string& path) const;
    // The path an already loaded image was loaded under; empty for an image made elsewhere.
    std::string imageName(const Image* image) const;
    bool exists(const std::string& path) const;

    void registerText(const std::string& path, std::string text);
    void registerImage(const std::string& path, Image image);
    void registerImage(const std::string& path, std::function<Image()> maker);  // made on first load
    // A width x height picture drawn in code that depends on nothing but its path, shared by every
    // engine's resources (the first maker registered for a path wins). A load gives its size at
    // once; its pixels are drawn once per process, the first time anything reads them.
    void registerSharedImage(const std::string& path, int width, int height, std::function<Image()> maker);

    // Absolute file for an asset path (with its extension), whether or not it exists.
    std::filesystem::path file(const std::string& relative) const { return root_ / relative; }

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, std::string> texts_;
    mutable std::unordered_map<std::string, std::shared_ptr<const Image>> images_;
    std::unordered_map<std::string, std::function<Image()>> imageMakers_;
    struct SharedSize {
        int width = 0, height = 0;
    };
    std::unordered_map<std::string, SharedSize> sharedMakers_;  // paths whose maker is process-wide
};

}  // namespace mr
