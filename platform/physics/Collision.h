#pragma once
// What onCollisionEnter receives: the other collider of the pair and the contact.

#include <vector>

#include <glm/glm.hpp>

namespace mr {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world position
    glm::vec3 normal{0.0f};  // world, pointing from the other collider towards the receiver
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object (tag(), layer())
    Rigidbody* rigidbody = nullptr;    // the other collider's body, nullptr if static
    glm::vec3 relativeVelocity{0.0f};  // other body's velocity minus the receiver's at contact start
    std::vector<ContactPoint> contacts;
};

}  // namespace mr
