#pragma once
// The analytics event log: every event of the local analytics stand-ins is appended at once as one
// JSON line to analytics.jsonl in the data folder: service, kind, name, params, status, t.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace mr {

class EventLog {
public:
    // An empty folder keeps the log in memory only (tests, or a data folder that cannot be written).
    explicit EventLog(const std::filesystem::path& dataDir);

    // status is left out of the line when empty; t is wall-clock seconds since the Unix epoch.
    // Parameters keep their order, in the file and in what read() answers.
    void append(const std::string& service, const std::string& kind, const std::string& name,
                const nlohmann::ordered_json& params = nlohmann::ordered_json::object(),
                const std::string& status = "");

    // The lines from index `since` on (earlier runs included when the log is a file) and the count.
    std::vector<nlohmann::ordered_json> read(size_t since, size_t* total = nullptr) const;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::ofstream out_;
    std::vector<nlohmann::ordered_json> memory_;  // used when there is no file
};

}  // namespace mr
