// What a GLNode's command does with its script object's "draw": the
// director's model-view matrix is the node's transform inside it and the
// stack is as it was after it, whatever the script did.
#include "GLHostFixture.h"
#include "ScriptProxies.h"

#include "2d/GLNode.h"

namespace {

using cocos2d::Director;
using cocos2d::Mat4;
constexpr auto modelView = cocos2d::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW;

class GLNodeDraw : public GLHostFixture {
protected:
    // Finds the native node behind a script global, which works for names declared with var at the
    // top level of an eval. The realm is entered before the property is read; a failed read gives
    // nullptr.
    cocos2d::GLNode* nodeOf(const char* name) {
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        JS::RootedValue value(cx);
        if (!JS_GetProperty(cx, global, name, &value)) return nullptr;
        return nativeOfValue<cocos2d::GLNode>(value);
    }

    // Matrices are stored by column, so the translation sits in elements 12 to 14.
    static Mat4 translation(float x, float y, float z) {
        Mat4 matrix;
        matrix.m[12] = x;
        matrix.m[13] = y;
        matrix.m[14] = z;
        return matrix;
    }

    // Runs the node's command with a transform, the stack holding a marker.
    void runCommand(cocos2d::GLNode* node) {
        // The marker replaces the top matrix without changing the depth. With the depth taken
        // afterwards, expectStackAsBefore can notice both a wrong number of matrices and an
        // overwritten top.
        Director::getInstance()->loadMatrix(modelView, translation(100, 0, 0));
        depthBefore = Director::getInstance()->saveMatrixStack(modelView).size();
        node->onDraw(translation(5, 6, 7), 0);
    }

    // Needs a preceding runCommand, which sets the depth and the marker of 100 compared here.
    void expectStackAsBefore() {
        const std::vector<Mat4> stack = Director::getInstance()->saveMatrixStack(modelView);
        EXPECT_EQ(stack.size(), depthBefore);
        EXPECT_EQ(stack.back().m[12], 100.0f);
    }

    size_t depthBefore = 0;
};

TEST_F(GLNodeDraw, DrawSeesTheNodesTransformAndTheStackComesBack) {
    // slice(12, 15) picks the x, y and z of the translation, so "5,6,7" is the transform given to
    // onDraw and not the marker.
    eval("var seen = []; var node = new cc.GLNode();"
         "node.draw = function () { seen.push(cc.Director.getInstance().getMatrix(0).slice(12, 15).join()); };");
    cocos2d::GLNode* node = nodeOf("node");
    ASSERT_NE(node, nullptr);
    runCommand(node);
    EXPECT_EQ(eval("seen.join(' ')"), "5,6,7");
    expectStackAsBefore();
}

TEST_F(GLNodeDraw, WithoutDrawNothingIsCalledAndTheStackStays) {
    eval("var node = new cc.GLNode();");
    runCommand(nodeOf("node"));
    expectStackAsBefore();
}

TEST_F(GLNodeDraw, AThrowingDrawIsReportedAndCalledAgainNextTime) {
    // Throws with two pushes still open, so the stack is two matrices too deep when draw ends.
    eval("var calls = 0; var node = new cc.GLNode(); var d = cc.Director.getInstance();"
         "node.draw = function () { calls++; d.pushMatrix(0); d.pushMatrix(0); throw new Error('draw fails'); };");
    cocos2d::GLNode* node = nodeOf("node");
    runCommand(node);
    // The error must not stay pending on the context, where it would disturb the next script call.
    EXPECT_FALSE(JS_IsExceptionPending(cx));
    expectStackAsBefore();
    runCommand(node);
    EXPECT_EQ(eval("calls"), "2");
    expectStackAsBefore();
}

TEST_F(GLNodeDraw, ADrawThatPopsTooMuchLeavesTheStackWhole) {
    // Five pops are more than the stack holds, and the identity load then overwrites whatever is
    // on top.
    eval("var node = new cc.GLNode(); var d = cc.Director.getInstance();"
         "node.draw = function () { for (var i = 0; i < 5; i++) d.popMatrix(0); d.loadIdentityMatrix(0); };");
    // Adds a matrix below the marker's, so the script can also remove one that was there before
    // the command began.
    Director::getInstance()->pushMatrix(modelView);
    runCommand(nodeOf("node"));
    expectStackAsBefore();
}

TEST_F(GLNodeDraw, ANodeOfAScriptSubclassDrawsThroughItsCtor) {
    // new Shape() makes an ordinary script object; calling ctor on it is what ties a native GLNode
    // to it, so nodeOf can find one. The draw then comes from the subclass prototype.
    eval("var drawn = 0; function Shape() { cc.GLNode.prototype.ctor.call(this); }"
         "Shape.prototype = Object.create(cc.GLNode.prototype);"
         "Shape.prototype.draw = function () { drawn++; };"
         "var shape = new Shape();");
    cocos2d::GLNode* node = nodeOf("shape");
    ASSERT_NE(node, nullptr);
    runCommand(node);
    EXPECT_EQ(eval("drawn"), "1");
    // The same ctor refuses an object that already stands for a native of another class.
    EXPECT_EQ(eval("try { cc.GLNode.prototype.ctor.call(cc.Director.getInstance()); 'tied' } catch (e) { e.message }"),
              "Invalid Native Object");
}

} // namespace
