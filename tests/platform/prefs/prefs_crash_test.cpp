// The game can be killed at any moment (the phone reclaims memory, the player swipes it away): every
// write that had returned must be there on the next start, and the file must open cleanly.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/prefs/PrefsStore.h"
#include "tests/platform/prefs/PrefsTestDir.h"

namespace mr {
namespace {

constexpr int kSlots = 8;
constexpr int kKills = 60;

std::string slotKey(int i) {
    return "slot" + std::to_string(i % kSlots);
}

// Child: continues the numbered sequence where the store stands and reports each finished step.
[[noreturn]] void writeForever(const std::string& dir, int reportFd) {
    PrefsStore prefs;
    if (!prefs.open(dir) || !prefs.startupWarning().empty()) _exit(3);
    for (int i = prefs.getInt("last", -1) + 1;; ++i) {
        prefs.setInt(slotKey(i), i);
        prefs.setString("text" + std::to_string(i % kSlots), "v" + std::to_string(i));
        prefs.setFloat("ratio", static_cast<float>(i) * 0.5f);
        prefs.setInt("last", i);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

// The last step the child reported before it died, or `last` when it reported nothing more.
int lastReported(int readFd, int last = -1) {
    int value = 0;
    while (read(readFd, &value, sizeof value) == sizeof value) last = value;
    return last;
}

TEST(PrefsCrash, KilledWriterLosesNothingItReported) {
    testing_prefs::TempDataDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 12000);

    int highestReported = -1;
    int kills = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writeForever(dir.str(), fds[1]);
        }
        close(fds[1]);
        // Every other kill lands while writes are under way even when a busy machine starts the
        // child late; the rest may land anywhere from the start, the open included.
        int firstReport = -1;
        if (round % 2 == 1 && read(fds[0], &firstReport, sizeof firstReport) != sizeof firstReport)
            firstReport = -1;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited by itself with " << WEXITSTATUS(status);
        ++kills;
        const int reported = lastReported(fds[0], firstReport);
        close(fds[0]);
        highestReported = std::max(highestReported, reported);

        PrefsStore prefs;
        ASSERT_TRUE(prefs.open(dir.str())) << "round " << round;
        ASSERT_TRUE(prefs.startupWarning().empty()) << prefs.startupWarning();
        const int last = prefs.getInt("last", -1);
        // A step may have finished without being reported, never the other way round.
        ASSERT_GE(last, highestReported) << "round " << round;
        if (last < 0) continue;
        const float ratio = prefs.getFloat("ratio");
        EXPECT_TRUE(ratio == static_cast<float>(last) * 0.5f || ratio == static_cast<float>(last + 1) * 0.5f)
            << ratio;
        for (int s = 0; s < kSlots; ++s) {
            // The newest step up to `last` that wrote this slot; step last + 1 may have begun.
            const int expected = last - ((last - s) % kSlots + kSlots) % kSlots;
            if (expected < 0) continue;
            const bool nextStepSlot = (last + 1) % kSlots == s;
            const int value = prefs.getInt(slotKey(s), -1);
            ASSERT_TRUE(value == expected || (nextStepSlot && value == last + 1))
                << "slot " << s << " holds " << value;
            const std::string text = prefs.getString("text" + std::to_string(s));
            EXPECT_TRUE(text == "v" + std::to_string(expected) ||
                        (nextStepSlot && text == "v" + std::to_string(last + 1)))
                << text;
        }
    }
    EXPECT_EQ(kills, kKills);
    EXPECT_GE(highestReported + 1, kKills / 2) << "the writer hardly ran; the kills tested little";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.db().c_str(), &db), SQLITE_OK);
    char** rows = nullptr;
    int nRows = 0, nCols = 0;
    ASSERT_EQ(sqlite3_get_table(db, "PRAGMA integrity_check", &rows, &nRows, &nCols, nullptr), SQLITE_OK);
    ASSERT_EQ(nRows, 1);
    EXPECT_STREQ(rows[1], "ok");
    sqlite3_free_table(rows);
    sqlite3_close(db);
}

}  // namespace
}  // namespace mr
