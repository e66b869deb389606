/*
 * Holds back calls until their time has come, and makes the weighted random draw.
 */
#include "platform/services/DueCalls.h"

namespace mr {

void DueCalls::runDue(double now) {
    // Due calls leave pending_ before any runs, because a call may add more and reallocate the
    // vector. They run in the order added, not by dueAt.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->dueAt <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) p.fn();
}

bool rollChance(std::mt19937& random, double chance) {
    if (chance >= 1.0) return true;
    if (chance <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < chance;
}

}  // namespace mr
