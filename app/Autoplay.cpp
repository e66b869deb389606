/*
 * Copies the JSON, policy and seed options into an AutoplaySettings and forwards both run modes to
 * the overloads that take one, passing their result back.
 */
#include "app/Autoplay.h"

#include "race/autoplay/AutoplayRun.h"

namespace mr {

namespace {
AutoplaySettings settingsOf(const AppOptions& options) {
    return AutoplaySettings{.json = options.json, .policy = options.policy, .seed = options.seed};
}
}  // namespace

int runAutoplayAll(const AppOptions& options, std::ostream& out) {
    return runAutoplayAll(settingsOf(options), out);
}

int runAutoplay(Engine& engine, const AppOptions& options, std::ostream& out) {
    return runAutoplay(engine, settingsOf(options), out);
}

}  // namespace mr
