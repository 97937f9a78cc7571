/*
 * Turns draw commands into instanced OpenGL ES calls through a single shader program. A frame runs
 * beginFrame, then beginCamera followed by that camera's draws, then any overlay, then endFrame;
 * the camera's matrix and light stay in the program's uniforms until they are set again. Each draw
 * applies its material, refills the shared instance buffer and picks a vertex array, either the
 * mesh's own or the streaming one. Uploaded data hangs on the mesh or texture and carries a weak
 * reference to `alive_`, which tells whether this backend made it.
 */
#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/Log.h"

namespace vt {
namespace {

// The text starts right after the opening parenthesis because GLSL ES wants #version before
// anything else, even a line break. Normals use the inverse transpose so that they stay
// perpendicular to surfaces under uneven scaling; unlit draws skip that costly step.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;  // locations 4 to 7
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUvTransform;
uniform mat4 uViewProjection;
uniform bool uLit;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
    vNormal = uLit ? transpose(inverse(mat3(iModel))) * aNormal : aNormal;
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = aColor * iColor;
}
)";

// Interpolation shortens normals, so they are normalised again here, while uLightDirection is used
// as given and must have unit length. It points from the light towards the scene, hence the minus
// sign. Light changes the colour but leaves alpha alone.
const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (uLit) {
        float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        c.rgb *= uAmbient + uLightColor * diffuse;
    }
    fragColor = c;
}
)";

// GPU copies of a mesh and a texture, deleted with their owners while the backend that made them lives.
class GlMesh final : public GpuData {
public:
    explicit GlMesh(std::weak_ptr<int> owner) : owner_(std::move(owner)) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
    }
    ~GlMesh() override {
        // Once the backend is gone its names may mean nothing, or belong to other objects in a
        // newer context, so they are left alone.
        if (owner_.expired()) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
    // An expired owner locks to null, which never equals the live backend's pointer, so leftovers
    // of an earlier backend count as foreign.
    bool madeBy(const std::shared_ptr<int>& owner) const { return owner_.lock() == owner; }
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;

private:
    std::weak_ptr<int> owner_;
};

class GlTexture final : public GpuData {
public:
    explicit GlTexture(std::weak_ptr<int> owner) : owner_(std::move(owner)) { glGenTextures(1, &name); }
    ~GlTexture() override {
        if (!owner_.expired()) glDeleteTextures(1, &name);
    }
    bool madeBy(const std::shared_ptr<int>& owner) const { return owner_.lock() == owner; }
    GLuint name = 0;
    // The size of the storage allocated so far; while it differs from the texture's size, an
    // upload allocates anew.
    int width = 0;
    int height = 0;
    // -1 stands for not set yet, so the first bind sets both filter and wrap.
    int filter = -1;
    int wrap = -1;

private:
    std::weak_ptr<int> owner_;
};

// Returns 0 when compilation fails, after logging the driver's message and deleting the shader.
GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::errorf("GL: shader does not compile: %s", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The vertex layout shared by every mesh and the streaming buffer (bound to GL_ARRAY_BUFFER), then
// the per-instance layout read from `instances`.
void describeVertices(GLuint instances) {
    // glVertexAttribPointer records the buffer bound at the moment of the call in the current
    // vertex array. Callers must therefore bind the vertex array and its vertex buffer first, and
    // they find `instances` bound to GL_ARRAY_BUFFER afterwards.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const auto istride = static_cast<GLsizei>(sizeof(DrawInstance));
    // A mat4 attribute takes four locations, one per column, so column 2 is location 6 and starts
    // two Vec4s into the model matrix.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, istride,
                              reinterpret_cast<const void*>(offsetof(DrawInstance, model) + column * sizeof(Vec4)));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(4 + column, 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<const void*>(offsetof(DrawInstance, color)));
    glVertexAttribDivisor(8, 1);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, istride,
                          reinterpret_cast<const void*>(offsetof(DrawInstance, uvTransform)));
    glVertexAttribDivisor(9, 1);
}

}  // namespace

