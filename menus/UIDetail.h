#pragma once
// A value row: "03 / 10" with a fill bar, an optional name and icon.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/resources/Image.h"

namespace mr {

namespace ui {
class Image;
class Text;
}  // namespace ui

class UIDetail : public Component {
public:
    Ref<ui::Text> value;
    Ref<ui::Text> title;
    Ref<ui::Image> fill;
    Ref<ui::Image> icon;

    void Show(float min, float max);  // also logs both values
    void Show(float min, float max, const std::string& name);
    void Show(float min, float max, std::shared_ptr<const mr::Image> iconSprite);
    void Show(float min, float max, const std::string& name, std::shared_ptr<const mr::Image> iconSprite);
    void SetText(Ref<ui::Text> titleText, Ref<ui::Text> valueText);

private:
    void fillStep(float min, float max, const std::string* name,
                  const std::shared_ptr<const mr::Image>* iconSprite);
};

}  // namespace mr
