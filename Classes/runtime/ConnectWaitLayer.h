#pragma once

#include "2d/Layer.h"

#include <functional>
#include <string>

namespace cocos2d {
class Event;
class Image;
class Label;
class Sprite;
class Touch;
} // namespace cocos2d

namespace runtime {

// The runtime's waiting screen: a full-screen picture, a play button with a
// pulsing glow, the address the runtime's servers listen on, the runtime
// and engine versions, and a status line that shows the file being
// uploaded. A touch that begins and ends on the play button runs the play
// action (the entry script). It sets the view's design resolution: 1280 by
// 800 in landscape, 800 by 1280 in portrait.
class ConnectWaitLayer : public cocos2d::Layer {
public:
    using PlayAction = std::function<void()>;

    static ConnectWaitLayer* create(bool landscape, const std::string& listenAddress, PlayAction play);
    ~ConnectWaitLayer() override;

    // Shows the path being uploaded, once there is one.
    void update(float dt) override;

    cocos2d::Sprite* getPlayButton() const { return playButton_; }
    cocos2d::Label* getStatusLabel() const { return statusLabel_; }
    cocos2d::Label* getVersionLabel() const { return versionLabel_; }

private:
    explicit ConnectWaitLayer(PlayAction play) : play_(std::move(play)) {}
    bool initScreen(bool landscape, const std::string& listenAddress);
    cocos2d::Sprite* addPicture(cocos2d::Image*& image, const unsigned char* png, size_t size, const std::string& key,
                                int zOrder);
    void addLabels(const std::string& listenAddress);
    void listenForTouches();
    bool hitsButton(cocos2d::Touch* touch, cocos2d::Event* event) const;

    PlayAction play_;
    cocos2d::Image* backgroundImage_ = nullptr;
    cocos2d::Image* playImage_ = nullptr;
    cocos2d::Image* glowImage_ = nullptr;
    cocos2d::Sprite* playButton_ = nullptr;
    cocos2d::Label* versionLabel_ = nullptr;
    cocos2d::Label* statusLabel_ = nullptr;
};

} // namespace runtime
