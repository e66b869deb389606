#pragma once
// The renderer's GLSL, written once for both desktop GL 3.3 core and GLES 3.00 (phones): only the
// #version line and the default precision differ.

#include <string>

namespace mr {

enum class ShaderDialect { Desktop330, Es300 };

struct ShaderSource {
    const char* name;
    const char* vertex;  // bodies without a #version line
    const char* fragment;
};

std::string withVersion(const char* body, ShaderDialect dialect);

const ShaderSource& meshShader();       // lit, fogged, instanced meshes
const ShaderSource& billboardShader();  // particles and blob shadows: round soft quads, fogged
const ShaderSource& overlayShader();    // 2D lists in screen pixels

}  // namespace mr
