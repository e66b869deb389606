#include "menus/MenuModels.h"

#include "platform/animation/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

namespace mr {

namespace {

struct AnimalLook {
    uint32_t body, belly;
    float size;    // overall scale
    float neck;    // head height above the body
    float legs;    // leg length
    int headgear;  // 0 ears, 1 antlers, 2 horn, 3 mane, 4 tusks, 5 trunk, 6 crest
};

AnimalLook lookOf(CardType type) {
    switch (type) {
        case CardType::Deer:
            return {0xC48A4E, 0xF2DDBF, 1.0f, 0.55f, 0.6f, 1};
        case CardType::Bear:
            return {0x6B4226, 0x9C6B45, 1.25f, 0.25f, 0.4f, 0};
        case CardType::Fox:
            return {0xE8742A, 0xFFFFFF, 0.8f, 0.3f, 0.4f, 0};
        case CardType::Boar:
            return {0x5E4638, 0x8C6E5A, 0.95f, 0.15f, 0.35f, 4};
        case CardType::Lion:
            return {0xE0A650, 0xF6D9A0, 1.15f, 0.35f, 0.5f, 3};
        case CardType::Elephant:
            return {0x8D99A6, 0xB5BFC9, 1.5f, 0.3f, 0.6f, 5};
        case CardType::Rhino:
            return {0x7A7F85, 0xA3A8AD, 1.35f, 0.2f, 0.45f, 2};
        case CardType::Zebra:
            return {0xF5F5F5, 0x222222, 1.05f, 0.5f, 0.6f, 3};
        case CardType::Dinosaur:
            return {0x4FAF4A, 0xC7E27A, 1.4f, 0.7f, 0.55f, 6};
        case CardType::Wolf:
            return {0x8A8F99, 0xD9DCE0, 0.95f, 0.35f, 0.5f, 0};
        case CardType::Moose:
            return {0x5A3A22, 0x8A6545, 1.3f, 0.5f, 0.7f, 1};
    }
    return {0xAAAAAA, 0xFFFFFF, 1.0f, 0.4f, 0.5f, 0};
}

}  // namespace

GameObject& buildAnimalModel(GameObject& parent, CardType type) {
    const AnimalLook look = lookOf(type);
    const glm::vec4 body = colorFromHex(look.body), belly = colorFromHex(look.belly),
                    dark = colorFromHex(0x2A2A2A);
    const auto box = MeshFactory::box();
    const auto ball = MeshFactory::sphere(0.5f, 12, 8);
    const auto cone = MeshFactory::cone(0.5f, 1.0f, 10);
    const auto tube = MeshFactory::cylinder(0.5f, 2.0f, 10);
    MeshBuilder b;
    const float legY = look.legs * 0.5f;
    const float bodyY = look.legs + 0.3f;
    b.add(*ball, {.position = {0, bodyY, 0}, .scale = {0.8f, 0.6f, 1.3f}, .color = body});
    b.add(*ball, {.position = {0, bodyY - 0.12f, 0}, .scale = {0.6f, 0.4f, 1.0f}, .color = belly});
    for (float x : {-0.25f, 0.25f})
        for (float z : {-0.4f, 0.4f})
            b.add(*tube,
                  {.position = {x, legY, z}, .scale = {0.16f, look.legs * 0.5f, 0.16f}, .color = body});
    const glm::vec3 head{0, bodyY + look.neck, -0.6f};
    b.add(*tube, {.position = {0, bodyY + look.neck * 0.5f, -0.45f},
                  .rotation = {25, 0, 0},
                  .scale = {0.22f, look.neck * 0.5f + 0.05f, 0.22f},
                  .color = body});
    b.add(*ball, {.position = head, .scale = {0.5f, 0.45f, 0.55f}, .color = body});
    b.add(*ball,
          {.position = head + glm::vec3(0, -0.08f, -0.25f), .scale = {0.3f, 0.25f, 0.3f}, .color = belly});
    for (float x : {-0.13f, 0.13f}) {
        b.add(*ball, {.position = head + glm::vec3(x, 0.08f, -0.24f),
                      .scale = glm::vec3(0.09f),
                      .color = {1, 1, 1, 1}});
        b.add(*ball,
              {.position = head + glm::vec3(x, 0.08f, -0.29f), .scale = glm::vec3(0.05f), .color = dark});
    }
    switch (look.headgear) {
        case 1:
            for (float s : {-1.0f, 1.0f}) {
                b.add(*tube, {.position = head + glm::vec3(0.18f * s, 0.4f, 0),
                              .rotation = {0, 0, -25 * s},
                              .scale = {0.05f, 0.22f, 0.05f},
                              .color = belly});
                b.add(*box, {.position = head + glm::vec3(0.32f * s, 0.6f, 0),
                             .rotation = {0, 0, 20 * s},
                             .scale = {0.3f, 0.06f, 0.12f},
                             .color = belly});
            }
            break;
        case 2:
            b.add(*cone, {.position = head + glm::vec3(0, 0.1f, -0.38f),
                          .rotation = {-60, 0, 0},
                          .scale = {0.14f, 0.35f, 0.14f},
                          .color = belly});
            break;
        case 3:
            b.add(*ball, {.position = head + glm::vec3(0, 0.02f, 0.08f),
                          .scale = {0.75f, 0.7f, 0.5f},
                          .color = belly});
            break;
        case 4:
            for (float s : {-1.0f, 1.0f})
                b.add(*cone, {.position = head + glm::vec3(0.12f * s, -0.05f, -0.35f),
                              .rotation = {0, 0, 0},
                              .scale = {0.06f, 0.18f, 0.06f},
                              .color = {1, 1, 0.9f, 1}});
            break;
        case 5:
            b.add(*tube, {.position = head + glm::vec3(0, -0.3f, -0.32f),
                          .scale = {0.12f, 0.25f, 0.12f},
                          .color = body});
            for (float s : {-1.0f, 1.0f})
                b.add(*ball, {.position = head + glm::vec3(0.35f * s, 0, 0.05f),
                              .scale = {0.12f, 0.5f, 0.4f},
                              .color = body});
            break;
        case 6:
            for (int i = 0; i < 4; ++i)
                b.add(*cone, {.position = {0, bodyY + 0.3f, -0.3f + 0.22f * static_cast<float>(i)},
                              .scale = {0.1f, 0.25f, 0.1f},
                              .color = belly});
            b.add(*cone, {.position = {0, bodyY, 0.9f},
                          .rotation = {90, 0, 0},
                          .scale = {0.3f, 0.8f, 0.3f},
                          .color = body});
            break;
        default:
            for (float s : {-1.0f, 1.0f})
                b.add(*cone, {.position = head + glm::vec3(0.17f * s, 0.3f, 0.05f),
                              .scale = {0.12f, 0.22f, 0.08f},
                              .color = body});
            break;
    }
    b.add(*cone, {.position = {0, bodyY + 0.1f, 0.72f},
                  .rotation = {-110, 0, 0},
                  .scale = {0.1f, 0.35f, 0.1f},
                  .color = body});

    GameObject& model = parent.createChild(CardTypeName(type));
    model.transform().setLocalScale(glm::vec3(look.size * 0.9f));
    auto& r = model.addComponent<MeshRenderer>(b.build(CardTypeName(type)), makeMaterial(glm::vec4(1.0f)));
    r.castBlobShadow = true;
    auto& anim = model.addComponent<Animator>();
    anim.addClip("Attack", 0.6f, ClipMotion::Punch);
    return model;
}

GameObject& buildWeaponModel(GameObject& parent, WeaponType type) {
    const int t = static_cast<int>(type);
    const bool sniper = t >= static_cast<int>(WeaponType::Sniper_1);
    static const uint32_t bodies[] = {0x3A3F47, 0x4B5320, 0x2F3B4C, 0x5C4033,
                                      0x1F2A36, 0x6E2C2C, 0x2C4A3E, 0x3D3D5C};
    const glm::vec4 bodyColor = colorFromHex(bodies[t % 8]);
    const glm::vec4 metal = colorFromHex(0x22252B), wood = colorFromHex(0x8B5A2B),
                    accent = colorFromHex(0xFFC93C);
    const auto box = MeshFactory::box();
    const auto tube = MeshFactory::cylinder(0.5f, 2.0f, 12);
    const float length =
        sniper ? 1.6f + 0.12f * static_cast<float>(t - 2) : 1.0f + 0.3f * static_cast<float>(t);
    MeshBuilder b;
    b.add(*box, {.position = {0, 0, 0}, .scale = {0.9f, 0.28f, 0.18f}, .color = bodyColor});
    b.add(*tube, {.position = {0.45f + length * 0.5f, 0.05f, 0},
                  .rotation = {0, 0, 90},
                  .scale = {0.07f, length * 0.5f, 0.07f},
                  .color = metal});
    b.add(*tube, {.position = {0.45f + length - 0.05f, 0.05f, 0},
                  .rotation = {0, 0, 90},
                  .scale = {0.1f, 0.06f, 0.1f},
                  .color = accent});
    b.add(*box, {.position = {-0.75f, -0.08f, 0},
                 .rotation = {0, 0, 8},
                 .scale = {0.7f, 0.26f, 0.14f},
                 .color = wood});
    b.add(*box, {.position = {-0.1f, -0.3f, 0},
                 .rotation = {0, 0, -15},
                 .scale = {0.14f, 0.35f, 0.12f},
                 .color = metal});
    b.add(*box, {.position = {0.15f, -0.28f, 0},
                 .rotation = {0, 0, 10},
                 .scale = {0.16f, 0.3f, 0.1f},
                 .color = bodyColor});
    if (sniper) {
        b.add(*tube, {.position = {0.1f, 0.28f, 0},
                      .rotation = {0, 0, 90},
                      .scale = {0.1f, 0.35f, 0.1f},
                      .color = metal});
        b.add(*tube, {.position = {0.47f, 0.28f, 0},
                      .rotation = {0, 0, 90},
                      .scale = {0.13f, 0.04f, 0.13f},
                      .color = accent});
        b.add(*box, {.position = {0.1f, 0.18f, 0}, .scale = {0.08f, 0.1f, 0.06f}, .color = metal});
    }
    GameObject& model = parent.createChild(WeaponTypeName(type));
    model.addComponent<MeshRenderer>(b.build(WeaponTypeName(type)), makeMaterial(glm::vec4(1.0f)));
    return model;
}

}  // namespace mr
