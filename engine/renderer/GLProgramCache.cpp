/*
 * Holds the built-in shader texts and a map from key to retained program. The shared instance is
 * made on first use and fills itself from one table that pairs vertex with fragment texts. Loading
 * builds only the keys that are absent, while reloading first rebuilds the present programs and
 * then loads the rest. Both do nothing without a GL context, so a shared cache made too early
 * stays without built-ins until a load or reload is asked for.
 */
#include "renderer/GLProgramCache.h"

#include "renderer/GLProgram.h"
#include "renderer/GLStateCache.h"

#include <new>

namespace cocos2d {

const char* const SHADER_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const SHADER_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* const SHADER_POSITION_TEXTURE_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";
const char* const SHADER_POSITION_COLOR = "ShaderPositionColor";
const char* const SHADER_POSITION_COLOR_NO_MVP = "ShaderPositionColor_noMVP";
const char* const SHADER_POSITION_TEXTURE = "ShaderPositionTexture";
const char* const SHADER_POSITION_TEXTURE_U_COLOR = "ShaderPositionTexture_uColor";
const char* const SHADER_POSITION_TEXTURE_A8_COLOR = "ShaderPositionTextureA8Color";
const char* const SHADER_POSITION_GRAYSCALE = "ShaderUIGrayScale";

namespace {

GLProgramCache* sharedProgramCache = nullptr;

// Turns shader code into a string literal; the variadic form lets the code contain commas. Line
// breaks become spaces, so each text is one long line and cannot hold directives such as #define.
#define SHADER_TEXT(...) #__VA_ARGS__

constexpr char textureColorVertex[] = SHADER_TEXT(
    attribute vec4 a_position; attribute vec2 a_texCoord; attribute vec4 a_color;
    varying lowp vec4 v_fragmentColor; varying mediump vec2 v_texCoord;
    void main() { gl_Position = CC_MVPMatrix * a_position; v_fragmentColor = a_color; v_texCoord = a_texCoord; });
// Only the projection is applied, so the vertices must arrive with the model-view already worked
// in.
constexpr char textureColorNoMvpVertex[] = SHADER_TEXT(
    attribute vec4 a_position; attribute vec2 a_texCoord; attribute vec4 a_color;
    varying lowp vec4 v_fragmentColor; varying mediump vec2 v_texCoord;
    void main() { gl_Position = CC_PMatrix * a_position; v_fragmentColor = a_color; v_texCoord = a_texCoord; });
constexpr char textureColorFragment[] = SHADER_TEXT(
    varying lowp vec4 v_fragmentColor; varying mediump vec2 v_texCoord;
    void main() { gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord); });
constexpr char alphaTestFragment[] = SHADER_TEXT(
    varying lowp vec4 v_fragmentColor; varying mediump vec2 v_texCoord; uniform float CC_alpha_value;
    void main() {
        vec4 texColor = texture2D(CC_Texture0, v_texCoord);
        // The texture's own alpha is tested, before the vertex colour is applied, and equality
        // discards too: at a threshold of 0.5, alpha 0.5 is dropped and 0.6 is kept. A uniform
        // starts at 0 after a link, which drops only fully transparent texels.
        if (texColor.a <= CC_alpha_value) discard;
        gl_FragColor = texColor * v_fragmentColor;
    });
constexpr char colorVertex[] = SHADER_TEXT(
    attribute vec4 a_position; attribute vec4 a_color; varying lowp vec4 v_fragmentColor;
    void main() { gl_Position = CC_MVPMatrix * a_position; v_fragmentColor = a_color; });
constexpr char colorNoMvpVertex[] = SHADER_TEXT(
    attribute vec4 a_position; attribute vec4 a_color; varying lowp vec4 v_fragmentColor;
    void main() { gl_Position = CC_PMatrix * a_position; v_fragmentColor = a_color; });
constexpr char colorFragment[] = SHADER_TEXT(
    varying lowp vec4 v_fragmentColor; void main() { gl_FragColor = v_fragmentColor; });
constexpr char textureVertex[] = SHADER_TEXT(
    attribute vec4 a_position; attribute vec2 a_texCoord; varying mediump vec2 v_texCoord;
    void main() { gl_Position = CC_MVPMatrix * a_position; v_texCoord = a_texCoord; });
constexpr char textureFragment[] = SHADER_TEXT(
    varying mediump vec2 v_texCoord; void main() { gl_FragColor = texture2D(CC_Texture0, v_texCoord); });
// Without the CC_ prefix, u_color is listed in getUniforms() and can be set through
// GLProgramState. Until it is set it is 0, and the output is transparent black.
constexpr char textureUColorFragment[] = SHADER_TEXT(
    uniform vec4 u_color; varying mediump vec2 v_texCoord;
    void main() { gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_color; });
constexpr char textureA8Fragment[] = SHADER_TEXT(
    varying lowp vec4 v_fragmentColor; varying mediump vec2 v_texCoord;
    void main() {
        // Only the texture's alpha counts: a texel alpha of 0.5 with a vertex alpha of 0.5 gives
        // 0.25, and the colour is the vertex colour.
        gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(CC_Texture0, v_texCoord).a);
    });
