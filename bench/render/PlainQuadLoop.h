#pragma once

#include "renderer/VertexTypes.h"

#include <epoxy/gl.h>

#include <vector>

// The reference: the same quads written into one buffer each frame and drawn
// by one call with the renderer's program, texture and blending.
class PlainQuadLoop {
public:
    PlainQuadLoop(GLuint program, GLuint texture);
    ~PlainQuadLoop();
    // One frame of `count` quads, each moved to its place for the frame.
    void drawFrame(unsigned int count, unsigned int frame);

private:
    GLuint program_;
    GLuint texture_;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::vector<cocos2d::V3F_C4B_T2F> vertices_;
    std::vector<unsigned short> indices_;
};
