#pragma once
// A coin that flies from a point to a UI target in 1 s, swinging sideways on a curve.
//
//   coin.SetPosition(start, target->transform().position());
//   coin.SetCoinsMove(start, *target);

#include <functional>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace mr {

namespace ui {
class RectTransform;
}

class CoinMove : public Component {
public:
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kSwing = 600.0f;  // canvas units at the curve's value 1

    std::function<float(float)> animationCurve = [](float u) { return 4.0f * u * (1.0f - u); };
    int directionFactor = 1;
    Ref<ui::RectTransform> rectTransform;
    Ref<ui::RectTransform> targetRectTransform;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    RoutineId flightRoutine = 0;  // 0 once the flight has ended
    ui::UiEvent<> OnStart;
    ui::UiEvent<> OnComplete;
    Ref<Transform> startPos;
    Ref<Transform> TragetPos;

    // World positions; places the element at start in canvas coordinates. Call before SetCoinsMove.
    void SetPosition(glm::vec3 startWorld, glm::vec3 targetWorld);
    void SetCoinsMove(glm::vec3 startWorld, ui::RectTransform& target);

private:
    Routine flight();
};

}  // namespace mr
