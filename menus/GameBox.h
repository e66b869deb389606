#pragma once
// The yes/no dialog pair: GameBox raises the static Yes and No events for whoever listens, and
// each DailogBox shows a message with up to two answers and routes its buttons to GameBox.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/resources/Image.h"
#include "platform/ui/UiTypes.h"

namespace mr {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class DailogBox;

class GameBox : public Component {
public:
    enum class Type { Main = 0, Top = 1, Hint = 2 };
    struct Boxes {
        std::string name;
        Type type = Type::Main;
        Ref<DailogBox> dailogBox;
    };
    struct Message {
        std::string Title;
        std::string Detail;
        std::string Positive;
        std::string Negative;
        std::shared_ptr<const mr::Image> Icon;
    };

    static inline ui::UiEvent<> Yes;
    static inline ui::UiEvent<> No;
    // The stored instance, or the first GameBox of the loaded scenes (then stored).
    static GameBox* Instance(Engine& engine);

    std::vector<Boxes> dailogBoxes;

    void OnYesEvent();
    void OnNOEvent();
    void onDestroy() override;

private:
    static inline GameBox* instance_ = nullptr;
};

class DailogBox : public Component {
public:
    Ref<ui::Text> title;
    Ref<ui::Text> detail;
    Ref<ui::Text> positive;
    Ref<ui::Text> negative;
    Ref<ui::Image> icon;
    Ref<ui::Button> Yes;
    Ref<ui::Button> No;
    Ref<ui::Button> Back;

    // Fills the texts and picks the buttons; does not activate the dialog.
    void Show(const GameBox::Message& msg);
    void start() override;
};

}  // namespace mr
