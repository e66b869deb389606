#pragma once
// The device's preference store: typed int, float and string keys. Every set is written through
// at once to prefs.db (SQLite, WAL) in the data folder; reads come from a cache filled at open.
// A key read with another type than it was written with returns the default. Main thread only.
// A write the file refuses (disk full, another program holding the write lock) never waits: the
// value stays in memory and is written, with any later ones, when the file takes writes again
// (retried once a second at the end of a frame, and once more when the store closes).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace mr {

// Registered with the engine (engine.addSystem<PrefsStore>()) so components find it with
// engine.system<PrefsStore>().
class PrefsStore : public EngineSystem {
public:
    PrefsStore();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens (or creates) dataDir/prefs.db. A damaged or foreign file is moved aside and the store
    // starts empty; false only when nothing can be opened at all, or another program holds the file
    // past the busy timeout (the store then lives in memory for the session).
    bool open(const std::string& dataDir);
    // As open(), on a worker thread: the game's start-up opens the window meanwhile (a fresh save
    // costs a few disk syncs). Every other call waits until the opening is done; isOpen() then
    // says whether it succeeded. Without worker threads it opens at once.
    void openInBackground(const std::string& dataDir);
    bool isOpen() const;  // true while sets reach the file
    // What quitting does: writes what is waiting (waiting a while for another holder) and closes the
    // file. Values stay readable; later sets stay in memory.
    void close();
    // How long open() waits for another program to release the file; call before open().
    void setOpenBusyTimeoutMs(int ms);
    // dataDir/prefs.db once open() has been called.
    const std::string& path() const;
    // A warning for the player (a save set aside, another process holding the file); empty if none.
    const std::string& startupWarning() const;

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // True once per run of failed writes, at the first one: the game tells the player.
    bool takeSaveNotice();
    // Changes the file has not taken yet.
    size_t pendingWrites() const;
    // Tries to write what is waiting now; true when nothing waits any more.
    bool retryPendingWrites();
    // Where the save folder needs a copy in the device's storage (the browser's), the end of each
    // frame that wrote asks for one; the copy reports here. The first failure of a run shows the
    // same notice as a refused write.
    void durableStoreDone(bool ok, const std::string& why = "");
    void endOfFrame() override;

private:
    struct Impl;
    bool openNow(const std::string& dataDir);

    std::unique_ptr<Impl> impl_;
};

}  // namespace mr
