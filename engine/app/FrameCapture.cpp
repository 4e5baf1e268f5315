/*
 * Reads from the environment which frame to save and writes the framebuffer out as a PNG when
 * asked. The constructor leaves frame_ at 0 unless the whole setting parses, and isDue() and
 * reportBeyondFrameLimit() take 0 as no capture. capture() does not look at frame_, so its caller
 * decides when to call it.
 */
#include "app/FrameCapture.h"

#include "base/Log.h"
#include "renderer/GLStateCache.h"
#include "resources/PngWriter.h"

#include <cstdlib>
#include <vector>

namespace cocos2d {

FrameCapture::FrameCapture() {
    const char* setting = std::getenv("ENGINE_CAPTURE");
    if (!setting || !*setting) return;
    const std::string text(setting);
    const size_t at = text.rfind('@');
    // Stays null without an '@', which the check below refuses along with trailing text:
    // "a.png@12x" stops at 'x'.
    char* end = nullptr;
    const long frame = at == std::string::npos ? 0 : std::strtol(text.c_str() + at + 1, &end, 10);
    if (at == 0 || frame <= 0 || !end || *end != '\0') {
        log("ENGINE_CAPTURE: expected path.png@frame, got \"%s\"; nothing is captured", setting);
        return;
    }
    path_ = text.substr(0, at);
    frame_ = static_cast<unsigned int>(frame);
}

void FrameCapture::reportBeyondFrameLimit(long frameLimit) const {
    if (frame_ == 0 || frameLimit <= 0 || static_cast<unsigned long>(frame_) <= static_cast<unsigned long>(frameLimit)) {
        return;
    }
    log("ENGINE_CAPTURE: frame %u is never drawn, ENGINE_FRAME_LIMIT ends the client after %ld frames; "
        "nothing is captured",
        frame_, frameLimit);
}

bool FrameCapture::capture(int width, int height) const {
    if (!GL::isContextAvailable() || width <= 0 || height <= 0) {
        log("FrameCapture: no drawn frame to write to %s", path_.c_str());
        return false;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows are packed tightly, as the buffer is sized. glReadPixels delivers the bottom row first,
    // hence bottomUp below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    PngPixels png;
    png.data = pixels.data();
    png.width = width;
    png.height = height;
    png.bottomUp = true;
    return writePng(path_, png);
}

} // namespace cocos2d