std::unique_ptr<GlBackend> GlBackend::create() {
    std::unique_ptr<GlBackend> backend(new GlBackend());
    // A half-built backend is destroyed here; its destructor copes because GL ignores deletion of
    // the name 0.
    if (!backend->init()) return nullptr;
    return backend;
}

bool GlBackend::init() {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are merely marked for deletion and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        Log::errorf("GL: shaders do not link: %s", log);
        return false;
    }
    uViewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    uLit_ = glGetUniformLocation(program_, "uLit");
    uLightDirection_ = glGetUniformLocation(program_, "uLightDirection");
    uLightColor_ = glGetUniformLocation(program_, "uLightColor");
    uAmbient_ = glGetUniformLocation(program_, "uAmbient");
    uTexture_ = glGetUniformLocation(program_, "uTexture");

    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glGenBuffers(1, &streamIbo_);
    // The vertex array remembers its element buffer, so this binding lets draw() upload stream
    // indices after binding just the vertex array.
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    // What gets recorded is the buffer's name, not its contents, so one instance buffer can serve
    // every vertex array and be refilled before each draw.
    describeVertices(instanceVbo_);

    // The overlay: two triangles over the whole of clip space.
    const Vertex corners[6] = {
        {{-1, -1, 0}, {0, 0, -1}, {0, 0}, Color::white()}, {{1, -1, 0}, {0, 0, -1}, {1, 0}, Color::white()},
        {{1, 1, 0}, {0, 0, -1}, {1, 1}, Color::white()},   {{-1, -1, 0}, {0, 0, -1}, {0, 0}, Color::white()},
        {{1, 1, 0}, {0, 0, -1}, {1, 1}, Color::white()},   {{-1, 1, 0}, {0, 0, -1}, {0, 1}, Color::white()},
    };
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    describeVertices(instanceVbo_);
    glBindVertexArray(0);

    glUseProgram(program_);
    // The sampler reads texture unit 0 and no other unit is made active here, so bindTexture never
    // has to select one. The uniform goes to the program in use, which is why glUseProgram comes
    // first.
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    // Less-or-equal lets a surface drawn again at exactly the same depth pass the test.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    return true;
}

GlBackend::~GlBackend() {
    // `alive_` still exists while this body runs and is released after it. Meshes and textures
    // that outlive the backend then see an expired owner and make no GL calls.
    if (program_) glDeleteProgram(program_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &streamVbo_);
    glDeleteBuffers(1, &streamIbo_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVbo_);
}

void GlBackend::beginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    glUseProgram(program_);
    glViewport(0, 0, width, height);
    // Clearing depth obeys the depth mask, so writing must be on before glClear or the old depth
    // would survive.
    setDepth(true, true);
    // What no camera covers stays black.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::beginCamera(const CameraPass& pass) {
    // Adding a half before the cast rounds non-negative values to the nearest pixel: 100.6 becomes
    // 101, where a bare cast would give 100.
    const auto x = static_cast<GLint>(pass.viewport.x + 0.5f);
    const auto y = static_cast<GLint>(pass.viewport.y + 0.5f);
    const auto w = static_cast<GLsizei>(pass.viewport.width + 0.5f);
    const auto h = static_cast<GLsizei>(pass.viewport.height + 0.5f);
    glViewport(x, y, w, h);
    if (pass.clear != CameraClear::Nothing) {
        // glClear ignores the viewport but obeys the scissor box, so without it this camera would
        // wipe what others drew elsewhere in the frame.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        // Turns depth writing on for the clear and passes the current test state back unchanged.
        setDepth(depthTest_ == 1, true);
        // Any clear mode other than Nothing resets depth; colour is cleared for SolidColor alone,
        // so other modes draw over the existing picture.
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (pass.clear == CameraClear::SolidColor) {
            glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }
    // Column vectors are multiplied from the right, so the view applies first and the projection
    // second.
    viewProjection_ = pass.projection * pass.view;
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3f(uLightDirection_, pass.lightDirection.x, pass.lightDirection.y, pass.lightDirection.z);
    glUniform3f(uLightColor_, pass.lightColor.r, pass.lightColor.g, pass.lightColor.b);
    glUniform3f(uAmbient_, pass.ambient.r, pass.ambient.g, pass.ambient.b);
}

