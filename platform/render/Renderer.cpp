/*
 * Draws an engine's frame with OpenGL: camera passes of instanced meshes, blob shadows and
 * particles, with the queued 2D overlay between the ordinary cameras and those marked overUi. For
 * each frame prepareFrame turns the active objects into CPU lists without touching GL, and
 * drawFrame then uploads and draws them. Impl holds both sides, the frame's lists and the GL
 * objects, which are made on demand and cached. beforeUpdate must run before a frame's
 * submitOverlay calls, because it empties their queue. After a lost context the GL names are
 * forgotten, and drawing resumes only once contextRestored has been called.
 */
#include "platform/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderSource.h"

namespace mr {
namespace {

// 29 floats, or 116 bytes, per instance. The order here is the order prepareFrame writes them in
// and the offsets drawGroups reads them at (floats 0, 16 and 25), so the three places must change
// together.
constexpr int kInstanceFloats = 16 + 9 + 4;  // model matrix, normal matrix, material colour
// Counted in drawn frames, not in time; at 60 frames a second it is ten seconds.
constexpr uint64_t kEvictAfterFrames = 600;
// Raises a shadow quad slightly above the ground, in world units; at exactly the ground's height
// the two surfaces would fight in the depth test and flicker.
constexpr float kShadowLift = 0.02f;

// Copied to the GPU byte for byte; initGl takes the attribute offsets from this layout and maps
// the fields to shader locations 0, 1 and 2.
struct BillboardVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// One mesh renderer as seen this frame, shared by every camera.
struct Entry {
    const MeshRenderer* renderer;
    glm::mat4 model;
    glm::mat3 normal;
    glm::vec3 center;   // world bounds centre
    glm::vec3 extents;  // world bounds half size
    float radius;       // world bounding sphere
    LayerMask layer;
    uint64_t geometry;  // equal for meshes with equal contents
    bool mirrored;      // a negative scale turns the triangles' winding around
};

// One submesh of one entry, for the camera being prepared. entry is an index into Impl::entries,
// and distance is measured along the camera's forward axis; only the transparent items are sorted
// by it.
struct DrawItem {
    const Material* material;
    const Mesh* mesh;
    uint64_t geometry;
    bool mirrored;
    uint32_t submesh;
    uint32_t entry;
    float distance;
};

// One instanced draw call. Its instances lie side by side in the shared instance buffer, from
// firstInstance on. The material supplies only texture and flags here, since each instance brings
// its own colour.
struct DrawGroup {
    const Material* material;
    uint64_t geometry;
    bool mirrored;
    const std::shared_ptr<const Mesh>* mesh;  // owned by a renderer, alive for the frame
    SubMesh range;
    uint32_t firstInstance;
    uint32_t instanceCount;
};

// What one camera draws. The shadow and particle ranges point into the billboard list shared by
// all passes and count vertices, six to a quad: three shadows give a shadowCount of 18.
struct CameraPass {
    const Camera* camera;
    glm::mat4 viewProj;
    glm::vec3 position;
    glm::vec4 pixelRect;
    std::vector<DrawGroup> opaque;
    std::vector<DrawGroup> transparent;             // far to near, one instance each
    uint32_t shadowFirst = 0, shadowCount = 0;      // billboard vertices
    uint32_t particleFirst = 0, particleCount = 0;  // billboard vertices
};

// The clip corners mean something only when clip is set. texture is a plain pointer, so the
// picture has to stay alive until the frame has been drawn.
struct OverlayBatch {
    const Image* texture;
    uint64_t textureVersion;
    uint32_t firstVertex, vertexCount;
    bool clip;
    glm::vec2 clipMin, clipMax;
};

// A refused mesh keeps its entry with vao 0, so its indices are not checked, nor the error logged,
// again each frame while it stays in use.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;  // 0: refused at upload
    uint64_t lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    // The picture a material's texture came from: a freed picture's address may come back as
    // another one of the same size and version, which must not show the old pixels.
    std::weak_ptr<const Image> owner;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
};

// An id of 0 means not linked yet. The locations are filled in by linkPrograms and hold nothing
// usable before that.
struct MeshProgram {
    GLuint id = 0;
    GLint viewProj, texture, lightDir, lightColor, ambient, unlit, fogged, cameraPos, fogColor, fog;
};
struct BillboardProgram {
    GLuint id = 0;
    GLint viewProj, cameraPos, fogColor, fog;
};
struct OverlayProgram {
    GLuint id = 0;
    GLint screen, texture;
};

// Returns 0 on failure, after logging the driver's message (cut to the buffer's size) and deleting
// the shader. On success the caller must delete it.
GLuint compileShader(GLenum type, const std::string& source, const char* name) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        MR_LOG_ERROR("RENDER: the %s %s shader does not compile: %s", name,
                     type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint linkProgram(const ShaderSource& src, ShaderDialect dialect) {
    const GLuint vs = compileShader(GL_VERTEX_SHADER, withVersion(src.vertex, dialect), src.name);
    const GLuint fs = compileShader(GL_FRAGMENT_SHADER, withVersion(src.fragment, dialect), src.name);
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    // Whichever one did compile still has to be deleted.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion, so the program keeps what it needs, and the
    // shaders go away with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        MR_LOG_ERROR("RENDER: the %s shaders do not link: %s", src.name, log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Planes of the view volume from a view-projection matrix, normalised, pointing inwards.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    // glm stores matrices by column, so m[column][row]: row i takes element i of every column. A
    // point is inside when -w <= x <= w in clip space, and likewise for y and z; x >= -w is the
    // same as (row 3 + row 0) · point >= 0, which gives the first plane, and the other five follow
    // in the same way.
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    std::array<glm::vec4, 6> planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                       row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (glm::vec4& p : planes) {
        const float len = glm::length(glm::vec3(p));
        // Unit normals make the plane equation give a distance in world units, which sphereVisible
        // compares with a radius. A zero normal is left as it is rather than divided by zero.
        if (len > 0.0f) p /= len;
    }
    return planes;
}

// Materials that draw alike apart from their colour, which travels with each instance.
bool sameState(const Material& a, const Material& b) {
    return a.texture.get() == b.texture.get() && a.textureVersion == b.textureVersion && a.unlit == b.unlit &&
           a.fog == b.fog;
}

// Must compare the same fields as sameState: two materials share a state exactly when neither is
// less than the other. A field added to only one of the two would scatter or wrongly merge
// batches. The texture address serves just to bring equal textures together.
bool stateLess(const Material& a, const Material& b) {
    if (a.texture.get() != b.texture.get()) return a.texture.get() < b.texture.get();
    if (a.textureVersion != b.textureVersion) return a.textureVersion < b.textureVersion;
    if (a.unlit != b.unlit) return a.unlit < b.unlit;
    return a.fog < b.fog;
}

// 64-bit FNV-1a: xor in a byte, multiply by the prime, let the product wrap. Taking the running
// hash as h lets hashMesh chain several arrays into one value.
uint64_t hashBytes(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// Covers vertices, indices and submeshes but not the name, so meshes that differ only in name
// share a batch and an upload. The raw bytes count: 0.0 and -0.0 hash differently, which costs
// only some batching.
uint64_t hashMesh(const Mesh& m) {
    uint64_t h = 0xcbf29ce484222325ull;
    h = hashBytes(h, m.vertices.data(), m.vertices.size() * sizeof(MeshVertex));
    h = hashBytes(h, m.indices.data(), m.indices.size() * sizeof(uint32_t));
    return hashBytes(h, m.submeshes.data(), m.submeshes.size() * sizeof(SubMesh));
}

// Rejects a sphere only when it lies wholly behind one plane. With radius 2, a centre 3 units
// outside is dropped and one 1 unit outside is kept. A sphere near a corner of the volume may pass
// without being visible, which costs a draw but loses nothing from the picture.
bool sphereVisible(const std::array<glm::vec4, 6>& planes, glm::vec3 c, float r) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

// The axes are half sides: (1,0,0) and (0,0,1) give a 2 by 2 square flat on the ground. It goes
// out as two separate triangles, a-b-c and a-c-d, because billboards are drawn without an index
// buffer; that is why each quad adds six vertices.
void pushQuad(std::vector<BillboardVertex>& out, glm::vec3 center, glm::vec3 axisU, glm::vec3 axisV,
              glm::vec4 color) {
    const glm::vec3 a = center - axisU - axisV, b = center + axisU - axisV, c = center + axisU + axisV,
                    d = center - axisU + axisV;
    out.push_back({a, {0, 0}, color});
    out.push_back({b, {1, 0}, color});
    out.push_back({c, {1, 1}, color});
    out.push_back({a, {0, 0}, color});
    out.push_back({c, {1, 1}, color});
    out.push_back({d, {0, 1}, color});
}

}  // namespace

struct Renderer::Impl {
    // Builders often make a fresh mesh per piece (four lanes of the same track); meshes with the same
    // contents are drawn as one, so they batch like a shared mesh.
    struct GeometryKey {
        std::weak_ptr<const Mesh> owner;
        uint64_t version = 0;
        uint64_t hash = 0;
    };
    std::unordered_map<const Mesh*, GeometryKey> geometry;
    // Counts prepareFrame calls, to time the sweep of dead entries from the geometry map.
    uint64_t prepared = 0;
    // Hashes a whole mesh only when it is first seen or its version has changed, and otherwise
    // returns the stored value. An edit that leaves version() unchanged therefore goes on drawing
    // the old upload. The pointer must not be null; prepareFrame skips renderers without a mesh
    // before calling this.
    uint64_t geometryOf(const std::shared_ptr<const Mesh>& m) {
        GeometryKey& k = geometry[m.get()];
        // While the owner lives, nothing else can sit at its address.
        if (!k.owner.expired() && k.version == m->version()) return k.hash;
        k = GeometryKey{m, m->version(), hashMesh(*m)};
        return k.hash;
    }

    // CPU side of the frame.
    std::vector<Entry> entries;
    // Refilled for each camera, while instances and billboards grow across all cameras and are
    // uploaded once. Clearing these vectors keeps their memory for the next frame.
    std::vector<DrawItem> items;
    std::vector<float> instances;
    std::vector<BillboardVertex> billboards;
    std::vector<CameraPass> passes;
    // Vertices and commands collect between beforeUpdate calls, so two draws in a row can show the
    // same overlay; the batches are rebuilt from them on every draw.
    std::vector<Vertex2D> overlayVertices;
    std::vector<DrawCommand2D> overlayCommands;
    std::vector<OverlayBatch> overlayBatches;
    bool warnedOverlay = false;

    // GL side.
    bool glReady = false;
    // Set when the shaders fail; drawFrame then returns early until contextRestored clears it.
    bool glBroken = false;
    // Whether the context can be asked if it was reset; initGl finds out once per context.
    bool checkReset = false;
    // Stamps each cached mesh and texture with its last use, so evict can tell how old it is.
    uint64_t frame = 0;
    MeshProgram mesh;
    BillboardProgram billboard;
    OverlayProgram overlay;
    GLuint instanceVbo = 0;
    GLuint billboardVao = 0, billboardVbo = 0;
    GLuint overlayVao = 0, overlayVbo = 0;
    // A single white pixel, bound wherever a material or overlay has no usable picture, so
    // untextured things go through the same shaders.
    GLuint white = 0;
    // The multisampled target, remade when the screen's size changes.
    int samples = 0;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    int msaaWidth = 0, msaaHeight = 0;
    // An edited mesh has a new hash and so gets a new entry; the old upload stays until evict
    // finds it unused.
    std::unordered_map<uint64_t, GpuMesh> meshes;  // by geometry: equal meshes share one upload
    std::unordered_map<const Image*, GpuTexture> textures;

    void initGl();
    // Links the programs a frame draws with that are not linked yet; false when one fails. The
    // first frame (the consent panel or the splash) draws only the overlay, and linking the others
    // then cost it a tenth of its time: they come on the frames after, before a scene needs them.
    bool linkPrograms(bool meshes, bool billboards, bool overlays);
    void releaseGl(bool deleteObjects);
    bool bindMsaaTarget(int width, int height);
    void deleteMsaaTarget();
    GLuint meshVao(uint64_t geometry, const Mesh& m);
    GLuint texture(const Image* image, uint64_t version, bool repeat,
                   const std::shared_ptr<const Image>* owner = nullptr);
    void evict();
};

// A program that is already linked is skipped, so calling this every frame costs little. Locations
// are fixed by linking and are therefore looked up right after it. A uniform the driver dropped as
// unused gives -1, which the glUniform calls silently ignore.
bool Renderer::Impl::linkPrograms(bool meshes, bool billboards, bool overlays) {
    const ShaderDialect dialect = gl::isDesktop() ? ShaderDialect::Desktop330 : ShaderDialect::Es300;
    auto loc = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    if (meshes && !mesh.id) {
        mesh.id = linkProgram(meshShader(), dialect);
        if (!mesh.id) return false;
        mesh.viewProj = loc(mesh.id, "uViewProj");
        mesh.texture = loc(mesh.id, "uTexture");
        mesh.lightDir = loc(mesh.id, "uLightDir");
        mesh.lightColor = loc(mesh.id, "uLightColor");
        mesh.ambient = loc(mesh.id, "uAmbient");
        mesh.unlit = loc(mesh.id, "uUnlit");
        mesh.fogged = loc(mesh.id, "uFogged");
        mesh.cameraPos = loc(mesh.id, "uCameraPos");
        mesh.fogColor = loc(mesh.id, "uFogColor");
        mesh.fog = loc(mesh.id, "uFog");
    }
    if (billboards && !billboard.id) {
        billboard.id = linkProgram(billboardShader(), dialect);
        if (!billboard.id) return false;
        billboard.viewProj = loc(billboard.id, "uViewProj");
        billboard.cameraPos = loc(billboard.id, "uCameraPos");
        billboard.fogColor = loc(billboard.id, "uFogColor");
        billboard.fog = loc(billboard.id, "uFog");
    }
    if (overlays && !overlay.id) {
        overlay.id = linkProgram(overlayShader(), dialect);
        if (!overlay.id) return false;
        overlay.screen = loc(overlay.id, "uScreen");
        overlay.texture = loc(overlay.id, "uTexture");
    }
    return true;
}

// Needs a current context. A vertex array remembers, for each attribute, the buffer that was bound
// when its pointer was set, so later frames can refill billboardVbo and overlayVbo without
// describing the layouts again. The instance buffer has no array of its own: drawGroups attaches
// it to each mesh's array.
void Renderer::Impl::initGl() {
    glGenBuffers(1, &instanceVbo);

    glGenVertexArrays(1, &billboardVao);
    glGenBuffers(1, &billboardVbo);
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    const auto bs = static_cast<GLsizei>(sizeof(BillboardVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, bs,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, bs,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, bs,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, color)));

    glGenVertexArrays(1, &overlayVao);
    glGenBuffers(1, &overlayVbo);
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    const auto os = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, os,
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, os, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, os, reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);

