/*
 * Draws from the single member generator, so a result depends on the seed and on the draws before
 * it; an empty range takes no draw.
 */
#include "platform/core/Random.h"

namespace mr {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes its upper bound, hence the minus one: range(0, 3) gives 0, 1 or
    // 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(gen_);
}

float Random::value() {
    return range(0.0f, 1.0f);
}

}  // namespace mr
