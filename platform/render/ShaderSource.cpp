/*
 * Keeps the GLSL bodies of three programs as strings and hands each out as a vertex and fragment
 * pair. The fog function is pasted ahead of the mesh and billboard fragment bodies, so an edit to
 * it changes both. Attribute locations are fixed in the text, so the vertex layouts feeding them
 * must match.
 */
#include "platform/render/ShaderSource.h"

namespace mr {

// GLSL wants #version ahead of any other code, so the header goes in front. ES fragment shaders
// have no default float precision, hence that dialect's extra line.
std::string withVersion(const char* body, ShaderDialect dialect) {
    const char* prefix =
        dialect == ShaderDialect::Es300 ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    return std::string(prefix) + body;
}

namespace {

// With start 10 and end 30, a point 20 away is half fog. The max keeps the division finite when
// start equals end.
const char* kFogFunction = R"(
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec3 uFog;  // start, end, on (0 or 1)
vec3 applyFog(vec3 color, vec3 world) {
    float d = distance(world, uCameraPos);
    float f = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
    return mix(color, uFogColor.rgb, f);
}
)";

// An attribute holds at most a vec4, so the matrices arrive as columns, one location each.
const std::string kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;  // the material's colour: materials differing only in it share a draw
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = aColor * iColor;
    vUv = aUv;
    gl_Position = uViewProj * world;
}
)";

// Direction (0,-1,0) on normal (0,1,0) gives diffuse 1; faces turned away clamp to 0 and keep the
// ambient. Interpolation can shorten normals, so they are normalised again.
const std::string kMeshFragment = std::string(kFogFunction) + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec3 uLightDir;    // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform float uFogged;
layout(location = 0) out vec4 fragColor;
void main() {
    // Images are stored top row first; mesh coordinates put v = 0 at the bottom.
    vec4 base = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 light = mix(uAmbient + uLightColor * diffuse, vec3(1.0), uUnlit);
    vec3 lit = base.rgb * light;
    fragColor = vec4(mix(lit, applyFog(lit, vWorld), uFogged), base.a);
}
)";

const char* kBillboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The uv becomes a radius: full alpha out to 0.55, half at 0.775, none from 1, so the corners, at
// about 1.41, are discarded.
const std::string kBillboardFragment = std::string(kFogFunction) + R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (alpha <= 0.002) discard;
    fragColor = vec4(applyFog(vColor.rgb, vWorld), alpha);
}
)";

// On a screen 800 wide, x 400 becomes 0 and x 800 becomes 1. y is not flipped: 0 lands at -1.
const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

const ShaderSource& meshShader() {
    static const ShaderSource s{"mesh", kMeshVertex.c_str(), kMeshFragment.c_str()};
    return s;
}

const ShaderSource& billboardShader() {
    static const ShaderSource s{"billboard", kBillboardVertex, kBillboardFragment.c_str()};
    return s;
}

const ShaderSource& overlayShader() {
    static const ShaderSource s{"overlay", kOverlayVertex, kOverlayFragment};
    return s;
}

}  // namespace mr
