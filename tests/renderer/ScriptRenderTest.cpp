// What scripts do with the director and the shader classes, seen from the
// engine: the scene stack frame by frame, and uniform values in GL.
#include "JournalScene.h"
#include "ScriptHostFixture.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "cocos2d_specifics.h"

#include "2d/Scene.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "base/AutoreleasePool.h"
#include "renderer/GLProgram.h"

#include <epoxy/gl.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using cocos2d::Director;

// The scenes write a line here for each step of their life. The list is static, so it is shared by
// the scenes of a test and would carry over into the next one.
std::vector<std::string>& journal = JournalScene::journal;

// makeScene(name): an engine scene; until "Scene" is published its object is a "Node".
bool makeScene(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string name;
    // args.get gives undefined when the script passes no argument, so reading index 0 stays within
    // bounds.
    jsval_to_string(cx, args.get(0), &name);
    JournalScene* scene = JournalScene::create(name);
    args.rval().set(nativeToScriptValue(cx, static_cast<cocos2d::Node*>(scene)));
    return true;
}

void defineMakeScene(JSContext* cx, JS::HandleObject global) { JS_DefineFunction(cx, global, "makeScene", makeScene, 1, 0); }

class ScriptRenderTest : public ScriptHostFixture {
protected:
    // The view goes in first, so that scripts find a director with a GL context. The register
    // functions are added before startHost, so that the classes and makeScene exist by the time a
    // test evaluates its script.
    void SetUp() override {
        setenv("ENGINE_HEADLESS", "1", 1);
        ScriptHostFixture::SetUp();
        Director::getInstance()->setOpenGLView(cocos2d::GLViewImpl::createWithRect("test", cocos2d::Rect(0, 0, 64, 64)));
        host->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
        host->addRegisterFunction(cocos2d_specifics_registerAll);
        host->addRegisterFunction(defineMakeScene);
        host->startHost();
        cx = host->getContext();
        journal.clear();
    }
    // The engine's objects go first, the director's and then those waiting in the autorelease
    // pool, while the script host they are tied to is still there. Only then is the host rebooted
    // and the base fixture taken down.
    void TearDown() override {
        Director::destroyInstance();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        host->rebootHost();
        ScriptHostFixture::TearDown();
    }
    // Lets go of the reference that "createWithString" gave the script's
    // program "p" (a script would call its "release").
    void releaseCreatedProgram() {
        JS::RootedObject global(cx, host->getGlobal());
        // The realm has to be entered before a property is read, and the value is rooted so that
        // garbage collection cannot take it in the meantime.
        JSAutoRealm realm(cx, global);
        JS::RootedValue value(cx);
        ASSERT_TRUE(JS_GetProperty(cx, global, "p", &value));
        cocos2d::GLProgram* program = nativeOfValue<cocos2d::GLProgram>(value);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(program->getReferenceCount(), 2u) << "its own and the state's";
        // Leaves the state's reference, which keeps the program and its GL name usable for the
        // caller's queries.
        program->release();
    }
    // One frame; what the scenes did since the last one.
    std::vector<std::string> frame() {
        Director::getInstance()->mainLoop();
        std::vector<std::string> seen;
        // Swapping with an empty list both returns the lines and clears the journal for the next
        // frame.
        seen.swap(journal);
        return seen;
    }
};

using Lines = std::vector<std::string>;

TEST_F(ScriptRenderTest, AScriptWalksTheSceneStackFrameByFrame) {
    eval("var d = cc.Director.getInstance(); var a = makeScene('a'); d.runWithScene(a);");
    EXPECT_EQ(frame(), Lines({"enter a"}));
    EXPECT_EQ(eval("d.getRunningScene() === a"), "true");
    eval("var b = makeScene('b'); d.pushScene(b);");
    EXPECT_EQ(eval("d.getRunningScene() === a"), "true") << "until the next frame starts";
    // Scene a is exited without a cleanup, because it stays on the stack under b.
    EXPECT_EQ(frame(), Lines({"exit a", "enter b"}));
    eval("d.replaceScene(makeScene('c'));");
    // Replacing takes b off the stack for good, hence its cleanup, while a below is untouched and
    // comes back with the pop.
    EXPECT_EQ(frame(), Lines({"exit b", "cleanup b", "enter c"}));
    eval("d.popScene();");
    EXPECT_EQ(frame(), Lines({"exit c", "cleanup c", "enter a"}));
    EXPECT_EQ(eval("d.getRunningScene() === a"), "true");
    // Only a is left, so a request for level 3 has nothing to pop and must do no harm. The total
    // of 4 matches the four calls of frame above.
    EXPECT_EQ(eval("d.popToSceneStackLevel(3); d.getTotalFrames()"), "4");
}