void GlBackend::setBlend(BlendMode mode) {
    const int m = static_cast<int>(mode);
    // The cache holds only while blend state is changed through this method; a direct GL call
    // elsewhere would leave it stale. The cull, depth and lit setters work the same way.
    if (blend_ == m) return;
    blend_ = m;
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5
            // over 1 gives 0.5 + 1 * 0.5 = 1, whereas the colour factors would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds colour weighted by source alpha and keeps the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

void GlBackend::setCull(CullMode mode) {
    const int m = static_cast<int>(mode);
    if (cull_ == m) return;
    cull_ = m;
    if (mode == CullMode::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
}

void GlBackend::setDepth(bool test, bool write) {
    // Test and write are cached separately, so a material that tests depth without writing it
    // costs one state change after an opaque one.
    if (depthTest_ != static_cast<int>(test)) {
        depthTest_ = test;
        if (test) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
    }
    if (depthWrite_ != static_cast<int>(write)) {
        depthWrite_ = write;
        glDepthMask(write ? GL_TRUE : GL_FALSE);
    }
}

void GlBackend::bindTexture(const Texture& texture) {
    // The cast gives null both for a texture never uploaded and for data of another backend type;
    // either way fresh data replaces it.
    auto* gpu = dynamic_cast<GlTexture*>(texture.gpuData());
    if (!gpu || !gpu->madeBy(alive_)) {
        texture.setGpuData(std::make_unique<GlTexture>(alive_));
        gpu = static_cast<GlTexture*>(texture.gpuData());
    }
    // The uploads and parameter calls below act on whichever texture is bound, so binding has to
    // come first even when nothing is drawn yet.
    if (boundTexture_ != gpu->name) {
        glBindTexture(GL_TEXTURE_2D, gpu->name);
        boundTexture_ = gpu->name;
    }
    if (gpu->uploadedVersion != texture.version()) {
        gpu->uploadedVersion = texture.version();
        // Pixel rows follow one another without padding.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // An unchanged size refills the existing storage; a new size needs glTexImage2D to
        // allocate again.
        if (gpu->width == texture.width() && gpu->height == texture.height()) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            texture.pixels().data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture.pixels().data());
            gpu->width = texture.width();
            gpu->height = texture.height();
        }
    }
    const int filter = static_cast<int>(texture.filter);
    if (gpu->filter != filter) {
        gpu->filter = filter;
        // Just level 0 is uploaded, so the minifying filter must be one without mipmaps. GL's
        // default expects them and would treat the texture as incomplete.
        const GLint f = texture.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    }
    const int wrap = static_cast<int>(texture.wrap);
    if (gpu->wrap != wrap) {
        gpu->wrap = wrap;
        const GLint w = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    }
}

void GlBackend::applyMaterial(const Material& material) {
    setBlend(material.blend);
    setCull(material.cull);
    setDepth(material.depthTest, material.writesDepth());
    bindTexture(material.texture());
    setLit(material.shading == Shading::Lit);
}

void GlBackend::setLit(bool lit) {
    if (lit_ == static_cast<int>(lit)) return;
    lit_ = lit;
    glUniform1i(uLit_, lit ? 1 : 0);
}

void GlBackend::uploadInstances(const DrawInstance* instances, std::size_t count) {
    // Each draw reads its instances from the start of this buffer, so the upload must precede its
    // draw call and replaces the previous draw's data.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Orphan and refill: the driver hands out fresh storage instead of waiting on the last draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(DrawInstance)), instances, GL_STREAM_DRAW);
}

