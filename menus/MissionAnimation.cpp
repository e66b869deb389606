/*
 * Moves a row of items between their home places and a focus layout. The two components are thin
 * wrappers over the same helpers: start records home positions, a click or back call only sets
 * start and end values and raises animPlay, and update does the actual moving through step. start
 * must run before a back call, because firstPos is zero until then.
 */
#include "menus/MissionAnimation.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace mr {

namespace {

void recordFirst(std::vector<FocusItem>& items) {
    for (auto& item : items)
        if (GameObject* o = item.animObj.get()) item.firstPos = o->transform().localPosition();
}

// focus is the index of the focused item; fixedScale replaces the slots' scales when set.
void focus(std::vector<FocusItem>& items, int focusIndex, GameObject* top,
           const std::vector<Ref<GameObject>>& down, const float* focusScale, const float* otherScale) {
    // Counts the unfocused items that still have an object. With four items and focusIndex 1,
    // items 0, 2 and 3 take lower slots 0, 1 and 2.
    size_t slot = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        FocusItem& item = items[k];
        GameObject* o = item.animObj.get();
        if (!o) continue;
        // Starting from the current place lets a new focus interrupt a running move without a
        // jump.
        item.startPos = o->transform().localPosition();
        if (static_cast<int>(k) == focusIndex) {
            if (top) {
                item.endPos = top->transform().localPosition();
                item.endScale = top->transform().localScale();
            }
            if (focusScale) item.endScale = glm::vec3(*focusScale);
        } else {
            // An item beyond the last slot, or whose slot object is gone, keeps the end position
            // it had before.
            if (slot < down.size())
                if (GameObject* d = down[slot].get()) {
                    item.endPos = d->transform().localPosition();
                    item.endScale = d->transform().localScale();
                }
            if (otherScale) item.endScale = glm::vec3(*otherScale);
            ++slot;
        }
        item.animTime = 0.0f;
        item.animPlay = true;
        item.startScale = o->transform().localScale();
    }
}

void back(std::vector<FocusItem>& items) {
    for (auto& item : items) {
        GameObject* o = item.animObj.get();
        if (!o) continue;
        item.endPos = item.firstPos;
        item.startPos = o->transform().localPosition();
        item.animTime = 0.0f;
        item.animPlay = true;
        item.startScale = o->transform().localScale();
        // The way back ends at scale 1, since only positions are recorded at start.
        item.endScale = glm::vec3(1.0f);
    }
}

// timeScaled: the step is multiplied into animTime (store) rather than into u (levels).
void step(std::vector<FocusItem>& items, float fixedStep, float speed, bool timeScaled) {
    // At a fixed step of 0.02 and speed 3, u grows by 0.06 a call and reaches 1 on the 17th. Both
    // modes agree while speed is constant; if it changes mid-move, the unscaled mode applies the
    // new speed to the whole elapsed time.
    for (auto& item : items) {
        if (!item.animPlay) continue;
        GameObject* o = item.animObj.get();
        if (!o) continue;
        float u;
        if (timeScaled) {
            item.animTime += fixedStep * speed;
            u = std::clamp(item.animTime, 0.0f, 1.0f);
        } else {
            item.animTime += fixedStep;
            u = std::clamp(item.animTime * speed, 0.0f, 1.0f);
        }
        o->transform().setLocalPosition(glm::mix(item.startPos, item.endPos, u));
        o->transform().setLocalScale(glm::mix(item.startScale, item.endScale, u));
        const glm::vec3 d = o->transform().localPosition() - item.endPos;
        // This is a squared distance, so a move ends within 0.00001 units of its target.
        if (glm::dot(d, d) < 1e-10f) {
            item.animTime = 0.0f;
            item.animPlay = false;
        }
    }
}

}  // namespace

void MissionAnimation::start() {
    recordFirst(mission);
}
void MissionAnimation::MissionClickAnimation(int id) {
    // Id 1 is item 0; an id of 0 matches no item and sends them all to the lower slots. The slots'
    // own scales apply.
    focus(mission, id - 1, topPos.get(), DownPos, nullptr, nullptr);
}
void MissionAnimation::MisionBackAnimation() {
    back(mission);
}
void MissionAnimation::update() {
    step(mission, engine().time().fixedDeltaTime(), animationSpeed, false);
}

void GameUIStoreAnim::start() {
    recordFirst(guns);
}
void GameUIStoreAnim::PlayAnimation(int id) {
    const float one = 1.0f, half = 0.5f;
    focus(guns, id, topPos.get(), DownPos, &one, &half);
}
void GameUIStoreAnim::GunsBackAnimation() {
    back(guns);
}
void GameUIStoreAnim::update() {
    step(guns, engine().time().fixedDeltaTime(), animationSpeed, true);
}

}  // namespace mr
