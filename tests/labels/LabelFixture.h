#pragma once

#include "RenderFixture.h"

#include "2d/Scene.h"

#include <epoxy/gl.h>

#include <functional>
#include <vector>

// A 200 x 100 headless frame with a scene to put labels in, and a reading
// of the whole frame to look for ink.
class LabelFixture : public RenderFixture {
protected:
    static constexpr int frameWidth = 200;
    static constexpr int frameHeight = 100;

    void SetUp() override {
        setenv("ENGINE_HEADLESS", "1", 1);
        openView(frameWidth, frameHeight);
        scene = cocos2d::Scene::create();
        director->runWithScene(scene);
    }

    // Draws a frame and keeps its pixels (origin bottom left).
    void capture() {
        drawFrame();
        frame.assign(static_cast<size_t>(frameWidth) * frameHeight * 4, 0);
        glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    }

    pixels::Rgba at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * frameWidth + x) * 4;
        return pixels::Rgba{frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
    }

    // The box around every pixel that passes the test; empty when none.
    struct Ink {
        int count = 0;
        int minX = frameWidth, minY = frameHeight, maxX = -1, maxY = -1;
    };
    Ink inkWhere(const std::function<bool(const pixels::Rgba&)>& test) const {
        Ink ink;
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < frameWidth; ++x)
                if (test(at(x, y))) {
                    ++ink.count;
                    ink.minX = std::min(ink.minX, x);
                    ink.maxX = std::max(ink.maxX, x);
                    ink.minY = std::min(ink.minY, y);
                    ink.maxY = std::max(ink.maxY, y);
                }
        return ink;
    }
    static bool anyInk(const pixels::Rgba& p) { return p.r > 40 || p.g > 40 || p.b > 40; }
    static bool reddish(const pixels::Rgba& p) { return p.r > 100 && p.g < 60 && p.b < 60; }
    static bool greenish(const pixels::Rgba& p) { return p.g > 60 && p.r < 40 && p.b < 40; }
    static bool bluish(const pixels::Rgba& p) { return p.b > 100 && p.r < 60 && p.g < 60; }

    cocos2d::Scene* scene = nullptr;
    std::vector<uint8_t> frame;
};
