#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/platform/prefs/PrefsTestDir.h"

namespace mr {
namespace {

using testing_prefs::TempDataDir;
namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Files in the folder whose name starts with prefix (the set-aside copies).
std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
}

void sqlExec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Collects warnings so tests can check the "PREFS: " lines.
class LogCapture {
public:
    LogCapture() {
        setLogSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Warning) lines.push_back(line);
        });
    }
    ~LogCapture() { setLogSink({}); }
    std::vector<std::string> lines;
};

TEST(PrefsStore, TypedKeysDefaultsAndMismatch) {
    TempDataDir dir;
    PrefsStore prefs;
    ASSERT_TRUE(prefs.open(dir.str()));
    EXPECT_TRUE(prefs.startupWarning().empty());

    EXPECT_EQ(prefs.getInt("missing", 9), 9);
    EXPECT_FLOAT_EQ(prefs.getFloat("missing", 2.0f), 2.0f);
    EXPECT_EQ(prefs.getString("missing", "default"), "default");
    EXPECT_FALSE(prefs.hasKey("missing"));

    prefs.setInt("i", -42);
    prefs.setFloat("f", 0.1f);
    prefs.setString("s", "Yes");
    EXPECT_EQ(prefs.getInt("i"), -42);
    EXPECT_EQ(prefs.getFloat("f"), 0.1f);
    EXPECT_EQ(prefs.getString("s"), "Yes");

    // Reading with another type than written gives the caller's default.
    EXPECT_EQ(prefs.getInt("f", 7), 7);
    EXPECT_EQ(prefs.getInt("s", 7), 7);
    EXPECT_EQ(prefs.getFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(prefs.getString("i", "d"), "d");
    EXPECT_TRUE(prefs.hasKey("i"));

    // A set with another type replaces the key's type.
    prefs.setString("i", "now text");
    EXPECT_EQ(prefs.getInt("i", 3), 3);
    EXPECT_EQ(prefs.getString("i"), "now text");
}

TEST(PrefsStore, EveryKindOfValueSurvivesReopen) {
    TempDataDir dir;
    const std::string awkward = "'; DROP TABLE prefs; --\"\n\xC3\xA9";
    {
        PrefsStore prefs;
        ASSERT_TRUE(prefs.open(dir.str()));
        prefs.setInt("ProtoTypeCash", 2147483647);
        prefs.setInt("neg", -2147483647 - 1);
        prefs.setFloat("ProtoTypeSensitivity", 2.75f);
        prefs.setFloat("tiny", 1e-30f);
        prefs.setString("LastRewardTime", "2026-12-23T10:30:00.0000000Z");
        prefs.setString(awkward, awkward);
        prefs.setString("empty", "");
        prefs.setString("nul", std::string("a\0b", 3));
        prefs.setInt("gone", 1);
        prefs.deleteKey("gone");
        prefs.setInt("ProtoTypeCash", 100);  // overwrite keeps the last value
    }
    PrefsStore prefs;
    ASSERT_TRUE(prefs.open(dir.str()));
    EXPECT_TRUE(prefs.startupWarning().empty());
    EXPECT_EQ(prefs.getInt("ProtoTypeCash"), 100);
    EXPECT_EQ(prefs.getInt("neg"), -2147483647 - 1);
    EXPECT_EQ(prefs.getFloat("ProtoTypeSensitivity"), 2.75f);
    EXPECT_EQ(prefs.getFloat("tiny"), 1e-30f);
    EXPECT_EQ(prefs.getString("LastRewardTime"), "2026-12-23T10:30:00.0000000Z");
    EXPECT_EQ(prefs.getString(awkward), awkward);
    EXPECT_TRUE(prefs.hasKey("empty"));
    EXPECT_EQ(prefs.getString("empty", "x"), "");
    EXPECT_EQ(prefs.getString("nul"), std::string("a\0b", 3));
    EXPECT_FALSE(prefs.hasKey("gone"));
}

TEST(PrefsStore, DeleteAllEmptiesTheFileToo) {
    TempDataDir dir;
    {
        PrefsStore prefs;
        ASSERT_TRUE(prefs.open(dir.str()));
        for (int i = 0; i < 20; ++i) prefs.setInt("k" + std::to_string(i), i);
        prefs.deleteAll();
        EXPECT_FALSE(prefs.hasKey("k3"));
        prefs.setInt("after", 1);
    }
    PrefsStore prefs;
    ASSERT_TRUE(prefs.open(dir.str()));
    EXPECT_FALSE(prefs.hasKey("k3"));
    EXPECT_EQ(prefs.getInt("after"), 1);
}

struct BadFileCase {
    const char* name;
    const char* tag;  // how the set-aside copy is named
    std::function<void(const fs::path& db)> spoil;
};

class PrefsBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(PrefsBadFile, IsSetAsideReportedAndReplacedByDefaults) {
    TempDataDir dir;
    GetParam().spoil(dir.db());
    const std::string before = readAll(dir.db());
    const bool hadWal = fs::exists(dir.db().string() + "-wal");

    LogCapture log;
    PrefsStore prefs;
    ASSERT_TRUE(prefs.open(dir.str()));
    const std::string& warning = prefs.startupWarning();
    EXPECT_EQ(warning.rfind("PREFS: ", 0), 0u) << warning;
    EXPECT_NE(warning.find(GetParam().tag), std::string::npos) << warning;
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], warning);

    // The old file is kept, byte for byte, under a time-stamped name beside the new one, and its
    // journal goes with it so the fresh save never replays a stranger's log.
    const auto aside = filesStartingWith(dir.path(), std::string("prefs.db.") + GetParam().tag + "-");
    auto main = std::find_if(aside.begin(), aside.end(), [](const fs::path& p) {
        return !p.string().ends_with("-wal") && !p.string().ends_with("-shm");
    });
    ASSERT_NE(main, aside.end());
    EXPECT_EQ(readAll(*main), before);
    EXPECT_NE(warning.find(main->string()), std::string::npos) << warning;
    EXPECT_TRUE(!hadWal || fs::exists(main->string() + "-wal"));

    EXPECT_EQ(prefs.getInt("ProtoTypeXps", 2), 2);
    prefs.setInt("ProtoTypeGold", 5);
    PrefsStore again;
    ASSERT_TRUE(again.open(dir.str()));
    EXPECT_TRUE(again.startupWarning().empty());
    EXPECT_EQ(again.getInt("ProtoTypeGold"), 5);
}

