#pragma once

#include <string>

namespace cocos2d {

// Writes one drawn frame as a PNG: ENGINE_CAPTURE=path.png@N names the file
// and the frame (counted from 1).
class FrameCapture {
public:
    // Reads the setting; a malformed one is logged and ignored.
    FrameCapture();
    FrameCapture(const std::string& path, unsigned int frame) : path_(path), frame_(frame) {}

    bool isDue(unsigned int frameNumber) const { return frame_ != 0 && frameNumber == frame_; }
    // Logs that nothing will be captured when the frame comes after the last
    // frame that a run of frameLimit frames draws (0: no limit).
    void reportBeyondFrameLimit(long frameLimit) const;
    // Reads the current framebuffer's pixels back and writes them.
    bool capture(int width, int height) const;

private:
    std::string path_;
    unsigned int frame_ = 0;
};

} // namespace cocos2d
