// What a swap hands the driver: the window never lets drawn frames queue up in it.

#include <gtest/gtest.h>

#include "platform/render/Gl.h"
#include "tests/platform/render/offscreen.h"

namespace mr {
namespace {

// Hundreds of translucent layers over the whole window: a frame a software driver takes a while to fill.
DrawList2D heavyOverlay(glm::vec2 size) {
    DrawList2D list;
    for (int layer = 0; layer < 400; ++layer) {
        const auto first = static_cast<uint32_t>(list.vertices.size());
        const glm::vec4 color(1.0f, 0.5f, 0.2f, 0.02f);
        const Vertex2D a{{0, 0}, {0, 0}, color}, b{{size.x, 0}, {0, 0}, color}, c{size, {0, 0}, color},
            d{{0, size.y}, {0, 0}, color};
        list.vertices.insert(list.vertices.end(), {a, b, c, a, c, d});
        list.commands.push_back(DrawCommand2D{.firstVertex = first, .vertexCount = 6});
    }
    return list;
}

TEST(GlWindowSwap, TheFrameBeforeIsDrawnWhenASwapReturns) {
    Engine engine;
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 540, 960);
    const DrawList2D heavy = heavyOverlay({540, 960});
    for (int round = 0; round < 3; ++round) {
        off.renderer->submitOverlay(heavy);
        ASSERT_TRUE(off.renderer->drawFrame());
        GLsync heavyDrawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        off.window->swap();
        // The next frame is quick to make: without a wait the heavy one would still be in the queue.
        off.renderer->beforeUpdate();
        ASSERT_TRUE(off.renderer->drawFrame());
        off.window->swap();
        EXPECT_NE(glClientWaitSync(heavyDrawn, 0, 0), static_cast<GLenum>(GL_TIMEOUT_EXPIRED))
            << "round " << round << ": two swapped frames were still queued in the driver";
        glDeleteSync(heavyDrawn);
    }
}

}  // namespace
}  // namespace mr
