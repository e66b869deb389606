#pragma once
// Work a simulated SDK owes the game at a later moment of unscaled time (a load finishing, the
// initialisation callback), and the seeded draw that decides whether a load fills.

#include <functional>
#include <random>
#include <vector>

namespace mr {

class DueCalls {
public:
    void add(double dueAt, std::function<void()> fn) { pending_.push_back({dueAt, std::move(fn)}); }
    // Runs what is due by now; work it adds waits for a later call.
    void runDue(double now);

private:
    struct Pending {
        double dueAt;
        std::function<void()> fn;
    };
    std::vector<Pending> pending_;
};

// True with the given chance; 1 always, 0 never, without drawing.
bool rollChance(std::mt19937& random, double chance);

}  // namespace mr