    // All four bytes are equal, so the machine's byte order does not matter.
    const uint32_t whitePixel = 0xFFFFFFFFu;
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    checkReset = gl::canCheckReset();
}

// Binds a multisampled framebuffer of the given size, building it on first use or after a resize,
// and leaves it bound on success. If the driver refuses it, the default framebuffer is bound again
// and samples drops to 0, so later frames do not retry until setSamples asks for multisampling
// again.
bool Renderer::Impl::bindMsaaTarget(int width, int height) {
    if (msaaFbo && (msaaWidth != width || msaaHeight != height)) deleteMsaaTarget();
    if (!msaaFbo) {
        glGenFramebuffers(1, &msaaFbo);
        glGenRenderbuffers(1, &msaaColor);
        glGenRenderbuffers(1, &msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
        msaaWidth = width;
        msaaHeight = height;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            MR_LOG_WARN("RENDER: the driver refused a %d-sample target; drawing without multisampling",
                        samples);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            deleteMsaaTarget();
            samples = 0;
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
    return true;
}

// Needs a current context. The colour and depth buffers are made together, so one check covers
// both. Zeroing the names is what makes bindMsaaTarget build a new target.
void Renderer::Impl::deleteMsaaTarget() {
    if (msaaFbo) glDeleteFramebuffers(1, &msaaFbo);
    const GLuint buffers[] = {msaaColor, msaaDepth};
    if (msaaColor) glDeleteRenderbuffers(2, buffers);
    msaaFbo = msaaColor = msaaDepth = 0;
    msaaWidth = msaaHeight = 0;
}

// Puts the GL side back to its unbuilt state; with glReady false, the next drawFrame that gets
// past its guard calls initGl again. Pass true only while the owning context is current. After a
// loss the old names mean nothing, and deleting them in a new context could hit objects that reuse
// the same numbers. samples is kept, so multisampling comes back with the context.
void Renderer::Impl::releaseGl(bool deleteObjects) {
    if (deleteObjects && msaaFbo) deleteMsaaTarget();
    msaaFbo = msaaColor = msaaDepth = 0;
    msaaWidth = msaaHeight = 0;
    if (deleteObjects && glReady) {
        for (auto& [key, m] : meshes) {
            // A refused mesh has zeros here, which the GL delete calls ignore.
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        for (auto& [key, t] : textures) glDeleteTextures(1, &t.id);
        const GLuint buffers[] = {instanceVbo, billboardVbo, overlayVbo};
        glDeleteBuffers(3, buffers);
        const GLuint arrays[] = {billboardVao, overlayVao};
        glDeleteVertexArrays(2, arrays);
        glDeleteTextures(1, &white);
        for (GLuint p : {mesh.id, billboard.id, overlay.id})
            if (p) glDeleteProgram(p);
    }
    meshes.clear();
    textures.clear();
    mesh = {};
    billboard = {};
    overlay = {};
    instanceVbo = billboardVao = billboardVbo = overlayVao = overlayVbo = white = 0;
    glReady = false;
}

// Returns the vertex array for this geometry, uploading the mesh the first time its hash is seen,
// or 0 if the mesh was refused. Every call renews lastUsed, which keeps the entry from being
// evicted.
GLuint Renderer::Impl::meshVao(uint64_t geometry, const Mesh& m) {
    auto [it, fresh] = meshes.try_emplace(geometry);
    GpuMesh& g = it->second;
    g.lastUsed = frame;
    if (!fresh) return g.vao;
    const auto vertexCount = static_cast<uint32_t>(m.vertices.size());
    // An index past the last vertex would make the GPU read outside the buffer. With 4 vertices,
    // index 3 is fine and index 4 refuses the mesh.
    if (std::any_of(m.indices.begin(), m.indices.end(), [&](uint32_t i) { return i >= vertexCount; })) {
        MR_LOG_ERROR("RENDER: mesh '%s' has indices past its %u vertices; it is not drawn (fix its builder)",
                     m.name.c_str(), vertexCount);
        return 0;
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)),
                 m.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding belongs to the vertex array, so the array has to be bound first and
    // stay bound until the setup is done.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    const auto s = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Eight per-instance attributes: four model matrix columns (4 to 7), three normal matrix
    // columns (8 to 10) and the colour (11). Divisor 1 moves them on once per instance instead of
    // once per vertex. Their pointers are left to drawGroups, as they depend on where a group
    // starts in the instance buffer.
    for (GLuint a = 4; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return g.vao;
}

// Returns a GL texture holding this version of the picture, uploading again when the version, size
// or owner has changed. Materials pass the owning shared_ptr so that a reused address is noticed;
// overlays have none, so address, version and size alone decide for them.
GLuint Renderer::Impl::texture(const Image* image, uint64_t version, bool repeat,
                               const std::shared_ptr<const Image>* owner) {
    // This check comes before the map lookup, so a null or incomplete picture makes no entry.
    // glTexImage2D reads width * height * 4 bytes, 8192 for a 64 by 32 picture, and a shorter
    // array would be read past its end.
    if (!image || image->empty() ||
        image->pixels().size() < static_cast<size_t>(image->width) * image->height * 4)
        return white;
    GpuTexture& t = textures[image];
    t.lastUsed = frame;
    // owner_before compares ownership rather than addresses and still works after the old picture
    // has been freed. When neither side orders before the other, both belong to the same owner.
    const bool samePicture = !owner || (!t.owner.owner_before(*owner) && !owner->owner_before(t.owner));
    if (t.id && samePicture && t.version == version && t.width == image->width && t.height == image->height)
        return t.id;
    if (owner) t.owner = *owner;
    // A changed picture keeps its texture name and only has its contents replaced.
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Sampling is set before the pixels arrive: a driver that sees the default mipmapped filter at
    // upload keeps room for a whole chain of smaller levels that are never made.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up in memory order, so texture row 0 is the image's top row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->pixels().data());
    t.version = version;
    t.width = image->width;
    t.height = image->height;
    return t.id;
}

// Frees what has not been drawn for more than 600 frames; if it is needed again it is simply
// uploaded anew. drawFrame calls this every 120 frames, so something last used in frame 120
// survives the sweep at 720 (age 600) and goes at 840. lastUsed is at most frame, so the unsigned
// subtraction cannot wrap.
void Renderer::Impl::evict() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Creates both engine systems up front, so RenderWorld::find succeeds from here on, even if
// nothing has been drawn.
Renderer::Renderer(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    RenderSettings::of(engine);
    RenderWorld::of(engine);
}

Renderer::~Renderer() {
    // GL calls need a current context; without one, nothing is deleted here.
    if (hasContext_ && SDL_GL_GetCurrentContext()) impl_->releaseGl(true);
}

// Appends a copy of the list to the frame's overlay. Lists are drawn in the order they are
// submitted, and each command's first vertex is shifted by the number already queued: with 300
// vertices waiting, a command starting at 6 becomes 306. base must therefore be read before the
// new vertices are added.
void Renderer::submitOverlay(const DrawList2D& list) {
    Impl& f = *impl_;
    const auto base = static_cast<uint32_t>(f.overlayVertices.size());
    const auto available = static_cast<uint64_t>(list.vertices.size());
    for (const DrawCommand2D& c : list.commands) {
        if (c.vertexCount == 0) continue;
        // The sum is taken in 64 bits because it could wrap in 32: 4294967290 + 12 would become 6
        // and pass. A count that is not a multiple of 3 would put the triangles of a merged batch
        // out of step.
        if (c.vertexCount % 3 != 0 || uint64_t(c.firstVertex) + c.vertexCount > available) {
            // Logged once per renderer, as a bad list usually comes back every frame.
            if (!f.warnedOverlay)
                MR_LOG_WARN(
                    "RENDER: an overlay command asks for vertices %u..%u of %zu (or not whole triangles); "
                    "it is skipped, fix the draw list",
                    c.firstVertex, c.firstVertex + c.vertexCount, list.vertices.size());
            f.warnedOverlay = true;
            continue;
        }
        DrawCommand2D copy = c;
        copy.firstVertex += base;
        f.overlayCommands.push_back(copy);
    }
    f.overlayVertices.insert(f.overlayVertices.end(), list.vertices.begin(), list.vertices.end());
}

void Renderer::beforeUpdate() {
    // The last frame's overlays stay until now so a screenshot after the frame still shows them.
    impl_->overlayVertices.clear();
    impl_->overlayCommands.clear();
}

void Renderer::render() {
    // The switch affects only the regular frame; captureFrame calls drawFrame directly and still
    // draws with it off.
    if (drawFrames_) drawFrame();
}

// Builds the whole frame on the CPU. First each drawable renderer becomes an Entry, once for all
// cameras; then each camera culls, sorts and groups those entries and appends its instances,
// shadows and particles to the shared arrays; last, the overlay commands are merged. The passes
// refer to the arrays by index, so the arrays may still grow while later cameras are added.
void Renderer::prepareFrame() {
    Impl& f = *impl_;
    RenderWorld& world = RenderWorld::of(engine_);
    RenderSettings& settings = RenderSettings::of(engine_);
    stats_ = FrameStats{};
    f.entries.clear();
    f.items.clear();
    f.instances.clear();
    f.billboards.clear();
    f.passes.clear();
    f.overlayBatches.clear();
    // Drops the hashes of freed meshes once in 256 calls. Until then they do no harm, as
    // geometryOf checks the owner before trusting an entry.
    if (++f.prepared % 256 == 0)
        std::erase_if(f.geometry, [](const auto& entry) { return entry.second.owner.expired(); });

    for (MeshRenderer* r : world.renderers()) {
        const Mesh* mesh = r->mesh().get();
        if (!mesh || mesh->indices.empty() || r->materials().empty()) continue;
        const Transform& t = r->transform();
        const glm::mat4& model = t.localToWorldMatrix();
        const glm::mat3 linear(model);
        const glm::vec3 halfSize = mesh->boundsSize() * 0.5f;
        // With absolute values, the matrix turns local half sizes into those of the enclosing
        // world-aligned box. A half size of (2, 1, 0.5) turned 90 degrees about y becomes (0.5, 1,
        // 2).
        const glm::mat3 absLinear(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
        // The longest column is the largest axis scale. For a half size of (1, 2, 2), length 3,
        // scaled by (1, 1, 2), the radius is 6; the true half diagonal is about 4.6, so uneven
        // scaling errs towards drawing.
        const float maxScale =
            std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        // The inverse transpose keeps normals perpendicular to their surfaces under uneven scale.
        // The determinant is negative when an odd number of axes is flipped: scale (-1, 1, 1)
        // counts as mirrored, (-1, -1, 1) does not.
        f.entries.push_back(Entry{r, model, glm::transpose(glm::inverse(linear)),
                                  glm::vec3(model * glm::vec4(mesh->boundsCenter(), 1.0f)),
                                  absLinear * halfSize, glm::length(halfSize) * maxScale,
                                  layerBit(r->gameObject().layer()), f.geometryOf(r->mesh()),
                                  glm::determinant(linear) < 0.0f});
    }

    for (Camera* cam : world.camerasByDepth()) {
        CameraPass pass;
        pass.camera = cam;
        pass.pixelRect = cam->pixelRect();
        // z and w are the width and height in pixels. A camera with less than one pixel either way
        // gets no pass and is not counted in the statistics.
        if (pass.pixelRect.z < 1.0f || pass.pixelRect.w < 1.0f) continue;
        pass.viewProj = cam->viewProjectionMatrix();
        pass.position = cam->transform().position();
        const auto planes = frustumPlanes(pass.viewProj);
        const glm::vec3 forward = cam->transform().forward();

        // Gather, then sort opaque work by draw state and mesh: materials that differ only in colour share
        // one instanced draw per mesh.
        f.items.clear();
        for (uint32_t i = 0; i < f.entries.size(); ++i) {
            const Entry& e = f.entries[i];
            // Objects on layers the camera does not show are passed over without counting as
            // culled.
            if (!(e.layer & cam->cullingMask)) continue;
            const Mesh& mesh = *e.renderer->mesh();
            const size_t subs = mesh.submeshCount();
            if (!sphereVisible(planes, e.center, e.radius)) {
                // Counts submeshes, the same unit as meshInstances.
                stats_.culled += static_cast<int>(subs);
                continue;
            }
            for (uint32_t s = 0; s < subs; ++s) {
                const Material* m = e.renderer->materialFor(s);
                if (!m || mesh.submesh(s).indexCount == 0) continue;
                f.items.push_back(
                    {m, &mesh, e.geometry, e.mirrored, s, i, glm::dot(e.center - pass.position, forward)});
            }
        }
        // Puts opaque items in front and transparent ones behind, because the two need different
        // sort orders.
        auto opaqueEnd = std::partition(f.items.begin(), f.items.end(),
                                        [](const DrawItem& d) { return !d.material->transparent(); });
        // The keys are the ones the extend test below compares, with state first, so everything
        // that can share a draw ends up side by side and texture changes stay few.
        std::sort(f.items.begin(), opaqueEnd, [](const DrawItem& a, const DrawItem& b) {
            if (!sameState(*a.material, *b.material)) return stateLess(*a.material, *b.material);
            if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
            if (a.geometry != b.geometry) return a.geometry < b.geometry;
            return a.submesh < b.submesh;
        });
        // Blending mixes with what is already there, so farther surfaces have to be drawn first.
        std::sort(opaqueEnd, f.items.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

        for (auto it = f.items.begin(); it != f.items.end(); ++it) {
            const Entry& e = f.entries[it->entry];
            const bool transparent = it->material->transparent();
            std::vector<DrawGroup>& groups = transparent ? pass.transparent : pass.opaque;
            const auto instance = static_cast<uint32_t>(f.instances.size() / kInstanceFloats);
            // An opaque item joins the last group when state, geometry, winding and submesh
            // (recognised by its first index) all match. Three red and two blue crates with the
            // same mesh and texture make one group of five. Transparent items each get their own
            // group, so their far-to-near order survives.
            const bool extend =
                !transparent && !groups.empty() && sameState(*groups.back().material, *it->material) &&
                groups.back().geometry == it->geometry && groups.back().mirrored == it->mirrored &&
                groups.back().range.firstIndex == it->mesh->submesh(it->submesh).firstIndex;
            if (extend)
                ++groups.back().instanceCount;
            else
                groups.push_back({it->material, it->geometry, it->mirrored, &e.renderer->mesh(),
                                  it->mesh->submesh(it->submesh), instance, 1});
            // Written for every item, grouped or not, in the layout kInstanceFloats describes.
            // Because instances are appended in item order, those of one group are contiguous.
            const float* m = &e.model[0][0];
            f.instances.insert(f.instances.end(), m, m + 16);
            const float* n = &e.normal[0][0];
            f.instances.insert(f.instances.end(), n, n + 9);
            const float* c = &it->material->color[0];
            f.instances.insert(f.instances.end(), c, c + 4);
            ++stats_.meshInstances;
            stats_.triangles += static_cast<int>(it->mesh->submesh(it->submesh).indexCount / 3);
        }

        // Blob shadows: a soft dark disc on the ground under each flagged object.
        pass.shadowFirst = static_cast<uint32_t>(f.billboards.size());
        for (const Entry& e : f.entries) {
            // Runs over all entries, not just the visible ones: an object out of view may still
            // have its shadow in view.
            if (!e.renderer->castBlobShadow || !(e.layer & cam->cullingMask)) continue;
            // Without a set radius, the wider horizontal half size plus 15 percent is used:
            // extents of (1, 0.5, 2) give 2.3.
            const float radius = e.renderer->blobShadowRadius > 0.0f
                                     ? e.renderer->blobShadowRadius
                                     : std::max(e.extents.x, e.extents.z) * 1.15f;
            float ground = e.center.y - e.extents.y;
            // The probe runs for each caster and each camera, and before the visibility test,
            // since the ground height decides where the shadow lies.
            if (settings.groundProbe)
                if (auto y = settings.groundProbe(e.center)) ground = *y;
            const glm::vec3 at(e.center.x, ground + kShadowLift, e.center.z);
            if (!sphereVisible(planes, at, radius)) continue;
            pushQuad(f.billboards, at, {radius, 0, 0}, {0, 0, radius}, settings.shadowColor);
        }
        pass.shadowCount = static_cast<uint32_t>(f.billboards.size()) - pass.shadowFirst;

        // Particles face the camera.
        pass.particleFirst = static_cast<uint32_t>(f.billboards.size());
        // One pair of axes serves all of a camera's particles, so their quads are parallel to the
        // image plane. They are neither culled nor sorted by depth.
        const glm::vec3 right = cam->transform().right(), up = cam->transform().up();
        for (ParticleSystem* ps : world.particleSystems()) {
            if (!(layerBit(ps->gameObject().layer()) & cam->cullingMask)) continue;
            for (const Particle& p : ps->particles()) {
                const float half = ps->sizeAt(p) * 0.5f;
                pushQuad(f.billboards, p.position, right * half, up * half, ps->colorAt(p));
                ++stats_.particles;
            }
        }
        pass.particleCount = static_cast<uint32_t>(f.billboards.size()) - pass.particleFirst;
        f.passes.push_back(std::move(pass));
    }
    stats_.cameras = static_cast<int>(f.passes.size());

    // Neighbouring overlay commands with the same texture and clip become one draw.
    for (const DrawCommand2D& c : f.overlayCommands) {
        ++stats_.overlayCommands;
        if (!f.overlayBatches.empty()) {
            OverlayBatch& b = f.overlayBatches.back();
            // Only neighbours merge, so the drawing order is kept. Their vertices must also
            // adjoin: 0 to 5 followed by 6 to 11 becomes one batch of 12, while a gap left by a
            // skipped command starts a new one. Clip corners are compared only when clipping is
            // on.
            if (b.texture == c.texture && b.textureVersion == c.textureVersion && b.clip == c.clip &&
                (!c.clip || (b.clipMin == c.clipMin && b.clipMax == c.clipMax)) &&
                b.firstVertex + b.vertexCount == c.firstVertex) {
                b.vertexCount += c.vertexCount;
                continue;
            }
        }
        f.overlayBatches.push_back(
            {c.texture, c.textureVersion, c.firstVertex, c.vertexCount, c.clip, c.clipMin, c.clipMax});
    }
    stats_.overlayBatches = static_cast<int>(f.overlayBatches.size());
}

// Draws one complete frame and returns false if it could not. The order matters: GL objects first,
// then the reset check, the CPU lists, the shaders those lists need, the uploads, and only then
// the passes. It does not swap buffers, which lets captureFrame read the picture straight
// afterwards.
bool Renderer::drawFrame() {
    Impl& f = *impl_;
    const int width = engine_.screen().width, height = engine_.screen().height;
    if (!hasContext_ || suspended_ || f.glBroken || width <= 0 || height <= 0 ||
        !SDL_GL_GetCurrentContext()) {
        // Clears the numbers of the previous frame, so a skipped one does not report them again.
        stats_ = FrameStats{};
        stats_.skipped = true;
        return false;
    }
    if (!f.glReady) {
        f.glReady = true;
        f.initGl();
    }
    if (f.checkReset && gl::contextWasReset()) {
        MR_LOG_WARN("RENDER: the GL context was reset; drawing stops until it is restored");
        // This clears hasContext_, so later frames stop at the guard above and the warning is not
        // repeated.
        contextLost();
        stats_.skipped = true;
        return false;
    }
    // Raised before anything is uploaded, so the lastUsed stamps carry this frame's number.
    ++f.frame;
    prepareFrame();
    bool meshes = false, billboards = false;
    for (const CameraPass& pass : f.passes) {
        meshes = meshes || !pass.opaque.empty() || !pass.transparent.empty();
        billboards = billboards || pass.shadowCount > 0 || pass.particleCount > 0;
    }
    // From the second frame on, whatever this one does not need is linked too, so the first frame
    // of a race does not wait for it.
    const bool ahead = f.frame > 1;
    if (!f.linkPrograms(meshes || ahead, billboards || ahead, !f.overlayBatches.empty() || ahead)) {
        MR_LOG_ERROR("RENDER: the renderer's shaders failed; nothing will be drawn");
        // Stops later frames at the guard, so the error is logged once rather than every frame.
        f.glBroken = true;
        return false;
    }
    RenderSettings& settings = RenderSettings::of(engine_);
    RenderWorld& world = RenderWorld::of(engine_);
    int draws = 0;

    // One upload of every camera's instances and billboards.
    glBindBuffer(GL_ARRAY_BUFFER, f.instanceVbo);
    // Giving the buffer new storage each frame lets the driver keep the old data for draws still
    // in progress instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.instances.size() * sizeof(float)),
                 f.instances.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, f.billboardVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.billboards.size() * sizeof(BillboardVertex)),
                 f.billboards.data(), GL_STREAM_DRAW);

    // On success the multisampled target stays bound, and everything up to the blit at the end
    // goes into it.
    const bool multisampled = f.samples > 0 && f.bindMsaaTarget(width, height);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the write masks, so whatever an earlier draw left set
    // would make the clear below miss pixels or channels.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Where no camera draws, show black rather than whatever an earlier frame left.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Light* light = world.light();
    const glm::vec3 lightDir = light ? light->direction() : glm::vec3(0.0f, -1.0f, 0.0f);
    const glm::vec3 lightColor = light ? glm::vec3(light->color) * light->intensity : glm::vec3(0.0f);
    // Start, end and an on/off flag travel together in the one uFog uniform.
    const glm::vec3 fog(settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f);
    const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));

    // Draws a list of groups, changing state only where it differs from the previous group. The
    // caller must already have selected the mesh program, set its per-camera uniforms, made
    // texture unit 0 active and left the front face at GL_CW, which is what mirrored = false
    // stands for here; GL_CW is restored at the end.
    auto drawGroups = [&](const std::vector<DrawGroup>& groups) {
        const Material* bound = nullptr;
        bool mirrored = false;
        for (const DrawGroup& g : groups) {
            if (g.mirrored != mirrored) {
                mirrored = g.mirrored;
                // A flipped scale reverses the order of the corners on screen. Without the switch,
                // culling would remove the front faces and show the insides.
                glFrontFace(mirrored ? GL_CCW : GL_CW);
            }
            if (!bound || !sameState(*g.material, *bound)) {
                bound = g.material;
                glUniform1f(f.mesh.unlit, g.material->unlit ? 1.0f : 0.0f);
                glUniform1f(f.mesh.fogged, g.material->fog ? 1.0f : 0.0f);
                glBindTexture(GL_TEXTURE_2D, f.texture(g.material->texture.get(), g.material->textureVersion,
                                                       true, &g.material->texture));
            }
            const GLuint vao = f.meshVao(g.geometry, **g.mesh);
            if (!vao) continue;
            glBindVertexArray(vao);
            // glVertexAttribPointer records the buffer bound at that moment, and meshVao may just
            // have bound a mesh's vertex buffer.
            glBindBuffer(GL_ARRAY_BUFFER, f.instanceVbo);
            // OpenGL ES 3.0 and desktop 3.3 have no instanced draw with a starting instance, so
            // the pointers are moved instead: a group starting at instance 10 begins at byte 1160.
            // Within an instance the model matrix is at float 0, the normal matrix at 16 and the
            // colour at 25.
            const size_t base = static_cast<size_t>(g.firstInstance) * stride;
            for (GLuint c = 0; c < 4; ++c)
                glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
            for (GLuint c = 0; c < 3; ++c)
                glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(base + (16 + c * 3) * sizeof(float)));
            glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + 25 * sizeof(float)));
            // The offset into the index buffer is in bytes: first index 36 becomes 144.
            glDrawElementsInstanced(
                GL_TRIANGLES, static_cast<GLsizei>(g.range.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<size_t>(g.range.firstIndex) * sizeof(uint32_t)),
                static_cast<GLsizei>(g.instanceCount));
            ++draws;
        }
        glFrontFace(GL_CW);
    };

    // Draws one camera: clear, opaque meshes with depth writes, then shadows, transparent meshes
    // and particles with blending and no depth writes. It sets the state it relies on itself, so
    // it can follow another pass or the overlay.
    auto drawPass = [&](const CameraPass& pass) {
        const Camera& cam = *pass.camera;
        const auto px = static_cast<GLint>(std::lround(pass.pixelRect.x));
        const auto py = static_cast<GLint>(std::lround(pass.pixelRect.y));
        const auto pw = static_cast<GLsizei>(std::lround(pass.pixelRect.z));
        const auto ph = static_cast<GLsizei>(std::lround(pass.pixelRect.w));
        glViewport(px, py, pw, ph);
        // glClear ignores the viewport, so the scissor box is what confines this camera's clear to
        // its own rectangle.
        glScissor(px, py, pw, ph);
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        // DepthOnly keeps the colours of the cameras drawn before, so this one appears on top of
        // them. With any other flag nothing is cleared, and earlier depths still hide this
        // camera's objects.
        if (cam.clearFlags == ClearFlags::SolidColor) {
            glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (cam.clearFlags == ClearFlags::DepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // the left-handed world is mirrored into GL's eye space
        glDisable(GL_BLEND);

        // Runs for transparent meshes too, even when there are no opaque ones: the transparent
        // draw further down selects the same program and relies on these uniforms, which stay with
        // the program.
        if (!pass.opaque.empty() || !pass.transparent.empty()) {
            glUseProgram(f.mesh.id);
            glUniformMatrix4fv(f.mesh.viewProj, 1, GL_FALSE, &pass.viewProj[0][0]);
            glUniform3fv(f.mesh.cameraPos, 1, &pass.position[0]);
            glUniform3fv(f.mesh.lightDir, 1, &lightDir[0]);
            glUniform3fv(f.mesh.lightColor, 1, &lightColor[0]);
            glUniform3fv(f.mesh.ambient, 1, &settings.ambientColor[0]);
            glUniform4fv(f.mesh.fogColor, 1, &settings.fogColor[0]);
            glUniform3fv(f.mesh.fog, 1, &fog[0]);
            glUniform1i(f.mesh.texture, 0);
            glActiveTexture(GL_TEXTURE0);
            drawGroups(pass.opaque);
        }

        glEnable(GL_BLEND);
        // Alpha gets its own factors so that blending keeps an opaque target opaque:
        // half-transparent over alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would
        // give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by opaque ones in front of them, but do not hide each
        // other.
        glDepthMask(GL_FALSE);
        // Set up once for both shadows and particles, so this runs when either is present; the
        // particle draw below depends on these uniforms.
        if (pass.shadowCount > 0 || pass.particleCount > 0) {
            // The quads are not wound for back-face culling, so it is switched off for them.
            glDisable(GL_CULL_FACE);
            glUseProgram(f.billboard.id);
            glUniformMatrix4fv(f.billboard.viewProj, 1, GL_FALSE, &pass.viewProj[0][0]);
            glUniform3fv(f.billboard.cameraPos, 1, &pass.position[0]);
            glUniform4fv(f.billboard.fogColor, 1, &settings.fogColor[0]);
            glUniform3fv(f.billboard.fog, 1, &fog[0]);
            glBindVertexArray(f.billboardVao);
            if (pass.shadowCount > 0) {
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(pass.shadowFirst),
                             static_cast<GLsizei>(pass.shadowCount));
                ++draws;
            }
        }
        if (!pass.transparent.empty()) {
            glEnable(GL_CULL_FACE);
            glUseProgram(f.mesh.id);
            drawGroups(pass.transparent);
        }
        if (pass.particleCount > 0) {
            glDisable(GL_CULL_FACE);
            // Selected again because transparent meshes may have changed the program and the
            // vertex array in between.
            glUseProgram(f.billboard.id);
            glBindVertexArray(f.billboardVao);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(pass.particleFirst),
                         static_cast<GLsizei>(pass.particleCount));
            ++draws;
        }
        glDepthMask(GL_TRUE);
    };

    // Draws the queued 2D batches over the full screen in submission order, without a depth test.
    // All vertices go up in one upload, and each batch draws its own range.
    auto drawOverlay = [&] {
        if (f.overlayBatches.empty()) return;
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(f.overlay.id);
        glUniform2f(f.overlay.screen, static_cast<float>(width), static_cast<float>(height));
        glUniform1i(f.overlay.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(f.overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, f.overlayVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.overlayVertices.size() * sizeof(Vertex2D)),
                     f.overlayVertices.data(), GL_STREAM_DRAW);
        for (const OverlayBatch& b : f.overlayBatches) {
            if (b.clip) {
                // The corners may come in either order. Rounding outwards keeps partly covered
                // pixels: 10.2 to 19.5 becomes 10 to 20, a width of 10.
                const glm::vec2 lo = glm::floor(glm::min(b.clipMin, b.clipMax));
                const glm::vec2 hi = glm::ceil(glm::max(b.clipMin, b.clipMax));
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y),
                          static_cast<GLsizei>(hi.x - lo.x), static_cast<GLsizei>(hi.y - lo.y));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, f.texture(b.texture, b.textureVersion, false));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex),
                         static_cast<GLsizei>(b.vertexCount));
            ++draws;
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    };

    // Ordinary cameras come first, then the overlay, then the cameras that show over it; within
    // each group the depth order from prepareFrame holds.
    for (const CameraPass& pass : f.passes)
        if (!pass.camera->overUi) drawPass(pass);
    drawOverlay();
    for (const CameraPass& pass : f.passes)
        if (pass.camera->overUi) drawPass(pass);
    glBindVertexArray(0);
    if (multisampled) {
        // Resolves the samples into the window's framebuffer. Both rectangles have the same size,
        // as a multisampled source requires. Afterwards framebuffer 0 is bound for reading as
        // well, so glReadPixels in captureFrame gets the resolved picture; it cannot read a
        // multisampled one.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, f.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    stats_.drawCalls = draws;
    if (f.frame % 120 == 0) f.evict();
    return true;
}

