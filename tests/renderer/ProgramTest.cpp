/*
 * Builds shader programs from ES-style text, drives them through program states and reads the
 * results back from GL itself. The tests run from compiling and looking up attributes and
 * uniforms, through applying a state's values, callbacks and textures, to a queued draw that
 * outlives its texture and to the shared program cache. They depend on the fixture's live GL
 * context, which is shared state: a test that calls GL directly has to tell the engine's state
 * cache afterwards, or later binds may be skipped as already done.
 */
#include "RenderFixture.h"

#include "2d/Scene.h"
#include "base/RefPtr.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"

using namespace cocos2d;

namespace {

// ES 2.0 text as scripts write it: a precision statement, qualifiers, the
// built-in matrices and samplers.
constexpr char esVertex[] =
    "precision mediump float;\n"
    "attribute vec4 a_position; attribute vec4 a_color; varying lowp vec4 v_color;\n"
    "void main() { gl_Position = CC_MVPMatrix * a_position; v_color = a_color; }\n";
// All three uniforms declared here feed gl_FragColor, because a GLSL compiler may drop an unused
// uniform and lookups by name would then find nothing. CC_Texture0 is used without being declared,
// as CC_MVPMatrix is in the vertex text, so the build has to supply both.
constexpr char esFragment[] =
    "#ifdef GL_ES\nprecision lowp float;\n#endif\n"
    "uniform float u_scale; uniform vec2 u_pair; uniform sampler2D u_extra; varying lowp vec4 v_color;\n"
    "void main() { gl_FragColor = v_color * u_scale + vec4(u_pair, 0.0, 0.0) + texture2D(u_extra, vec2(0.5))"
    " + texture2D(CC_Texture0, vec2(0.5)); }\n";

// A program whose colour is a picture sampled through a uniform of its own,
// drawn from vertices already in view space (as the renderer queues them).
constexpr char samplingVertex[] = "attribute vec4 a_position;\n"
                                  "void main() { gl_Position = CC_PMatrix * a_position; }\n";
// The sample point is fixed at the middle of the picture, so the vertex shader has no texture
// coordinates to pass on and the whole quad takes a single colour.
constexpr char samplingFragment[] = "uniform sampler2D u_picture;\n"
                                    "void main() { gl_FragColor = texture2D(u_picture, vec2(0.5)); }\n";

class ProgramTest : public RenderFixture {
protected:
    // A helper that returns a value cannot use ASSERT, so a failed build is only recorded here and
    // null is returned; callers assert on the result before they use it.
    GLProgram* build() {
        GLProgram* program = GLProgram::createWithByteArrays(esVertex, esFragment);
        EXPECT_NE(program, nullptr);
        return program;
    }
    // Asks GL for the value stored in the program, so it shows what apply really uploaded rather
    // than what the state remembers. The buffer has room for a vec4: the name must belong to a
    // float or float vector, and component must lie between 0 and 3.
    static float uniformValue(GLProgram* program, const char* name, int component = 0) {
        float values[4] = {0, 0, 0, 0};
        glGetUniformfv(program->getProgram(), program->getUniformLocation(name), values);
        return values[component];
    }
};

TEST_F(ProgramTest, BuildsEsSourcesBindsBuiltinAttributesAndFindsUniforms) {
    GLProgram* program = build();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getAttribLocation("a_position"), GLProgram::VERTEX_ATTRIB_POSITION);
    EXPECT_EQ(program->getAttribLocation("a_color"), GLProgram::VERTEX_ATTRIB_COLOR);
    EXPECT_GE(program->getBuiltinUniformLocation(GLProgram::UNIFORM_MVP_MATRIX), 0);
    EXPECT_NE(program->getUniform("u_scale"), nullptr);
    EXPECT_EQ(program->getUniform("CC_MVPMatrix"), nullptr) << "built-ins are kept apart";
    EXPECT_NE(program->getVertexAttrib("a_color"), nullptr);

    // Made with new rather than the factory, so that the object survives the failed compile and
    // its log can be read. Linking after that has to fail too, and the reference must be released
    // by hand.
    auto* broken = new GLProgram();
    EXPECT_FALSE(broken->initWithByteArrays("void main() { nonsense; }", esFragment));
    EXPECT_NE(broken->getVertexShaderLog(), "");
    EXPECT_FALSE(broken->link());
    broken->release();
}

