#pragma once
// The save folder's copy in the device's storage. On the desktop the file system keeps the files and
// there is nothing to do. In the browser the folder lives in memory and its copy in IndexedDB is
// refreshed after each frame that wrote; the copy runs outside the frame and reports through
// PrefsStore::durableStoreDone.

namespace mr::durable {

enum class State { Stored, Storing, Failed };

// Asks for a copy of the save folder; a copy already running is followed by one more.
void storeSaveFolder();
// Stored once every write asked for is in the device's storage.
State state();

}  // namespace mr::durable
