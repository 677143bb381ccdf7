/*
 * Draws batches of textured quads through OpenGL and clips them with the stencil buffer, one bit
 * per clip depth. init has to succeed first: it builds both programs and the buffers that the
 * frame code relies on. doBeginFrame clears, sets the projection and binds those buffers; submit
 * then sets up a batch through applyState and applyStencil and streams its quads, and doEndFrame
 * undoes the stencil test and colour mask. The buffer bindings and the program remembered in
 * _current carry over from one batch to the next, so GL code run in between must leave them as it
 * found them.
 */
#include "engine/render/gl/GLRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Quads per draw call: 16-bit indices reach 65536 vertices.
constexpr size_t kMaxQuadsPerDraw = 16384;

// Both programs share this vertex shader. u_projection packs the scale in xy and the offset in zw,
// and the attribute names must match those buildProgram binds.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Pages and vertex colours are premultiplied, so colour times texel is the
// final premultiplied fragment. Only stencil masks need the alpha test; a
// shader that may discard keeps GPUs from their early fragment tests, so
// everything else is drawn without it.
const char* kFragmentShader = R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// While a stencil mask is drawn, fragments at or below the threshold are
// dropped so they leave no mark.
const char* kMaskFragmentShader = R"(
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    if (c.a <= u_alphaThreshold) discard;
    gl_FragColor = c;
}
)";

// The shaders are written in the subset GLSL ES 1.00 and GLSL 1.20 share.
const char* kEsPrelude = "#version 100\nprecision mediump float;\n";
// GLSL 1.20 has no precision qualifiers, so they are defined away and the lowp in the shared
// bodies still compiles.
const char* kDesktopPrelude = "#version 120\n#define lowp\n#define mediump\n#define highp\n";

// Returns 0 after logging when compilation fails. The prelude goes in as the first of two strings
// because #version has to precede all other code.
GLuint compile(GLenum kind, const char* prelude, const char* body) {
    GLuint shader = glCreateShader(kind);
    const char* sources[2] = {prelude, body};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log("gl: shader does not compile: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Depth counts from 1 and maps to a single bit: 1 gives 0x01, 3 gives 0x04, 8 gives 0x80. Callers
// rule out depths beyond kMaxClipDepth first; a depth of 0 would be a negative shift.
GLuint stencilBit(int depth) {
    return 1u << (depth - 1);
}

}  // namespace

// Compiles both stages, links them and looks up the uniforms. Both stages are compiled before the
// check, so one run logs the errors of both; the one that did compile is then deleted. After a
// failed link program.id stays set and the destructor deletes it.
bool GLRenderer::buildProgram(Program& program, const char* prelude, const char* fragmentShader) {
    GLuint vs = compile(GL_VERTEX_SHADER, prelude, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, prelude, fragmentShader);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    // Locations take effect only at link time, so they are bound before glLinkProgram. Giving both
    // programs the same ones lets a single set of attribute pointers serve either.
    glBindAttribLocation(program.id, _aPosition, "a_position");
    glBindAttribLocation(program.id, _aTexCoord, "a_texCoord");
    glBindAttribLocation(program.id, _aColor, "a_color");
    glLinkProgram(program.id);
    // GL keeps an attached shader alive until its program goes, so dropping our handles here
    // leaves the program intact.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char info[1024] = {};
        glGetProgramInfoLog(program.id, sizeof info, nullptr, info);
        log("gl: shader program does not link: %s", info);
        return false;
    }
    program.uProjection = glGetUniformLocation(program.id, "u_projection");
    program.uTexture = glGetUniformLocation(program.id, "u_texture");
    // The plain fragment shader has no such uniform and gets -1; applyState sets the threshold
    // only on the mask program.
    program.uAlphaThreshold = glGetUniformLocation(program.id, "u_alphaThreshold");
    return true;
}

