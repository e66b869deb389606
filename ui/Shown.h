#pragma once
// Showing and hiding scene objects reached through weak handles: a gone object is skipped.

#include "platform/core/GameObject.h"

namespace mr {

inline void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}
inline bool isShown(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o && o->activeSelf();
}

}  // namespace mr
