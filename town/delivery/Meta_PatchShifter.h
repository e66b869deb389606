#pragma once
// The patch change: the character goes to the next patch's first building, the new area shows and
// the camera rig glides there before the follow camera takes over again.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class Meta_PatchShifter : public Component {
public:
    std::vector<Ref<GameObject>> cameraStartPos, cameraEndPos;  // one per patch change
    float deley = 0.5f;                                         // seconds before the glide
    std::vector<Ref<GameObject>> patchToOn;                     // the area each patch change shows

    void OnPatchShift();
    // The saved patch count, pulled into the patch list (-1 before the first change).
    int patchesDone() const;

    // The areas of the patches reached before show again on a later visit.
    void start() override;
};

}  // namespace mr
