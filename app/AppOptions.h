#pragma once
// What the command line asked for.

#include <cstdint>
#include <optional>
#include <string>

namespace mr {

struct AppOptions {
    bool headless = false;
    bool automation = false;
    bool playerInput = false;  // with automation: the real mouse, fingers and keys act too
    std::optional<int> frames;
    uint64_t seed = 1;
    std::string dataDir;
    std::string screenshot;
    std::string demo;
    bool autoplay = false;
    bool autoplayAll = false;
    bool json = false;
    bool notifications = false;  // print the scheduled reminders and exit
    std::string policy = "expert";
};

// Returns the exit code to leave with when the command line says to stop (help, bad flags).
std::optional<int> parseOptions(int argc, char** argv, AppOptions& options);
std::string defaultDataDir();

}  // namespace mr
