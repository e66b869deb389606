#pragma once
// What the automation driver needs from the UI: where a tap lands on an element, and the text a
// person reads on it.

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace mr {
class AutomationDriver;
class Engine;
class GameObject;
}  // namespace mr

namespace mr::ui {

// Installs the tap locator and the text reader on the driver.
void installUiAutomation(Engine& engine, AutomationDriver& driver);

// The centre of the element in screen pixels, or nothing with a sentence in error when a finger
// could not reach it there: inactive, faded out, outside the screen, scrolled out of view, or
// covered by another element.
std::optional<glm::vec2> locateTap(Engine& engine, GameObject& element, std::string& error);
// The element's label, or the first label below it, without markup.
std::optional<std::string> readText(GameObject& element);

}  // namespace mr::ui