// A new count takes effect on the next drawn frame, when bindMsaaTarget builds a target for it.
// Zero or a negative number turns multisampling off.
void Renderer::setSamples(int samples) {
    if (impl_->samples == samples) return;
    if (impl_->msaaFbo && hasContext_ && SDL_GL_GetCurrentContext()) impl_->deleteMsaaTarget();
    impl_->samples = std::max(0, samples);
}

// Frames stopped by drawFrame's early guards are not counted, and the number runs on across a lost
// context.
uint64_t Renderer::framesDrawn() const {
    return impl_->frame;
}

// Can be 0 after a higher count was asked for, if the driver refused the target.
int Renderer::samples() const {
    return impl_->samples;
}

std::optional<Image> Renderer::captureFrame() {
    // Draws the frame afresh instead of reading the last one, because the back buffer's contents
    // are undefined after a swap.
    if (!drawFrame()) return std::nullopt;
    const int w = engine_.screen().width, h = engine_.screen().height;
    Image image(w, h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; images keep the top row first. The frame is opaque.
    const size_t stride = static_cast<size_t>(w) * 4;
    // For a picture 720 rows high, image row 0 comes from GL row 719 and row 719 from GL row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * stride],
                    &rows[static_cast<size_t>(h - 1 - y) * stride], stride);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Renderer::screenshot(const std::string& path) {
    auto image = captureFrame();
    if (!image) {
        MR_LOG_ERROR(
            "RENDER: no screenshot of '%s': nothing could be drawn (no GL context or a zero-size window)",
            path.c_str());
        return false;
    }
    std::string error;
    if (!savePng(*image, path, &error)) {
        MR_LOG_ERROR("RENDER: the screenshot could not be written to '%s': %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Forgets the GL names without deleting them and stops drawing. The queued overlay and the sample
// count are untouched.
void Renderer::contextLost() {
    hasContext_ = false;
    impl_->releaseGl(false);
}

// Releases again in case no contextLost came first; names from the old context must not be used in
// the new one. Clearing glBroken gives the shaders another try, and the next drawFrame rebuilds
// everything it needs.
void Renderer::contextRestored() {
    impl_->releaseGl(false);
    impl_->glBroken = false;
    hasContext_ = true;
}

}  // namespace mr
