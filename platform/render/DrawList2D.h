#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in screen pixels
// (origin bottom-left), drawn in order over the 3D scene.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace mr {

struct Image;

struct Vertex2D {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;
    glm::vec4 color;  // premultiplied by nothing: straight alpha, 0..1
};

struct DrawCommand2D {
    const Image* texture = nullptr;  // nullptr draws the colour alone
    uint64_t textureVersion = 0;     // bump when the image's pixels change (glyph atlas growth)
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;  // a multiple of 3
    bool clip = false;         // scissor to clipMin..clipMax (screen pixels)
    glm::vec2 clipMin{0.0f}, clipMax{0.0f};
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<DrawCommand2D> commands;
    void clear() {
        vertices.clear();
        commands.clear();
    }
};

}  // namespace mr
