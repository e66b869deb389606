/*
 * Picks a random neighbour for a walker, with nullptr where a point has none.
 */
#include "town/WayPoints.h"

#include "platform/core/Engine.h"

namespace mr {

WayPoints* WayPoints::GetNextPoint() {
    if (Links.empty()) return nullptr;
    const int pick = engine().random().range(0, static_cast<int>(Links.size()));
    return Links[static_cast<size_t>(pick)].get();
}

}  // namespace mr
