/*
 * Keeps, per engine, the lists of active cameras, lights, mesh renderers and particle systems as
 * plain pointers it does not own. Cameras and lights stay in enable order and are found by
 * searching; renderers and particle systems carry their own list index, so adding or removing one
 * does not get slower as the list grows.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace mr {
namespace {
// Renderers come and go by the thousand when a track loads or unloads: each knows its slot, and
// removal swaps the last one into it.
template <class T>
void addSlotted(std::vector<T*>& list, T& item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T, class SlotOf>
void removeSlotted(std::vector<T*>& list, T& item, int& slot, SlotOf slotOf) {
    // A slot that does not lead back to this item leaves the list alone, so a second remove does
    // nothing.
    if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != &item) return;
    T* last = list.back();
    list[slot] = last;
    // With three items, removing the first moves the third to index 0 and its slot becomes 0. If
    // the item is itself the last, the slot = -1 below has to come after this write.
    slotOf(*last) = slot;
    list.pop_back();
    slot = -1;
}

template <class T>
void addOrdered(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void removeOrdered(std::vector<T*>& list, T& item) {
    // Erasing keeps the others in order, which light() and the equal-depth camera order rely on.
    std::erase(list, &item);
}
}  // namespace

RenderWorld& RenderWorld::of(Engine& engine) {
    if (auto* w = engine.system<RenderWorld>()) return *w;
    return engine.addSystem<RenderWorld>();
}

std::vector<Camera*> RenderWorld::camerasByDepth() const {
    std::vector<Camera*> sorted = cameras_;
    std::stable_sort(sorted.begin(), sorted.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return sorted;
}

void RenderWorld::add(Camera& c) {
    addOrdered(cameras_, c);
}
void RenderWorld::remove(Camera& c) {
    removeOrdered(cameras_, c);
}
void RenderWorld::add(Light& l) {
    addOrdered(lights_, l);
}
void RenderWorld::remove(Light& l) {
    removeOrdered(lights_, l);
}

void RenderWorld::add(MeshRenderer& r) {
    addSlotted(renderers_, r, r.renderSlot_);
}
void RenderWorld::remove(MeshRenderer& r) {
    removeSlotted(renderers_, r, r.renderSlot_, [](MeshRenderer& m) -> int& { return m.renderSlot_; });
}
void RenderWorld::add(ParticleSystem& p) {
    addSlotted(particles_, p, p.renderSlot_);
}
void RenderWorld::remove(ParticleSystem& p) {
    removeSlotted(particles_, p, p.renderSlot_, [](ParticleSystem& s) -> int& { return s.renderSlot_; });
}

}  // namespace mr
