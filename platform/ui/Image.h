#pragma once
// A picture or a plain colour filling the element's rectangle: simple, 9-sliced (borders keep their
// size) or filled (a bar or a radial timer showing fillAmount of it). cornerRadius gives plain
// colours the soft rounded look of the game's panels and buttons.

#include <memory>
#include <vector>

#include "platform/resources/Image.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace mr::ui {

enum class ImageType { Simple, Sliced, Filled };

// One textured rectangle of an image (nine of them for a sliced one).
struct ImagePiece {
    Rect pos, uv;
};
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
// 2 top, 3 left.

class Image : public Graphic {
public:
    std::shared_ptr<const mr::Image> sprite;  // nullptr draws the colour alone
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;  // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Rounded corners in canvas units for a sprite-less image; half the smaller side makes a pill
    // or a disc.
    float cornerRadius = 0.0f;
    // A top colour blended into color over the height (color stays at the bottom); alpha 0 is off.
    glm::vec4 gradientTop{0.0f};
    // For Sliced sprites: border widths in sprite pixels (left, bottom, right, top), drawn at
    // sliceScale canvas units per pixel.
    glm::vec4 sliceBorder{0.0f};
    float sliceScale = 1.0f;
    // Bump when the sprite's pixels change in place.
    uint64_t spriteVersion = 0;

    // Sizes the rectangle to the sprite's pixel size.
    void setNativeSize();

    void populate(UiMesh& mesh, FontLibrary& fonts, const glm::vec4& tint,
                  const glm::vec4* overrideColor) override;

private:
    void emit(UiMesh& mesh, const Rect& r, const Rect& uv, const std::vector<ImagePiece>& pieces,
              const glm::vec4& c) const;
};

}  // namespace mr::ui
