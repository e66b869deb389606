/*
 * Stores each event as one JSON line in a file, or as an object in memory when there is no file to
 * write. The constructor settles which: an empty file_ means memory, and both append and read go
 * by that. Reading takes a start index, so a caller can pass the last total and get only what came
 * after it.
 */
#include "platform/services/EventLog.h"

#include <chrono>

#include "platform/core/Log.h"

using json = nlohmann::ordered_json;

namespace mr {

EventLog::EventLog(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return;
    file_ = dataDir / "analytics.jsonl";
    out_.open(file_, std::ios::app);
    if (!out_) {
        MR_LOG_WARN(
            "ANALYTICS: cannot write '%s'; events are kept in memory for this run (check the data folder)",
            file_.c_str());
        file_.clear();
    }
}

void EventLog::append(const std::string& service, const std::string& kind, const std::string& name,
                      const json& params, const std::string& status) {
    const double t =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    json line = {{"service", service}, {"kind", kind}, {"name", name}, {"params", params}};
    if (!status.empty()) line["status"] = status;
    // Added last because ordered_json keeps insertion order, which puts the time after the
    // optional status.
    line["t"] = t;
    if (file_.empty()) {
        memory_.push_back(std::move(line));
        return;
    }
    // Flushed per line: the log must survive the app being killed.
    out_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
}

std::vector<json> EventLog::read(size_t since, size_t* total) const {
    std::vector<json> lines;
    size_t count = 0;
    if (file_.empty()) {
        count = memory_.size();
        for (size_t i = since; i < count; ++i) lines.push_back(memory_[i]);
    } else {
        // A separate input stream reads from the start of the file; since append flushes, it sees
        // the events already written.
        std::ifstream in(file_);
        // Skipped lines are counted too: with 5 lines and since at 3, two lines come back and the
        // total is 5. A since past the end gives an empty list with the true total.
        for (std::string text; std::getline(in, text); ++count) {
            if (count < since) continue;
            // The false turns parse exceptions off, so a bad line comes back as a discarded value
            // and reading goes on.
            json parsed = json::parse(text, nullptr, false);
            // A damaged line is handed back as its text, made printable: it may not be UTF-8.
            if (parsed.is_discarded()) {
                for (char& c : text)
                    if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20)
                        c = '?';
                parsed = json(text);
            }
            lines.push_back(std::move(parsed));
        }
    }
    if (total) *total = count;
    return lines;
}

}  // namespace mr
