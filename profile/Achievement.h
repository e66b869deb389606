#pragma once
// Records the achievement and statistic panels list; the profile fills them from ProgressRecords.

#include <memory>
#include <string>

namespace mr {

struct Image;

struct Achievement {
    // Level: races finished; Mission: races won. The values after PerfectLand are this game's own.
    enum class Type {
        Kill = 0,
        HeadShot,
        Level,
        Mission,
        Sniper,
        RockectLauncher,
        PerfectLand,
        ShapeSwitch,
        CashPickup,
        DaysPlayed
    };
    struct Item {
        std::string Title;  // also the row object's name
        std::string Detail;
        std::shared_ptr<const Image> Icon;
        int CurrentCount = 0;
        int MaxCount = 0;
        int reward = 0;  // gold, paid when collected
        Type type = Type::Kill;
        bool IsCollected = false;
    };
};

struct Statistic {
    using Type = Achievement::Type;  // the same values
    struct Item {
        std::string Title;
        std::string Detail;
        std::shared_ptr<const Image> Icon;
        float Count = 0.0f;
        Type type = Type::Kill;
    };
};

}  // namespace mr