bool GLRenderer::init() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // OpenGL ES version strings are required to begin with this prefix. A null version string
    // counts as desktop GL.
    _es = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    const char* prelude = _es ? kEsPrelude : kDesktopPrelude;
    // Must be set before buildProgram, which binds the attributes to these locations.
    _aPosition = 0;
    _aTexCoord = 1;
    _aColor = 2;
    if (!buildProgram(_drawProgram, prelude, kFragmentShader) ||
        !buildProgram(_maskProgram, prelude, kMaskFragmentShader))
        return false;

    // The index pattern is the same for all batches, so it is built once. Quad 1 gets 4, 5, 6, 6,
    // 5, 7, and the last quad ends at vertex 16383 * 4 + 3 = 65535, the largest value a GLushort
    // holds.
    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        // Corners come bottom-left, bottom-right, top-left, top-right.
        GLushort b = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {
            b, GLushort(b + 1), GLushort(b + 2), GLushort(b + 2), GLushort(b + 1), GLushort(b + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &_vertexBuffer);

    // Stands in for page 0 in applyState: white times the vertex colour leaves the colour
    // unchanged, so untextured quads need no shader of their own.
    const uint8_t white[4] = {255, 255, 255, 255};
    _whitePage = createPage(1, 1, white);
    log("gl: %s, %s", version ? version : "?", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// The GL context must still be current. Ids that are still 0 are skipped, so a renderer whose init
// failed or never ran can be destroyed too.
GLRenderer::~GLRenderer() {
    for (const Program* p : {&_drawProgram, &_maskProgram})
        if (p->id) glDeleteProgram(p->id);
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    if (_whitePage) deletePage(_whitePage);
}

void GLRenderer::setFramebufferSize(int width, int height) {
    _fbWidth = width;
    _fbHeight = height;
}

void GLRenderer::setViewport(int x, int y, int width, int height) {
    _vpX = x;
    _vpY = y;
    _vpWidth = width;
    _vpHeight = height;
}

// Each edge value is scaled and rounded to the nearest pixel by itself: a width of 333 points at
// kx 1.5 is 499.5 and becomes 500.
void GLRenderer::setViewport(const Rect& points, float kx, float ky) {
    setViewport(static_cast<int>(std::lround(points.origin.x * kx)),
                static_cast<int>(std::lround(points.origin.y * ky)),
                static_cast<int>(std::lround(points.size.width * kx)),
                static_cast<int>(std::lround(points.size.height * ky)));
}

// The filters avoid mipmaps because none are uploaded and GL's default minifying filter would
// treat the texture as incomplete. Clamping is also what ES 2 demands for sizes that are not
// powers of two. The new page stays bound, which does no harm to drawing since applyState binds
// its page for each batch.
uint32_t GLRenderer::createPage(int width, int height, const uint8_t* rgba) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL leaves a page made without pixels undefined; atlas pages must start clear.
    std::vector<uint8_t> clear;
    if (!rgba) clear.assign(static_cast<size_t>(width) * height * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba ? rgba : clear.data());
    return tex;
}

// rgba holds width * height * 4 bytes with no gap between rows, and the rectangle must lie inside
// the page.
void GLRenderer::updatePage(uint32_t page, int x, int y, int width, int height, const uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, page);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GLRenderer::deletePage(uint32_t page) {
    GLuint tex = page;
    glDeleteTextures(1, &tex);
}

// Reads the whole framebuffer, bars included, and returns it top row first. A zero width or height
// gives an empty vector without touching GL.
std::vector<uint8_t> GLRenderer::readPixels(int& width, int& height) {
    width = _fbWidth;
    height = _fbHeight;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (pixels.empty()) return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle; with an odd height, such as 5, rows 0 and 4
    // and rows 1 and 3 trade places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + y * row;
        uint8_t* b = pixels.data() + (height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return pixels;
}

// Sets the state the whole frame depends on. The framebuffer size and viewport must be up to date
// before this runs.
void GLRenderer::doBeginFrame(const Color4F& clear) {
    glViewport(0, 0, _fbWidth, _fbHeight);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the colour and stencil masks, and clip drawing leaves them restricted, so both
    // are opened before clearing.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    // Outside the viewport (letterbox bars) the frame stays black whatever the clear colour.
    bool bars = _vpX != 0 || _vpY != 0 || _vpWidth != _fbWidth || _vpHeight != _fbHeight;
    if (bars)
        glClearColor(0, 0, 0, 1);
    else
        glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // glClear ignores the viewport, so the scissor rectangle confines the second clear to the
    // design area.
    if (bars) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(_vpX, _vpY, _vpWidth, _vpHeight);
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    glViewport(_vpX, _vpY, _vpWidth, _vpHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    const Size& design = getDesignSize();
    // Maps design coordinates to clip space: with a width of 960, sx is 2/960, so x = 0 lands at
    // -1, 480 at 0 and 960 at 1. An empty design size falls back to a scale of 1 instead of
    // dividing by zero.
    float sx = design.width > 0 ? 2.0f / design.width : 1, sy = design.height > 0 ? 2.0f / design.height : 1;
    // glUniform calls act on the program in use. The draw program comes last so that it is the one
    // left bound, as _current records just after.
    for (const Program* p : {&_maskProgram, &_drawProgram}) {
        glUseProgram(p->id);
        glUniform4f(p->uProjection, sx, sy, -1.0f, -1.0f);
        glUniform1i(p->uTexture, 0);
    }
    _current = &_drawProgram;
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glEnableVertexAttribArray(_aPosition);
    glEnableVertexAttribArray(_aTexCoord);
    glEnableVertexAttribArray(_aColor);
}

void GLRenderer::doEndFrame() {
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glFlush();
}

// The write mask limits the clear to this level's bit, so the marks of the enclosing clips
// survive. Levels too deep to have a bit are skipped.
void GLRenderer::clearStencilLevel(int depth) {
    if (depth > kMaxClipDepth) return;
    glStencilMask(stencilBit(depth));
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

// Sets the stencil test for one of three cases: no clipping, drawing a mask, or drawing clipped
// content. A mask changes only the stencil, content only the colour.
void GLRenderer::applyStencil(const BatchState& state) {
    if (state.mode == StencilMode::OFF) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    if (state.depth > kMaxClipDepth && !_warnedDepth) {
        log("gl: clipping nested deeper than %d levels; the deeper levels do not clip", kMaxClipDepth);
        _warnedDepth = true;
    }
    glEnable(GL_STENCIL_TEST);
    if (state.mode == StencilMode::WRITE) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // A level without a bit draws its mask nowhere: the test never passes and nothing is
        // written.
        if (state.depth > kMaxClipDepth) {
            glStencilMask(0);
            glStencilFunc(GL_NEVER, 0, 0);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            return;
        }
        // The mask marks its own bit wherever a fragment survives, regardless of the outer levels;
        // content checks all of those together later.
        GLuint bit = stencilBit(state.depth);
        glStencilMask(bit);
        glStencilFunc(GL_ALWAYS, bit, bit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        return;
    }
    // Content passes where every enclosing level agrees: its bit set for a
    // normal clip, clear for an inverted one.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Levels past the limit are left out of the test. For example, at depth 2 with level 2
    // inverted, mask is 0b11 and ref is 0b01: pixels inside the first mask and outside the second
    // pass.
    int levels = std::min(state.depth, kMaxClipDepth);
    GLuint ref = 0, mask = 0;
    for (int level = 1; level <= levels; ++level) {
        mask |= stencilBit(level);
        if (!isClipInverted(level)) ref |= stencilBit(level);
    }
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, ref, mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GLRenderer::applyState(const BatchState& state) {
    glBindTexture(GL_TEXTURE_2D, state.page ? state.page : _whitePage);
    glBlendFunc(state.blend.src, state.blend.dst);
    // A mask with a threshold of 1 or more keeps every fragment, as a plain draw does.
    bool alphaTest = state.mode == StencilMode::WRITE && state.alphaThreshold < 1;
    const Program* program = alphaTest ? &_maskProgram : &_drawProgram;
    // Switches programs only on a change; _current must therefore match what GL has bound.
    if (program != _current) {
        glUseProgram(program->id);
        _current = program;
    }
    if (alphaTest) glUniform1f(program->uAlphaThreshold, state.alphaThreshold);
    applyStencil(state);
}

// Draws the batch in order, in chunks the index buffer can address: 40000 quads go out as 16384,
// 16384 and 7232. The state is applied once and holds for all chunks.
void GLRenderer::submit(const BatchState& state, const Quad* quads, size_t count) {
    applyState(state);
    static_assert(sizeof(QuadVertex) == 20, "vertex layout the attribute pointers describe");
    for (size_t first = 0; first < count; first += kMaxQuadsPerDraw) {
        size_t n = std::min(kMaxQuadsPerDraw, count - first);
        // Replaces the buffer's whole store, so GL need not wait for earlier draws that still read
        // the old one. Each chunk starts again at vertex 0, matching the fixed indices.
        glBufferData(GL_ARRAY_BUFFER, n * sizeof(Quad), quads + first, GL_STREAM_DRAW);
        glVertexAttribPointer(_aPosition, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                              reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
        glVertexAttribPointer(_aTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                              reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
        // Normalised, so a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(_aColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                              reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
    }
}

}  // namespace engine
