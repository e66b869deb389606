/*
 * Chooses one of three looks from the flag and the selected level and applies it in two places: a
 * scenery piece swaps its material and objects when it is enabled, and applyEnvironmentColours
 * tints the fog and the mountains. Both ask environmentVariant with the same inputs, so they
 * agree.
 */
#include "race/track/EnviornmentAddOn.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "profile/GlobalConstant.h"
#include "race/RaceServices.h"

namespace mr {

// Levels run in blocks as long as the flag, three blocks to a cycle. With flag 2 the cycle is 6:
// level 9 gives 9 % 6 = 3 and 3 / 2 = 1, Snow.
EnvVariant environmentVariant(int envChangeAfterLevel, int levelIndex) {
    if (envChangeAfterLevel < 1 || envChangeAfterLevel > 3) return EnvVariant::Default;
    const int cycle = 3 * envChangeAfterLevel;
    int i = levelIndex % cycle;
    // The remainder of a negative level is negative and would give an index below zero; -1 in a
    // cycle of 6 becomes 5.
    if (i < 0) i += cycle;
    return static_cast<EnvVariant>(i / envChangeAfterLevel);
}

namespace {
struct VariantColours {
    glm::vec4 fog, mountains;
};
// Indexed by the value of EnvVariant, so the rows must keep the order of the enum.
constexpr VariantColours kVariantColours[] = {
    {{0.7529412f, 0.9137255f, 0.5294118f, 1.0f}, {0.7529412f, 0.9137255f, 0.5294118f, 1.0f}},
    {{0.36966f, 0.603111f, 0.6698113f, 1.0f}, {0.6289605f, 0.6818544f, 0.6981132f, 1.0f}},
    {{0.7830189f, 0.595108f, 0.3952029f, 1.0f}, {0.8867924f, 0.7036488f, 0.5061409f, 1.0f}},
};
}  // namespace

glm::vec4 variantFogColor(EnvVariant v) {
    return kVariantColours[static_cast<int>(v)].fog;
}
glm::vec4 variantMountainsColor(EnvVariant v) {
    return kVariantColours[static_cast<int>(v)].mountains;
}

void applyEnvironmentColours(Engine& engine, Material* mountains) {
    const int flag = GlobalConstant::envChangeAfterLevel;
    // environmentVariant also answers Default for a flag that is off, so without this test the
    // scene's own fog would be overwritten.
    if (flag < 1 || flag > 3) return;
    const EnvVariant v = environmentVariant(flag, RaceServices::of(engine).SelectedLevel());
    RenderSettings::of(engine).fogColor = variantFogColor(v);
    if (mountains) mountains->color = variantMountainsColor(v);
}

void EnviornmentAddOn::onEnable() {
    levelType = static_cast<int>(
        environmentVariant(GlobalConstant::envChangeAfterLevel, RaceServices::of(engine()).SelectedLevel()));
    // Everything is hidden before the chosen object is shown, so an object used in two slots still
    // ends up visible.
    if (checkObj)
        for (auto* o : {defaultObj.get(), snowObj.get(), sandObj.get()})
            if (o) o->setActive(false);
    const std::shared_ptr<Material>& material =
        levelType == 1 ? snowEnv : (levelType == 2 ? sandEnv : defaultEnv);
    if (mesh && material) mesh->setMaterial(material);
    if (checkObj) {
        GameObject* shown =
            levelType == 1 ? snowObj.get() : (levelType == 2 ? sandObj.get() : defaultObj.get());
        if (shown) shown->setActive(true);
    }
}

}  // namespace mr