TEST_F(ProgramTest, StateAppliesProgramAttributesThenUniformsWithCallbacks) {
    GLProgram* program = build();
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    state->setUniformFloat("u_scale", 0.5f);
    // One uniform is set by name and the other by location; both ways must reach the same entry,
    // since u_pair is addressed by name further down.
    state->setUniformVec2(program->getUniformLocation("u_pair"), Vec2(0.25f, 0.75f));
    // A name the program does not have is ignored: it adds no entry, and the count checked below
    // stays at 3.
    state->setUniformFloat("no_such_uniform", 1.0f);
    std::vector<std::string> order;
    GLProgram* seenProgram = nullptr;
    Uniform* seenUniform = nullptr;
    state->setVertexAttribCallback("a_color", [&](VertexAttrib* attribute) {
        order.push_back("attribute " + attribute->name);
    });
    state->setUniformCallback("u_pair", [&](GLProgram* p, Uniform* u) {
        seenProgram = p;
        seenUniform = u;
        order.push_back("uniform");
    });
    state->setUniformCallback("u_scale", UniformValue::Callback()); // an empty callback is never called
    // The three are u_scale, u_pair and u_extra. The built-ins CC_MVPMatrix and CC_Texture0 are
    // not counted.
    EXPECT_EQ(state->getUniformCount(), 3);
    // Only attributes that were given a callback or pointer show up in the flags; a_position is in
    // the program but was not set on this state.
    EXPECT_EQ(state->getVertexAttribsFlags(), static_cast<uint32_t>(VERTEX_ATTRIB_FLAG_COLOR));
    state->apply(Mat4::IDENTITY);
    EXPECT_EQ(order, (std::vector<std::string>{"attribute a_color", "uniform"}));
    EXPECT_EQ(seenProgram, program);
    ASSERT_NE(seenUniform, nullptr);
    EXPECT_EQ(seenUniform->name, "u_pair");

    // Plain values take over from the callbacks set above, so this second apply uploads numbers
    // again and GL can be asked for them.
    state->setUniformFloat("u_scale", 0.5f);
    state->setUniformVec2("u_pair", Vec2(0.25f, 0.75f));
    state->apply(Mat4::IDENTITY);
    EXPECT_FLOAT_EQ(uniformValue(program, "u_scale"), 0.5f);
    EXPECT_FLOAT_EQ(uniformValue(program, "u_pair", 1), 0.75f);
}

TEST_F(ProgramTest, TexturesGoOnUnitsFromOneAndKeepTheirParameters) {
    GLProgram* program = build();
    ASSERT_NE(program, nullptr);
    auto* texture = new Texture2D();
    const uint8_t pixels4[4] = {1, 2, 3, 4};
    // One RGBA8888 texel needs 4 bytes and 3 are offered, so the call must refuse instead of
    // reading past the data.
    EXPECT_FALSE(texture->initWithData(pixels4, 3, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)))
        << "too few bytes";
    // The same 4 bytes are exactly enough for 2 x 2 texels of one byte each, and the object can
    // still be initialised after the refused attempt.
    ASSERT_TRUE(texture->initWithData(pixels4, 4, Texture2D::PixelFormat::A8, 2, 2, Size(2, 2)));
    // The fourth value is the wrap mode along t. It differs from the other three, so a mix-up in
    // their order would show in the query below.
    texture->setTexParameters({GL_NEAREST, GL_LINEAR, GL_REPEAT, GL_MIRRORED_REPEAT});
    GLint wrapT = 0;
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(wrapT, GL_MIRRORED_REPEAT);
    // The direct glBindTexture above went round the engine's record of bound textures; without
    // this the state's apply could trust a stale record and skip a bind.
    GL::invalidateStateCache();

    GLProgramState* state = GLProgramState::create(program);
    state->setUniformTexture("u_extra", texture);
    texture->release(); // the state holds it
    state->apply(Mat4::IDENTITY);
    GLint unit = -1;
    glGetUniformiv(program->getProgram(), program->getUniformLocation("u_extra"), &unit);
    // The sampler uniform holds a unit number, not a texture name. Unit 0 is left to CC_Texture0,
    // so the first texture of the program's own gets unit 1.
    EXPECT_EQ(unit, 1);
    GLint bound = 0;
    // GL reports the 2D binding of the active unit only, so unit 1 has to be selected before
    // asking.
    glActiveTexture(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture->getName());
    glActiveTexture(GL_TEXTURE0);
    GL::invalidateStateCache();
}