constexpr char grayScaleFragment[] = SHADER_TEXT(
    varying lowp vec4 v_fragmentColor; varying mediump vec2 v_texCoord;
    void main() {
        vec4 c = texture2D(CC_Texture0, v_texCoord);
        // These are the Rec. 709 luminance weights. They add up to 1, so white stays 1 while pure
        // green becomes 0.7152.
        float gray = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
        gl_FragColor = v_fragmentColor * vec4(gray, gray, gray, c.a);
    });

#undef SHADER_TEXT

// The built-in programs: key, vertex and fragment source.
const struct {
    const char* const* key;
    const char* vertex;
    const char* fragment;
} builtinPrograms[] = {
    {&SHADER_POSITION_TEXTURE_COLOR, textureColorVertex, textureColorFragment},
    {&SHADER_POSITION_TEXTURE_COLOR_NO_MVP, textureColorNoMvpVertex, textureColorFragment},
    {&SHADER_POSITION_TEXTURE_ALPHA_TEST, textureColorVertex, alphaTestFragment},
    {&SHADER_POSITION_COLOR, colorVertex, colorFragment},
    {&SHADER_POSITION_COLOR_NO_MVP, colorNoMvpVertex, colorFragment},
    {&SHADER_POSITION_TEXTURE, textureVertex, textureFragment},
    {&SHADER_POSITION_TEXTURE_U_COLOR, textureVertex, textureUColorFragment},
    {&SHADER_POSITION_TEXTURE_A8_COLOR, textureColorVertex, textureA8Fragment},
    {&SHADER_POSITION_GRAYSCALE, textureColorNoMvpVertex, grayScaleFragment},
};

// Works for new and for already built programs, because init begins by dropping what the object
// held.
bool build(GLProgram* program, const char* vertex, const char* fragment) {
    return program->initWithByteArrays(vertex, fragment) && program->link();
}

} // namespace

GLProgramCache::~GLProgramCache() {
    for (auto& entry : programs_) entry.second->release();
}

GLProgramCache* GLProgramCache::getInstance() {
    if (!sharedProgramCache) {
        sharedProgramCache = new GLProgramCache();
        sharedProgramCache->loadDefaultGLPrograms();
    }
    return sharedProgramCache;
}

void GLProgramCache::destroyInstance() {
    GLProgramCache* dying = sharedProgramCache;
    // Cleared before the release, so a getInstance() call made during destruction does not return
    // the dying cache.
    sharedProgramCache = nullptr;
    if (dying) dying->release();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    // Retaining before releasing the old entry matters when the same program is added again under
    // its key: its count goes up and back down without reaching 0.
    program->retain();
    auto found = programs_.find(key);
    if (found != programs_.end()) {
        found->second->release();
        found->second = program;
    } else {
        programs_.emplace(key, program);
    }
}

// The caller gets a borrowed pointer, or null for an unknown key, and must retain it to keep it
// past a replacement.
GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
    auto found = programs_.find(key);
    return found == programs_.end() ? nullptr : found->second;
}

void GLProgramCache::loadDefaultGLPrograms() {
    if (!GL::isContextAvailable()) return;
    for (const auto& builtin : builtinPrograms) {
        // A program already stored under the key is kept, even one that a caller put there.
        if (getGLProgram(*builtin.key)) continue;
        auto* program = new (std::nothrow) GLProgram();
        if (!program) continue;
        if (build(program, builtin.vertex, builtin.fragment)) addGLProgram(program, *builtin.key);
        // Gives up the reference from creation. A stored program stays alive through the cache's
        // own reference; one that failed to build is destroyed here.
        program->release();
    }
}

void GLProgramCache::reloadDefaultGLPrograms() {
    if (!GL::isContextAvailable()) return;
    for (const auto& builtin : builtinPrograms) {
        GLProgram* program = getGLProgram(*builtin.key);
        if (program) {
            // The object itself is reused, so pointers to it held elsewhere stay valid across the
            // reload.
            build(program, builtin.vertex, builtin.fragment);
        }
    }
    // Covers built-ins with no entry yet, as when the cache was made before a context existed.
    loadDefaultGLPrograms();
}

} // namespace cocos2d