// Leaves the mesh's vertex array bound for the draw that follows and returns the number of indices
// to draw, creating or refreshing the GPU copy on the way.
unsigned GlBackend::meshVertexArray(const Mesh& mesh) {
    auto* gpu = dynamic_cast<GlMesh*>(mesh.gpuData());
    if (!gpu || !gpu->madeBy(alive_)) {
        mesh.setGpuData(std::make_unique<GlMesh>(alive_));
        gpu = static_cast<GlMesh*>(mesh.gpuData());
        glBindVertexArray(gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
        describeVertices(instanceVbo_);
    } else {
        glBindVertexArray(gpu->vao);
    }
    if (gpu->uploadedVersion != mesh.version()) {
        gpu->uploadedVersion = mesh.version();
        const GLenum usage = mesh.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        // The instance buffer is the one bound at this point, left by describeVertices or
        // uploadInstances, so the vertex buffer must be bound again or the vertices would
        // overwrite the instances.
        glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                     mesh.vertices().data(), usage);
        // No bind is needed for the indices, because the element buffer comes with the vertex
        // array bound above.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                     mesh.indices().data(), usage);
        gpu->indexCount = static_cast<GLsizei>(mesh.indices().size());
    }
    return static_cast<unsigned>(gpu->indexCount);
}

void GlBackend::draw(const DrawCommand& command) {
    // Commands without a material or instances draw nothing and leave the GL state as it was.
    if (!command.material || !command.instances || command.instanceCount == 0) return;
    applyMaterial(*command.material);
    uploadInstances(command.instances, command.instanceCount);
    GLsizei indexCount = 0;
    if (command.mesh) {
        indexCount = static_cast<GLsizei>(meshVertexArray(*command.mesh));
    } else {
        if (command.indexCount == 0) return;
        // Without a mesh, the command's own vertices and indices are copied into the stream
        // buffers, replacing the last streamed geometry.
        glBindVertexArray(streamVao_);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(command.vertexCount * sizeof(Vertex)), command.vertices,
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(command.indexCount * sizeof(std::uint32_t)),
                     command.indices, GL_STREAM_DRAW);
        indexCount = static_cast<GLsizei>(command.indexCount);
    }
    // The null pointer is an offset of 0 into the bound element buffer, and the index type must
    // match the 32-bit indices uploaded above.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(command.instanceCount));
}

void GlBackend::drawOverlay(const Texture* texture, Color tint) {
    // The last camera may have narrowed the viewport, while the overlay covers the whole frame.
    glViewport(0, 0, width_, height_);
    setBlend(BlendMode::Transparent);
    setCull(CullMode::Off);
    setDepth(false, false);
    // With no texture, plain white lets the tint show unchanged.
    bindTexture(texture ? *texture : *Texture::white());
    setLit(false);
    DrawInstance instance;
    instance.color = tint;
    uploadInstances(&instance, 1);
    // The corners are already in clip space. This replaces the camera's matrix in the program, so
    // beginCamera must run again before further scene draws.
    const Mat4 identity{1.0f};
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(identity));
    glBindVertexArray(overlayVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, 1);
}

// With no vertex array bound, later element buffer bindings cannot alter a mesh's.
void GlBackend::endFrame() { glBindVertexArray(0); }

std::shared_ptr<Texture> GlBackend::readFrame() {
    // The size is 0 until the first beginFrame.
    if (width_ <= 0 || height_ <= 0) return nullptr;
    // Widening before multiplying keeps large sizes from overflowing int; 1920 by 1080 needs
    // 8,294,400 bytes.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL returns the bottom row first, which matches the overlay's uv origin at the lower left.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The window may keep an alpha channel; a picture of the screen is opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return Texture::fromPixels(width_, height_, std::move(rgba));
}

}  // namespace vt