// A queued draw whose program state samples a texture through a uniform
// binds that name when the render runs: a texture deleted while the draw
// waits keeps its name until the frame is drawn, and the draw shows it.
TEST_F(ProgramTest, AQueuedDrawKeepsTheTextureItsStateSamplesUntilItIsDrawn) {
    GLProgram* program = GLProgram::createWithByteArrays(samplingVertex, samplingFragment);
    ASSERT_NE(program, nullptr);
    // The quad keeps only a plain pointer to the state and the draw happens later, so this
    // reference holds the state alive until the end of the test.
    RefPtr<GLProgramState> state(GLProgramState::create(program));
    auto* texture = new Texture2D();
    const uint8_t red[4] = {255, 0, 0, 255};
    ASSERT_TRUE(texture->initWithData(red, sizeof red, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    const GLuint name = texture->getName();
    // Passes the bare GL name instead of the Texture2D, so the state has no object to retain and
    // the release below really deletes the texture.
    state->setUniformTexture("u_picture", name);
    director->runWithScene(Scene::create());
    RefPtr<ColourQuad> quad(ColourQuad::create(Rect(0, 0, 32, 32), Color4B::WHITE));
    quad->state = state.get();

    // Visiting by hand queues the draw before the frame starts. The quad is not in the scene, so
    // its RefPtr is what keeps the queued command, a member of the quad, alive.
    quad->visit(director->getRenderer(), Mat4::IDENTITY, 0);
    texture->release();
    EXPECT_TRUE(glIsTexture(name)) << "the queued draw binds it";
    EXPECT_EQ(GL::keptTextureCount(), 1u);
    drawFrame();
    EXPECT_PIXEL(pixel(16, 16), 255, 0, 0, 255, 0);
    EXPECT_FALSE(glIsTexture(name)) << "gone with the frame's draws";
    EXPECT_EQ(GL::keptTextureCount(), 0u);
}

TEST_F(ProgramTest, CacheKeepsBuiltinsReloadsInPlaceAndANewCacheIsEmpty) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    // Each built-in key must give a program with a real GL name; a shader that failed to build
    // would show as null or 0.
    for (const char* key : {SHADER_POSITION_TEXTURE_COLOR, SHADER_POSITION_TEXTURE_COLOR_NO_MVP,
                            SHADER_POSITION_TEXTURE_ALPHA_TEST, SHADER_POSITION_COLOR, SHADER_POSITION_COLOR_NO_MVP,
                            SHADER_POSITION_TEXTURE, SHADER_POSITION_TEXTURE_U_COLOR,
                            SHADER_POSITION_TEXTURE_A8_COLOR}) {
        GLProgram* program = cache->getGLProgram(key);
        ASSERT_NE(program, nullptr) << key;
        EXPECT_NE(program->getProgram(), 0u) << key;
    }
    GLProgram* before = cache->getGLProgram(SHADER_POSITION_COLOR);
    // Reloading rebuilds the GL side inside the existing objects, so pointers that others hold
    // stay good: the lookup returns the same address as before.
    cache->reloadDefaultGLPrograms();
    EXPECT_EQ(cache->getGLProgram(SHADER_POSITION_COLOR), before);
    EXPECT_NE(before->getProgram(), 0u);

    // A cache made directly does not fill itself with the built-ins. Adding a program under a new
    // key shares the object, which must outlive this cache since it is used again below.
    auto* own = new GLProgramCache();
    EXPECT_EQ(own->getGLProgram(SHADER_POSITION_COLOR), nullptr);
    own->addGLProgram(before, "mine");
    EXPECT_EQ(own->getGLProgram("mine"), before);
    own->release();

    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_COLOR);
    // Our own reference carries the state past the end of the cache; the state in turn keeps the
    // program, so comparing with the old pointer is still valid.
    state->retain();
    GLProgramCache::destroyInstance();
    EXPECT_EQ(state->getGLProgram(), before) << "a state keeps its program";
    // Asking for the instance after it was destroyed makes a fresh cache with the built-ins loaded
    // again.
    EXPECT_NE(GLProgramCache::getInstance()->getGLProgram(SHADER_POSITION_COLOR), nullptr);
    state->release();
}

} // namespace