// One of ours, then every byte after the first pages overwritten.
void damagedPages(const fs::path& db) {
    TempDataDir src;
    {
        PrefsStore prefs;
        ASSERT_TRUE(prefs.open(src.str()));
        for (int i = 0; i < 2000; ++i) prefs.setString("key" + std::to_string(i), std::string(50, 'x'));
    }
    std::string bytes = readAll(src.db());
    ASSERT_GT(bytes.size(), 16384u);
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    writeAll(db, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsBadFile,
    ::testing::Values(BadFileCase{"TextFile", "damaged",
                                  [](const fs::path& db) { writeAll(db, "this is not a database\n"); }},
                      BadFileCase{"GarbageWithWal", "damaged",
                                  [](const fs::path& db) {
                                      writeAll(db, std::string(8192, '\x5a'));
                                      writeAll(db.string() + "-wal", std::string(100, '\x01'));
                                  }},
                      BadFileCase{"DamagedPages", "damaged", damagedPages},
                      BadFileCase{
                          "OtherProgramsDatabase", "foreign",
                          [](const fs::path& db) {
                              sqlExec(db, "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('ann');");
                          }},
                      BadFileCase{"ForeignTableNamedPrefs", "foreign",
                                  [](const fs::path& db) {
                                      sqlExec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1,2);");
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's start-up opens the save on a worker while its window opens: whatever the file was, a
// value set the moment the opening began is kept, and the file's own values read as after open().
struct BackgroundOpenCase {
    const char* name;
    std::function<void(const fs::path& db)> before;
    int xpsRead;          // ProtoTypeXps as the store reads it (2 is the default)
    const char* warning;  // in the startup warning, or "" for none
};

TEST(PrefsStore, OpenedInBackgroundKeepsWhatIsSetAtOnceAndReadsTheSave) {
    const BackgroundOpenCase cases[] = {
        {"fresh folder", [](const fs::path&) {}, 2, ""},
        {"a save with values",
         [](const fs::path& db) {
             PrefsStore old;
             ASSERT_TRUE(old.open(db.parent_path().string()));
             old.setInt("ProtoTypeXps", 7);
         },
         7, ""},
        {"a damaged file", [](const fs::path& db) { writeAll(db, "this is not a database\n"); }, 2,
         "damaged"},
    };
    for (const BackgroundOpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        c.before(dir.db());
        {
            LogCapture log;
            PrefsStore prefs;
            prefs.openInBackground(dir.str());
            prefs.setInt("ProtoTypeGold", 5);
            EXPECT_TRUE(prefs.isOpen());
            EXPECT_EQ(prefs.getInt("ProtoTypeXps", 2), c.xpsRead);
            if (*c.warning)
                EXPECT_NE(prefs.startupWarning().find(c.warning), std::string::npos)
                    << prefs.startupWarning();
            else
                EXPECT_TRUE(prefs.startupWarning().empty()) << prefs.startupWarning();
        }
        PrefsStore again;
        ASSERT_TRUE(again.open(dir.str()));
        EXPECT_EQ(again.getInt("ProtoTypeGold"), 5);
        EXPECT_EQ(again.getInt("ProtoTypeXps", 2), c.xpsRead);
    }
}

TEST(PrefsStore, EmptyFileIsAFreshSave) {
    TempDataDir dir;
    writeAll(dir.db(), "");
    PrefsStore prefs;
    ASSERT_TRUE(prefs.open(dir.str()));
    EXPECT_TRUE(prefs.startupWarning().empty());
    prefs.setInt("a", 1);
    PrefsStore again;
    ASSERT_TRUE(again.open(dir.str()));
    EXPECT_EQ(again.getInt("a"), 1);
}

TEST(PrefsStore, FileHeldByAnotherProgramIsReportedAndTheGameGoesOn) {
    TempDataDir dir;
    {
        PrefsStore prefs;
        ASSERT_TRUE(prefs.open(dir.str()));
        prefs.setInt("ProtoTypeCash", 10);
    }
    // Exclusive locking mode keeps even readers out until this connection closes.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.db().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);

    LogCapture log;
    PrefsStore prefs;
    prefs.setOpenBusyTimeoutMs(50);
    EXPECT_FALSE(prefs.open(dir.str()));
    EXPECT_FALSE(prefs.isOpen());
    EXPECT_NE(prefs.startupWarning().find("in use by another program"), std::string::npos)
        << prefs.startupWarning();
    ASSERT_EQ(log.lines.size(), 1u);
    prefs.setInt("ProtoTypeCash", 99);  // kept for the session
    EXPECT_EQ(prefs.getInt("ProtoTypeCash"), 99);
    sqlite3_close(other);

    // Nothing was set aside and the save is as it was.
    EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.db.").empty());
    PrefsStore after;
    ASSERT_TRUE(after.open(dir.str()));
    EXPECT_EQ(after.getInt("ProtoTypeCash"), 10);
}

TEST(PrefsStore, UnusableFolderFallsBackToMemory) {
    TempDataDir dir;
    writeAll(dir.path() / "file", "x");
    LogCapture log;
    PrefsStore prefs;
    EXPECT_FALSE(prefs.open((dir.path() / "file" / "sub").string()));
    EXPECT_EQ(prefs.startupWarning().rfind("PREFS: ", 0), 0u);
    prefs.setInt("a", 3);
    EXPECT_EQ(prefs.getInt("a"), 3);
}

// Another program holding the write lock: the writes are not lost and not silent. The player is
// told at the first one, the values wait in memory and reach the file once the lock goes, in one
// go on the next retry or when the store closes.
TEST(PrefsStore, WritesRefusedByAHeldLockAreKeptAndSavedLater) {
    enum class Saved { ByRetry, WhenDestroyed, ByClose };
    for (const Saved way : {Saved::ByRetry, Saved::WhenDestroyed, Saved::ByClose}) {
        const bool retry = way == Saved::ByRetry;
        SCOPED_TRACE(retry                   ? "saved by a retry"
                     : way == Saved::ByClose ? "saved by close"
                                             : "saved when destroyed");
        TempDataDir dir;
        auto expectSaved = [&] {
            PrefsStore next;
            ASSERT_TRUE(next.open(dir.str()));
            EXPECT_EQ(next.getInt("ProtoTypeCash"), 30);
            EXPECT_EQ(next.getFloat("ProtoTypeSensitivity"), 0.25f);
            EXPECT_FALSE(next.hasKey("gone"));
            EXPECT_EQ(next.getInt("after"), retry ? 1 : 0);
        };
        {
            PrefsStore prefs;
            ASSERT_TRUE(prefs.open(dir.str()));
            prefs.setInt("ProtoTypeCash", 10);
            prefs.setString("gone", "soon");
            sqlite3* other = nullptr;
            ASSERT_EQ(sqlite3_open(dir.db().c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

            LogCapture log;
            prefs.setInt("ProtoTypeCash", 20);
            prefs.setInt("ProtoTypeCash", 30);  // the newest value is the one that waits
            prefs.setFloat("ProtoTypeSensitivity", 0.25f);
            prefs.deleteKey("gone");
            EXPECT_TRUE(prefs.takeSaveNotice());
            EXPECT_FALSE(prefs.takeSaveNotice());  // once per run of failures
            EXPECT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(prefs.pendingWrites(), 3u);
            EXPECT_EQ(prefs.getInt("ProtoTypeCash"), 30);  // the session goes on with its values
            EXPECT_FALSE(prefs.retryPendingWrites());
            EXPECT_EQ(prefs.pendingWrites(), 3u);

            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            if (retry) {
                EXPECT_TRUE(prefs.retryPendingWrites());
                EXPECT_EQ(prefs.pendingWrites(), 0u);
                prefs.setInt("after", 1);  // writes go straight through again
                EXPECT_EQ(prefs.pendingWrites(), 0u);
                EXPECT_FALSE(prefs.takeSaveNotice());
            }
            if (way == Saved::ByClose) {
                // A game that leaves without taking its objects down relies on close alone.
                prefs.close();
                EXPECT_FALSE(prefs.isOpen());
                EXPECT_EQ(prefs.getInt("ProtoTypeCash"), 30);
                EXPECT_FALSE(fs::exists(dir.db().string() + "-wal"));
                expectSaved();
            }
        }
        expectSaved();
    }
}

// The browser's storage refusing the save folder's copy is told like a refused write: once at the
// first failure of a run, again only after a copy went through.
TEST(PrefsStore, RefusedDeviceCopiesShowTheNoticeOncePerRun) {
    TempDataDir dir;
    PrefsStore prefs;
    ASSERT_TRUE(prefs.open(dir.str()));
    prefs.setInt("ProtoTypeCash", 10);
    LogCapture log;
    prefs.durableStoreDone(false, "QuotaExceededError");
    EXPECT_TRUE(prefs.takeSaveNotice());
    prefs.durableStoreDone(false, "QuotaExceededError");  // the retry a second later
    EXPECT_FALSE(prefs.takeSaveNotice());
    prefs.durableStoreDone(true);
    EXPECT_FALSE(prefs.takeSaveNotice());
    prefs.durableStoreDone(false, "QuotaExceededError");
    EXPECT_TRUE(prefs.takeSaveNotice());
    EXPECT_EQ(prefs.getInt("ProtoTypeCash"), 10);  // the session's values are untouched
    EXPECT_EQ(prefs.pendingWrites(), 0u);          // the file itself took the write
}

}  // namespace
}  // namespace mr