TEST_F(ScriptRenderTest, UniformsThatScriptsSetReachGL) {
    // The value of the last expression, the program's GL name, comes back from eval as text and is
    // parsed below. The fragment shader uses all three uniforms so that the compiler keeps them.
    const std::string program = eval(R"(
        var p = cc.GLProgram.createWithString(
            "attribute vec4 a_position; void main() { gl_Position = CC_MVPMatrix * a_position; }",
            "uniform vec2 u_pair; uniform vec4 u_colour; uniform int u_count;" +
            " void main() { gl_FragColor = u_colour * u_pair.x * float(u_count); }");
        p.link();
        p.setUniformLocationF32(p.getUniformLocation("u_pair"), 0.25, 0.5);
        p.setUniformLocationI32(p.getUniformLocation("u_count"), 7);
        var s = cc.GLProgramState.create(p);
        s.setUniformVec4("u_colour", {x: 1, y: 2, z: 3, w: 4});
        s.apply([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]);
        p.getProgram();
    )");
    releaseCreatedProgram();
    const GLuint name = static_cast<GLuint>(std::stoul(program));
    float pair[2] = {0, 0};
    float colour[4] = {0, 0, 0, 0};
    GLint count = 0;
    // Locations and values are asked of GL by name, past the engine's classes, so a setter that
    // only stored its value would be found out.
    glGetUniformfv(name, glGetUniformLocation(name, "u_pair"), pair);
    glGetUniformfv(name, glGetUniformLocation(name, "u_colour"), colour);
    glGetUniformiv(name, glGetUniformLocation(name, "u_count"), &count);
    EXPECT_FLOAT_EQ(pair[0], 0.25f);
    EXPECT_FLOAT_EQ(pair[1], 0.5f);
    // The last component is checked because it comes from w, the last field of the script's
    // object.
    EXPECT_FLOAT_EQ(colour[3], 4.0f);
    EXPECT_EQ(count, 7);
}

TEST_F(ScriptRenderTest, ViewSettersTakeScriptValuesAsTheirConversionsSay) {
    cocos2d::GLView* view = Director::getInstance()->getOpenGLView();
    // The expected results follow JavaScript truthiness: the string 'false' is not empty and so
    // counts as true, while the empty string counts as false.
    const struct {
        const char* value;
        bool visible;
    } cursorCases[] = {{"0", false}, {"''", false}, {"null", false}, {"undefined", false}, {"'false'", true}, {"1", true}};
    for (const auto& c : cursorCases) {
        // Starts from the opposite setting, so a script call without effect cannot pass.
        view->setCursorVisible(!c.visible);
        eval(std::string("cc.Director.getInstance().getOpenGLView().setCursorVisible(") + c.value + ")");
        EXPECT_EQ(view->isCursorVisible(), c.visible) << c.value;
    }
    EXPECT_EQ(eval("new cc.GLView()"), "<exception>") << "the view cannot be constructed: the script gets an error";
    EXPECT_EQ(eval("new cc.Director()"), "<exception>");
    eval("cc.Director.getInstance().getOpenGLView().setIMEKeyboardState(true)");
    EXPECT_TRUE(view->isIMEKeyboardOpen());
    eval("cc.Director.getInstance().getOpenGLView().setFrameSize(32, 16)");
    EXPECT_EQ(view->getFrameSize().width, 32);
    // Both numbers are out of range; the width must still be the 32 set just before.
    eval("cc.Director.getInstance().getOpenGLView().setFrameSize(-1, 1e9)");
    EXPECT_EQ(view->getFrameSize().width, 32) << "nonsense sizes are refused";
    EXPECT_EQ(eval("cc.Director.getInstance().setClearColor({r: 255, g: 0, b: 51, a: 255})"), "undefined");
    const cocos2d::Color4F clear = Director::getInstance()->getClearColor();
    EXPECT_FLOAT_EQ(clear.r, 1.0f);
    // The script's colour runs from 0 to 255 and the engine's from 0 to 1: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(clear.b, 0.2f);
}

} // namespace
