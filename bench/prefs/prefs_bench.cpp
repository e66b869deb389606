// Cached reads, single written-through sets (median and tail), a burst of 10,000 sets, a set under
// a lock another program holds, and one commit with synchronous NORMAL against FULL.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A store in a fresh folder, filled with a profile-sized set of keys.
struct BenchStore {
    fs::path dir;
    mr::PrefsStore prefs;
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "mr-prefs-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        prefs.open(dir.string());
        for (int i = 0; i < 200; ++i) prefs.setInt("Card_" + std::to_string(i) + "_Mission_0_Level", i);
        prefs.setInt("ProtoTypeCash", 1000);
    }
    ~BenchStore() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void reportLatencies(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
}

void BM_CachedReadInt(benchmark::State& state) {
    BenchStore store;
    const std::string key = "ProtoTypeCash";
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs.getInt(key));
}
BENCHMARK(BM_CachedReadInt);

void BM_CachedReadString(benchmark::State& state) {
    BenchStore store;
    store.prefs.setString("LastRewardTime", "2026-12-23T10:30:00.0000000Z");
    const std::string key = "LastRewardTime";
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs.getString(key));
}
BENCHMARK(BM_CachedReadString);

// Times each set on its own so the median and the tail (checkpoints) both show.
template <class Set>
void timeEachSet(benchmark::State& state, Set set) {
    BenchStore store;
    std::vector<double> us;
    int value = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        set(store.prefs, ++value);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    reportLatencies(state, us);
}

void BM_WriteInt(benchmark::State& state) {
    timeEachSet(state, [](mr::PrefsStore& prefs, int v) { prefs.setInt("ProtoTypeCash", v); });
}
BENCHMARK(BM_WriteInt);

void BM_WriteString(benchmark::State& state) {
    timeEachSet(state, [](mr::PrefsStore& prefs, int v) {
        prefs.setString("LastRewardTime", "2026-12-23T10:30:" + std::to_string(v));
    });
}
BENCHMARK(BM_WriteString);

// 10,000 consecutive sets over 100 keys, as a long session would issue them.
void BM_TenThousandWrites(benchmark::State& state) {
    BenchStore store;
    double totalUs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 10000; ++i)
            store.prefs.setInt("Card_" + std::to_string(i % 100) + "_Mission_0_Level", i);
        totalUs += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    }
    state.counters["per_write_us"] = totalUs / (10000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TenThousandWrites)->Unit(benchmark::kMillisecond)->Iterations(5);

// A set while another program holds the write lock: refused at once and kept for later, so the
// frame that made it does not wait for the lock.
void BM_WriteIntUnderAHeldLock(benchmark::State& state) {
    BenchStore store;
    sqlite3* other = nullptr;
    sqlite3_open((store.dir / "prefs.db").c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::vector<double> us;
    int value = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        store.prefs.setInt("ProtoTypeCash", ++value);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    reportLatencies(state, us);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_WriteIntUnderAHeldLock);

// One committed upsert on the store's own layout (WAL) with synchronous NORMAL (arg 1, what the
// store uses) or FULL (arg 2, an fsync of the log on every commit): the price of surviving power
// loss with the last commits, for the writes that matter most (purchases, level progress).
void BM_CommitBySynchronousMode(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "mr-prefs-sync-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    sqlite3* db = nullptr;
    sqlite3_open((dir / "prefs.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    const std::string sync = "PRAGMA synchronous=" + std::to_string(state.range(0));
    sqlite3_exec(db, sync.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(
        db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, type, value) VALUES('ProtoTypeLevel', 0, ?1) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    std::vector<double> us;
    int value = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        sqlite3_bind_int(upsert, 1, ++value);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    reportLatencies(state, us);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_CommitBySynchronousMode)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
