#pragma once
// A small world for physics tests: an engine, its physics, and helpers to place boxes and bodies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace mr::test {

class PhysicsTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        setLogSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { setLogSink({}); }

    GameObject& box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                    bool trigger = false, int layer = kDefaultLayer) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(position);
        o.setLayer(layer);
        o.addComponent<BoxCollider>(BoxColliderDef{.size = size, .isTrigger = trigger});
        return o;
    }

    // A dynamic box body without gravity unless asked.
    Rigidbody& body(const std::string& name, glm::vec3 position, RigidbodyDef def = {.useGravity = false}) {
        GameObject& o = box(name, position);
        return o.addComponent<Rigidbody>(def);
    }

    // Runs n frames of exactly one fixed step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.tick(engine.time().fixedDeltaTime());
    }

    bool logged(const std::string& part) const {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    Engine engine;
    Physics& physics = Physics::of(engine);
    std::vector<std::string> logLines;
};

}  // namespace mr::test
