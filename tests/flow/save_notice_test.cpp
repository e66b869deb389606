// The player hears about save trouble: the start-up warning of a save that was set aside, and the
// short notice at the first write the file refuses; the refused values reach the file later.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "flow/FlowScenes.h"
#include "flow/SaveNotice.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "profile/ProfileSetup.h"
#include "tests/support/DataFolder.h"

namespace mr {
namespace {

namespace fs = std::filesystem;

TEST(SaveNoticeTest, ASetAsideSaveAndARefusedWriteAreShownToThePlayer) {
    const test::DataFolder folder("mr-notice");
    const fs::path& dir = folder.path();
    std::ofstream(dir / "settings.json") << R"({"remoteServices": {"dependencyStatus": "UnavailableOther"}})";
    std::ofstream(dir / "prefs.db") << "this is not a database, it was damaged";
    GlobalConstant::reset();
    {
        Engine engine;
        Controller& profile = setupProfile(engine, dir.string());
        registerFlowScenes(engine);
        engine.scenes().loadScene(kStartupScene);
        engine.advance(0.5f);
        ASSERT_NE(SaveNotice::Instance, nullptr);
        EXPECT_NE(SaveNotice::Instance->shown().find("damaged"), std::string::npos)
            << SaveNotice::Instance->shown();
        engine.advance(10.0f);
        EXPECT_EQ(SaveNotice::Instance->shown(), "");

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        profile.setCash(1234);
        engine.advance(0.1f);
        EXPECT_EQ(SaveNotice::Instance->shown(), SaveNotice::kWriteFailed);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // The store retries on its own once the file takes writes again.
        for (int i = 0; i < 300 && engine.system<PrefsStore>()->pendingWrites() > 0; ++i) {
            engine.tick(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(engine.system<PrefsStore>()->pendingWrites(), 0u);
    }
    PrefsStore after;
    ASSERT_TRUE(after.open(dir.string()));
    EXPECT_EQ(after.getInt("ProtoTypeCash"), 1234);
    GlobalConstant::reset();
}

}  // namespace
}  // namespace mr
