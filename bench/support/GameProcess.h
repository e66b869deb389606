#pragma once
// The game as a child process for the benchmarks that launch it: its standard input and output on
// pipes for the automation driver, its peak and current memory, and a returning player's data folder.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace mr::bench {

struct Exit {
    double seconds = 0.0;
    double peakMiB = 0.0;
    int status = -1;
};

inline std::string freshDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mr-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// A child process with its standard input and output on pipes (when talk is set).
class Child {
public:
    Child(const std::vector<std::string>& args, bool talk) {
        int in[2] = {-1, -1}, out[2] = {-1, -1};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (talk && pipe(in) == 0 && pipe(out) == 0) {
            posix_spawn_file_actions_adddup2(&actions, in[0], 0);
            posix_spawn_file_actions_adddup2(&actions, out[1], 1);
            posix_spawn_file_actions_addclose(&actions, in[1]);
            posix_spawn_file_actions_addclose(&actions, out[0]);
        } else {
            posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        start_ = std::chrono::steady_clock::now();
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (talk) {
            close(in[0]);
            close(out[1]);
            toChild_ = fdopen(in[1], "w");
            fromChild_ = fdopen(out[0], "r");
        }
    }
    ~Child() {
        if (toChild_) std::fclose(toChild_);
        if (fromChild_) std::fclose(fromChild_);
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            wait();
        }
    }

    pid_t pid() const { return pid_; }
    double elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

    // Sends request lines at once (the game answers them in one pass of its loop) and returns the
    // last answer line ("" when the child is gone).
    std::string ask(const std::string& request, const std::string& then = {}) {
        if (!toChild_ || !fromChild_) return {};
        std::fputs((request + "\n").c_str(), toChild_);
        if (!then.empty()) std::fputs((then + "\n").c_str(), toChild_);
        std::fflush(toChild_);
        char buf[1 << 16];
        if (!std::fgets(buf, sizeof buf, fromChild_)) return {};
        if (!then.empty() && !std::fgets(buf, sizeof buf, fromChild_)) return {};
        return buf;
    }

    Exit wait() {
        Exit e;
        int status = 0;
        rusage usage{};
        if (pid_ > 0 && wait4(pid_, &status, 0, &usage) == pid_) {
            waited_ = true;
            e.seconds = elapsed();
            e.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
            e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return e;
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
    std::chrono::steady_clock::time_point start_;
    FILE* toChild_ = nullptr;
    FILE* fromChild_ = nullptr;
};

inline bool ok(const std::string& answer) {
    return answer.find("\"ok\":true") != std::string::npos;
}

// The resident memory of a running process now, in MiB (0 when it cannot be read).
inline double residentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

// A data folder whose player has answered the consent panel.
inline const std::string& returningDir(const std::string& game) {
    // Removed when the benchmark exits.
    struct Folder {
        std::string path;
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder dir{[&] {
        std::string d = freshDir();
        Child run({game, "--headless", "--automation", "--data-dir", d}, true);
        run.ask(R"({"cmd":"setpref","key":"PPAccepted","type":"string","value":"Yes"})");
        run.ask(R"({"cmd":"quit"})");
        run.wait();
        return d;
    }()};
    return dir.path;
}

// From the main menu to a running race the way a player goes: PLAY, the garage's RACE!, the tap that
// starts it. False when the race never loaded.
inline bool raceFromMenu(Child& game) {
    for (int i = 0; i < 600 && !ok(game.ask(R"({"cmd":"tap","path":"OnPlayButton"})")); ++i)
        game.ask(R"({"cmd":"step","frames":1})");
    bool raced = false;
    for (int i = 0; i < 20 && !raced; ++i) {
        raced = game.ask(R"({"cmd":"scene"})").find("\"Race\"") != std::string::npos;
        if (raced) break;
        game.ask(R"({"cmd":"tap","path":"OnLoadingButton"})");
        game.ask(R"({"cmd":"step","frames":30})");
    }
    game.ask(R"({"cmd":"tap","path":"OnTapToPlay"})");
    return raced;
}

}  // namespace mr::bench
