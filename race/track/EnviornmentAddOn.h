#pragma once
// Level-number environment variants (remote flag envChangeAfterLevel): scenery pieces with an
// EnviornmentAddOn take the default, snow or sand material (and object) of the level's variant;
// the player racer tints the fog and the mountains with the same variant.

#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class Engine;
class MeshRenderer;
struct Material;

enum class EnvVariant { Default = 0, Snow = 1, Sand = 2 };

// The variant of a level index under the flag: 1 cycles every level, 2 every two, 3 every three;
// any other value keeps the default look.
EnvVariant environmentVariant(int envChangeAfterLevel, int levelIndex);
// Fog and mountains colours of a variant.
glm::vec4 variantFogColor(EnvVariant v);
glm::vec4 variantMountainsColor(EnvVariant v);
// The player racer's first-frame tint: with the flag on (1-3) sets the scene fog colour and the
// mountains material (may be null) for the stored level; with it off changes nothing.
void applyEnvironmentColours(Engine& engine, Material* mountains);

class EnviornmentAddOn : public Component {
public:
    Ref<MeshRenderer> mesh;
    std::shared_ptr<Material> defaultEnv, snowEnv, sandEnv;
    bool checkObj = false;  // also swap whole objects per variant
    Ref<GameObject> defaultObj, snowObj, sandObj;
    int levelType = 0;  // 0 default, 1 snow, 2 sand

    void onEnable() override;
};

}  // namespace mr
