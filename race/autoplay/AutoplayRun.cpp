/*
 * Plays races without a person at the controls and reports how they went, as text or JSON lines.
 * The race helper steps an engine in fixed 1/60 s frames: it starts the loaded race, adds an
 * Autopilot to the game controller's object, and reads times, place, switches and gold off the
 * controller and the pilot into one result. That helper needs the Race scene loaded first, so both
 * of its callers register the content and load the scene before calling it. The all-levels run
 * builds a job list, gives each job a new engine, fills in the mode name afterwards and keeps
 * running totals for the summary and the exit code.
 */
#include "race/autoplay/AutoplayRun.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "race/AIController.h"
#include "race/GameController.h"
#include "race/RaceServices.h"
#include "race/autoplay/Autopilot.h"
#include "race/hud/ShapeShiftButtons.h"
#include "race/track/LevelLoader.h"
#include "race/track/RaceContent.h"

namespace mr {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Counted in simulated seconds, so a race that never ends stops after about 14400 frames however
// fast the machine steps them.
constexpr float kMaxRaceSeconds = 240.0f;

// Starts the loaded race (declining a super-character offer), races it with the autopilot and
// waits for the computer racers after the player's finish.
AutoplayResult race(Engine& engine, AutopilotPolicy policy) {
    AutoplayResult r;
    GameController* gc = GameController::instanceOrNull(engine);
    if (!gc || !gc->currentLevel) {
        r.error = "the race scene has no level to play";
        return r;
    }
    r.bonus = gc->isBonusLevel();
    auto step = [&] {
        engine.tick(kFrame);
        ++r.frames;
    };
    step();
    gc->OnTapToPlay();
    if (gc->superCharacterPanel && gc->superCharacterPanel->activeSelf()) {
        gc->superCharacterPanel->setActive(false);
        gc->OnStartGame();
    }
    // The purse may already hold gold before the race, so the cash result is the difference from
    // this reading.
    const int goldBefore = RaceServices::of(engine).Gold();
    auto& pilot = gc->gameObject().addComponent<Autopilot>();
    pilot.policy = policy;

    std::vector<AIController*> ais;
    if (!r.bonus && gc->shapeShiftButtons)
        for (AIController* ai :
             {gc->shapeShiftButtons->_AiBlueController.get(), gc->shapeShiftButtons->_AiGreenController.get(),
              gc->shapeShiftButtons->_AiRedController.get()})
            if (ai) ais.push_back(ai);
    // Entry i belongs to ais[i], and an empty entry means that racer has not finished. On a bonus
    // level both lists stay empty.
    r.aiTimes.assign(ais.size(), std::nullopt);

    // The clock starts when the shape buttons let the race go.
    float waited = 0.0f;
    // These frames count in r.frames but not in the race time. After 10 seconds the loop gives up
    // waiting and the race loop starts regardless, so a pause that never lifts cannot hang the
    // run.
    while (gc->isGamePaused && waited < 10.0f) {
        step();
        waited += kFrame;
    }
    float t = 0.0f;
    std::optional<float> playerTime;
    // This is true for an empty list as well. A bonus level therefore ends on the frame the player
    // finishes, while the policy check below has to test for an empty list itself, or such a race
    // would stop after one frame.
    auto allAiDone = [&] {
        return std::all_of(r.aiTimes.begin(), r.aiTimes.end(), [](const auto& v) { return v.has_value(); });
    };
    while (t < kMaxRaceSeconds) {
        step();
        t += kFrame;
        // Only the first frame on which a racer is seen finished is recorded, so times are exact
        // to one frame.
        for (size_t i = 0; i < ais.size(); ++i)
            if (!r.aiTimes[i] && ais[i]->finished) r.aiTimes[i] = t;
        if (!playerTime && gc->IsGameEnd) playerTime = t;
        // With a player time of 40 s the loop runs on until just past 105 s (40 * 2.5 + 5) unless
        // all racers finish sooner. For player times above 94 s the 240 s limit comes first.
        if (playerTime) {
            // After the player, the others get as long again (they only matter within twice its time).
            if (allAiDone() || t > *playerTime * 2.5f + 5.0f) break;
        } else if (policy == AutopilotPolicy::Never && !ais.empty() && allAiDone()) {
            // playerTime is still empty here, so the result reads as not finished, with place 0
            // and the time at which the run stopped.
            break;  // the player can no longer beat any of them
        }
    }
    r.switches = pilot.switches;
    r.cash = RaceServices::of(engine).Gold() - goldBefore;
    r.finished = playerTime.has_value();
    r.time = playerTime.value_or(t);
    r.place = r.finished ? gc->finalPosition : 0;
    return r;
}

// One decimal for the text line, so 41.27 becomes "41.3". snprintf cuts off a number too long for
// the buffer instead of writing past it.
std::string fixed1(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// The error key exists only when there is an error, so a reader can test for its presence.
nlohmann::json toJson(const AutoplayResult& r) {
    nlohmann::json j;
    j["mode"] = r.mode;
    j["level"] = r.level;
    j["bonus"] = r.bonus;
    j["finished"] = r.finished;
    j["place"] = r.place;
    // Rounded to hundredths: 12.346 is scaled to 1234.6, rounded to 1235 and divided back to
    // 12.35.
    j["time"] = std::round(r.time * 100.0f) / 100.0f;
    // A racer that did not finish is written as null instead of being left out, so positions in
    // the array still match the racers.
    nlohmann::json ai = nlohmann::json::array();
    for (const auto& v : r.aiTimes)
        ai.push_back(v ? nlohmann::json(std::round(*v * 100.0f) / 100.0f) : nullptr);
    j["ai_times"] = ai;
    j["switches"] = r.switches;
    j["cash"] = r.cash;
    if (!r.error.empty()) j["error"] = r.error;
    return j;
}

// A finished race reads like "Classic level 7: place 1, time 41.3 s, computer racers 45.0 - 52.1,
// switches 6, cash 30", where the dash is a racer that did not finish. With an error, the message
// replaces everything after the colon.
std::string toLine(const AutoplayResult& r) {
    std::string line = r.mode + " " + (r.bonus ? "bonus " : "level ") + std::to_string(r.level) + ": ";
    if (!r.error.empty()) return line + "ERROR " + r.error;
    line += r.finished ? "place " + std::to_string(r.place) : std::string("did not finish");
    line += ", time " + fixed1(r.time) + " s";
    if (!r.aiTimes.empty()) {
        line += ", computer racers";
        for (const auto& v : r.aiTimes) line += " " + (v ? fixed1(*v) : std::string("-"));
    }
    line += ", switches " + std::to_string(r.switches) + ", cash " + std::to_string(r.cash);
    return line;
}

// An unknown policy name gives a warning and does not stop the run.
AutopilotPolicy policyOf(const AutoplaySettings& options) {
    AutopilotPolicy p = AutopilotPolicy::Expert;
    if (!parseAutopilotPolicy(options.policy, p))
        MR_LOG_WARN("AUTOPLAY: unknown policy '%s'; use expert or never (playing expert)",
                    options.policy.c_str());
    return p;
}

}  // namespace

AutoplayResult autoplayLevel(const AutoplaySettings& options, int mode, int level, bool bonus) {
    Engine engine(EngineConfig{.seed = options.seed, .uiOnDemand = true});
    Audio::startInBackground(engine);  // as the game starts it: the race does not wait for a device
    // This setting is static and outlives the engine, so it is saved here and put back after the
    // race. Otherwise one bonus level would change how later levels are chosen.
    const int savedBonus = GlobalConstant::bonusAfterLevel;
    RaceServices& services = RaceServices::of(engine);
    services.standalone.selectedMode = mode;
    if (bonus) {
        // Every fifth level a bonus level: the stored position 5(b+1) - 1 selects bonus level b.
        GlobalConstant::bonusAfterLevel = 4;
        // Bonus index 0 is stored as position 4 and index 1 as position 9. The selection has to be
        // in place before the scene loads below.
        services.standalone.selectedLevel = 5 * (level + 1) - 1;
    } else {
        services.standalone.selectedLevel = level;
    }
    registerRaceContent(engine);
    engine.scenes().loadScene("Race");
    AutoplayResult r = race(engine, policyOf(options));
    GlobalConstant::bonusAfterLevel = savedBonus;
    // The result carries the 1-based number while the parameter is 0-based. The mode name is left
    // empty for the caller to set.
    r.level = level + 1;
    return r;
}

// Replaces whatever errors held before. Indices in the jobs are 0-based, and bonus jobs carry mode
// index 0 along with their flag.
std::vector<AutoplayJob> autoplayJobs(std::vector<std::string>& errors) {
    Resources resources;
    LevelSet set = loadLevelSet(resources);
    errors = set.errors;
    std::vector<AutoplayJob> jobs;
    for (size_t m = 0; m < set.modes.size(); ++m)
        for (size_t l = 0; l < set.modes[m].Levels.size(); ++l)
            jobs.push_back({set.modes[m].Name, static_cast<int>(m), static_cast<int>(l), false});
    for (size_t b = 0; b < set.bonus.size(); ++b) jobs.push_back({"Bonus", 0, static_cast<int>(b), true});
    return jobs;
}

int runAutoplayAll(const AutoplaySettings& options, std::ostream& out) {
    // One line per level is the output; the races' own notes would drown it.
    setLogLevel(LogLevel::Error);
    std::vector<std::string> errors;
    const std::vector<AutoplayJob> jobs = autoplayJobs(errors);

    int finished = 0, first = 0, normal = 0, aiWithinTwice = 0, aiRuns = 0, unraced = 0;
    float total = 0.0f;
    const char* only = std::getenv("MR_AUTOPLAY_ONLY");  // "Classic 7" or "Bonus 2": one level while tuning
    for (const AutoplayJob& job : jobs) {
        // Without the variable, only is null and every job runs. The text must match exactly and
        // uses the 1-based number, so "Classic 7" picks the job with level index 6.
        if (only && job.mode + " " + std::to_string(job.level + 1) != only) continue;
        AutoplayResult r = autoplayLevel(options, job.modeIndex, job.level, job.bonus);
        r.mode = job.mode;
        if (options.json)
            out << toJson(r).dump() << "\n";
        else
            out << toLine(r) << "\n";
        // Flushed after each level so that progress shows during a long run and finished lines are
        // already out if a later level stops the process.
        out.flush();
        if (r.finished) ++finished;
        if (!r.error.empty()) ++unraced;
        total += r.time;
        if (!r.bonus) {
            ++normal;
            if (r.place == 1) ++first;
            for (const auto& v : r.aiTimes) {
                ++aiRuns;
                // With a player time of 40 s, a racer at 79 s counts and one at 81 s does not. If
                // the player did not finish, its racers still add to aiRuns but none can count
                // here.
                if (r.finished && v && *v <= 2.0f * r.time) ++aiWithinTwice;
            }
        }
    }
    const int levels = static_cast<int>(jobs.size());
    if (options.json) {
        // first_rate falls back to 0.0 when no normal level was raced, which avoids a division by
        // zero.
        nlohmann::json s{{"summary", true},
                         {"policy", options.policy},
                         {"levels", levels},
                         {"finished", finished},
                         {"first", first},
                         {"normal_levels", normal},
                         {"first_rate", normal ? static_cast<double>(first) / normal : 0.0},
                         {"ai_within_twice", aiWithinTwice},
                         {"ai_runs", aiRuns},
                         {"load_errors", errors},
                         {"race_seconds", std::round(total)}};
        out << s.dump() << "\n";
    } else {
        out << "summary: " << finished << "/" << levels << " finished, first in " << first << "/" << normal
            << " normal levels, computer racers within twice the player's time " << aiWithinTwice << "/"
            << aiRuns << ", " << errors.size() << " level file errors\n";
    }
    // A level the policy does not finish is a result; only content that could not be raced fails.
    if (errors.empty() && unraced == 0) return 0;
    // Goes to standard error so that the result stream holds only level lines and the summary.
    std::cerr << "morphrally: exit 1: " << errors.size() << " level file(s) failed to load and " << unraced
              << " level(s) could not be raced\n";
    return 1;
}

// Races in the caller's engine with the mode and level already selected there, and changes neither
// the selection nor the log level itself.
int runAutoplay(Engine& engine, const AutoplaySettings& options, std::ostream& out) {
    registerRaceContent(engine);
    engine.scenes().loadScene("Race");
    AutoplayResult r = race(engine, policyOf(options));
    RaceServices& services = RaceServices::of(engine);
    // Without a Controller there is no mode name to ask for, so the label is built from the index,
    // for example "Mode 0".
    r.mode = Controller::Instance ? Controller::Instance->getCurrentMode().Name
                                  : "Mode " + std::to_string(services.SelectedMode());
    r.level = services.SelectedLevel() + 1;
    if (options.json)
        out << toJson(r).dump() << "\n";
    else
        out << toLine(r) << "\n";
    if (r.error.empty()) return 0;
    std::cerr << "morphrally: exit 1: the level could not be raced: " << r.error << "\n";
    return 1;
}

}  // namespace mr
