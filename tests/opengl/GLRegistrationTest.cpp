// The "gl" namespace as scripts find it after each start of the script
// environment, and the class "GLNode" beside the engine's classes.
#include "GLHostFixture.h"

#include "opengl/GLValues.h"

#include <sstream>
#include <string>

namespace {

// Every function in the order of definition, with its declared length.
constexpr char glFunctionsInOrder[] =
    "getSupportedExtensions:0 activeTexture:1 _attachShader:2 _bindAttribLocation:3 _bindBuffer:2 "
    "_bindFramebuffer:2 _bindRenderbuffer:2 _bindTexture:2 blendColor:4 blendEquation:1 blendEquationSeparate:2 "
    "blendFunc:2 blendFuncSeparate:4 bufferData:4 bufferSubData:4 checkFramebufferStatus:1 clear:1 clearColor:4 "
    "clearDepthf:1 clearStencil:1 colorMask:4 _compileShader:1 compressedTexImage2D:8 compressedTexSubImage2D:9 "
    "copyTexImage2D:8 copyTexSubImage2D:8 _createProgram:0 _createShader:1 cullFace:1 _deleteBuffer:2 "
    "_deleteFramebuffer:2 _deleteProgram:1 _deleteRenderbuffer:2 _deleteShader:1 _deleteTexture:2 depthFunc:1 "
    "depthMask:1 depthRangef:2 detachShader:2 disable:1 disableVertexAttribArray:1 drawArrays:3 drawElements:4 "
    "enable:1 enableVertexAttribArray:1 finish:0 flush:0 framebufferRenderbuffer:4 framebufferTexture2D:5 "
    "frontFace:1 _createBuffer:2 _createFramebuffer:2 _createRenderbuffer:2 _createTexture:2 generateMipmap:1 "
    "_getActiveAttrib:7 _getActiveUniform:7 _getAttachedShaders:4 _getAttribLocation:2 getError:0 "
    "_getProgramInfoLog:4 _getProgramParameter:3 _getShaderInfoLog:4 _getShaderSource:4 _getShaderParameter:3 "
    "getTexParameter:3 _getUniformLocation:2 _getUniform:3 hint:2 isBuffer:1 isEnabled:1 isFramebuffer:1 "
    "isProgram:1 isRenderbuffer:1 isShader:1 isTexture:1 lineWidth:1 _linkProgram:1 pixelStorei:2 "
    "polygonOffset:2 readPixels:7 releaseShaderCompiler:0 renderbufferStorage:4 sampleCoverage:2 scissor:4 "
    "_shaderSource:4 stencilFunc:3 stencilFuncSeparate:4 stencilMask:1 stencilMaskSeparate:2 stencilOp:3 "
    "stencilOpSeparate:4 _texImage2D:9 texParameterf:3 texParameteri:3 _texSubImage2D:9 uniform1f:2 "
    "uniform1fv:3 uniform1i:2 uniform1iv:3 uniform2f:3 uniform2fv:3 uniform2i:3 uniform2iv:3 uniform3f:4 "
    "uniform3fv:3 uniform3i:4 uniform3iv:3 uniform4f:5 uniform4fv:3 uniform4i:5 uniform4iv:3 "
    "uniformMatrix2fv:4 uniformMatrix3fv:4 uniformMatrix4fv:4 _useProgram:1 _validateProgram:1 "
    "vertexAttrib1f:2 vertexAttrib1fv:2 vertexAttrib2f:3 vertexAttrib2fv:2 vertexAttrib3f:4 vertexAttrib3fv:2 "
    "vertexAttrib4f:5 vertexAttrib4fv:2 vertexAttribPointer:6 viewport:4";

using GLRegistration = GLHostFixture;

// String keys that are not array indexes are listed in the order they were added, so one
// comparison checks names, order and declared lengths together. An extra, absent or moved function
// changes the joined string.
TEST_F(GLRegistration, TheFunctionsComeInTheirOrderWithTheirLengths) {
    EXPECT_EQ(eval("Object.keys(gl).map(function (name) { return name + ':' + gl[name].length; }).join(' ')"),
              glFunctionsInOrder);
    // Extraction splits at whitespace, so each name:length pair counts once. The count guards the
    // list itself, which has to keep exactly one blank between entries because the script joins
    // with one.
    std::istringstream names(glFunctionsInOrder);
    int count = 0;
    for (std::string name; names >> name;) ++count;
    EXPECT_EQ(count, 127);
}

TEST_F(GLRegistration, TheFunctionsAreReadOnlyAndPermanent) {
    // Outside strict mode a write to a read-only property is ignored without an error, so the test
    // has to compare the function before and after.
    EXPECT_EQ(eval("var clear = gl.clear; gl.clear = 5; gl.clear === clear"), "true");
    EXPECT_EQ(eval("delete gl.clear"), "false");
    // In strict mode the same write throws a TypeError, which the script turns into a word the
    // test can compare.
    EXPECT_EQ(eval("(function () { 'use strict'; try { gl.clear = 1; return 'kept'; } catch (e) { return 'refused'; } })()"),
              "refused");
    EXPECT_EQ(eval("var d = Object.getOwnPropertyDescriptor(gl, 'viewport');"
                   "[d.enumerable, d.writable, d.configurable].join()"),
              "true,false,false");
}

TEST_F(GLRegistration, EveryStartMakesAFreshGl) {
    // The script leaves two marks, a property on gl and a global that holds the old gl. Neither
    // may be found after the restart.
    eval("gl.mine = 1; var oldGl = gl;");
    // The registrations are given again between the reboot and the start, so that the new
    // environment gets its gl and cc.GLNode.
    host->rebootHost();
    host->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
    host->addRegisterFunction(cocos2d_specifics_registerAll);
    host->addRegisterFunction(gl_registerAll);
    host->startHost();
    // The fixture's context pointer is read again, since the one kept from before the reboot may
    // belong to the environment that ended.
    cx = host->getContext();
    // The typeof operator gives "undefined" for an undeclared name instead of throwing, so oldGl
    // can be asked for although it is gone.
    EXPECT_EQ(eval("typeof oldGl + ' ' + gl.mine + ' ' + typeof gl.viewport + ' ' + typeof cc.GLNode"),
              "undefined undefined function function");
}

TEST_F(GLRegistration, GLNodeIsANodeWithoutNativeObjProperty) {
    EXPECT_EQ(eval("[cc.GLNode.length, cc.GLNode.create.length, cc.GLNode.prototype.ctor.length].join()"), "0,0,0");
    // The && yields the x position only when the instanceof test holds; otherwise the text would
    // be "false". setPosition and getPosition come down the prototype chain from cc.Node.
    EXPECT_EQ(eval("var n = new cc.GLNode(); n.setPosition(3, 4); n instanceof cc.Node && n.getPosition().x"), "3");
    // Only the class's own two names may appear here. Anything else on the prototype would hide
    // what GLNode should inherit.
    EXPECT_EQ(eval("Object.getOwnPropertyNames(cc.GLNode.prototype).sort().join()"), "constructor,ctor");
    // The constructor refuses surplus arguments, while create, a few lines on, accepts two of them
    // and still makes a node.
    EXPECT_EQ(eval("try { new cc.GLNode(1); 'made' } catch (e) { e.message }"),
              "wrong number of arguments: 1, was expecting 0");
    EXPECT_EQ(eval("cc.GLNode.create(1, 2) instanceof cc.GLNode"), "true");
}

TEST_F(GLRegistration, ACreatedNodeGoesWhenItsParentLetsGo) {
    // retain keeps the parent alive past the pool's clearing, while the child depends on its
    // parent's reference alone.
    eval("var parent = new cc.Node(); parent.retain(); var child = cc.GLNode.create(); parent.addChild(child);");
    // Clearing the pool by hand stands for the end of a frame: it drops the autorelease
    // references, so only retain and addChild still hold the nodes.
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(eval("child.getPosition().x"), "0");
    // Removing the child gives up the last native reference. The script object stays reachable
    // through its variable, and a call on it must report the dead native object.
    eval("parent.removeChild(child);");
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(eval("try { child.getPosition(); 'alive' } catch (e) { e.message }"),
              "js_cocos2dx_Node_getPosition : Invalid Native Object");
    // This balances the retain made by the script above.
    eval("parent.release();");
}

TEST_F(GLRegistration, ResultKindsOfGL) {
    // 3000000000 is above 2147483647, the largest int32, so the value has to travel as a double to
    // stay positive.
    JS::RootedValue value(cx, jsb::gl::resultValue(cx, GLuint(3000000000u)));
    EXPECT_TRUE(value.isDouble());
    EXPECT_EQ(value.toDouble(), 3000000000.0);
    // The largest value that still fits an int32 keeps the integer form, which marks the boundary
    // between the two kinds.
    value = jsb::gl::resultValue(cx, GLuint(2147483647u));
    EXPECT_TRUE(value.isInt32());
    value = jsb::gl::resultValue(cx, GLint(-1));
    EXPECT_EQ(value.toInt32(), -1);
    // A GLboolean reaches the script as the number 1 or 0, not as a script boolean.
    value = jsb::gl::resultValue(cx, GLboolean(GL_TRUE));
    EXPECT_TRUE(value.isInt32());
    EXPECT_EQ(value.toInt32(), 1);
    // Any nonzero GLboolean counts as true, so 7 is normalised to 1.
    value = jsb::gl::resultValue(cx, GLboolean(7));
    EXPECT_EQ(value.toInt32(), 1);
    // 0.25 is a power of two and exact in a float, so the widened number can be compared for
    // equality.
    value = jsb::gl::resultValue(cx, GLfloat(0.25f));
    EXPECT_EQ(value.toNumber(), 0.25);
}

} // namespace
