/*
 * Builds the waiting screen from pictures held in memory and a few labels, and runs the caller's
 * action when the button is tapped. create chains the base init and initScreen, which sets the
 * design resolution before it places anything, because the positions are in design units.
 * addPicture leaves each decoded image in a member, and the destructor releases it. Once the layer
 * is on stage, the scheduler calls update, which copies the current upload path into the status
 * label that addLabels made.
 */
#include "ConnectWaitLayer.h"

#include "FileServer.h"
#include "RuntimeSettings.h"
#include "VisibleArea.h"
#include "WaitScreenPictures.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "actions/ActionAppearance.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInterval.h"
#include "actions/ActionTransform.h"
#include "app/Director.h"
#include "app/GLView.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "events/Event.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "resources/Image.h"
#include "resources/TextureCache.h"

#include <cmath>

namespace runtime {

namespace {

// The glow's pulse: up to 200, 255, 200 and out again between two pauses.
cocos2d::ActionInterval* glowPulse() {
    // One round lasts 0.4 + 4 * 0.8 + 0.4 = 4 seconds. It ends at opacity 0, which is also where
    // initScreen starts the glow, so the endless repeat shows no jump.
    cocos2d::Vector<cocos2d::FiniteTimeAction*> steps;
    steps.pushBack(cocos2d::DelayTime::create(0.4f));
    for (uint8_t opacity : {200, 255, 200, 0}) steps.pushBack(cocos2d::FadeTo::create(0.8f, opacity));
    steps.pushBack(cocos2d::DelayTime::create(0.4f));
    return cocos2d::Sequence::create(steps);
}

} // namespace

// A failed layer is deleted directly, as it has not yet been handed to the autorelease pool. That
// works at any stage: initScreen's failing returns all come before the touch listener and the
// update are registered, and the image pointers start as null.
ConnectWaitLayer* ConnectWaitLayer::create(bool landscape, const std::string& listenAddress, PlayAction play) {
    auto* layer = new ConnectWaitLayer(std::move(play));
    if (!layer->init() || !layer->initScreen(landscape, listenAddress)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ConnectWaitLayer::~ConnectWaitLayer() {
    // addPicture makes the images with new, so the layer holds one reference to each. A pointer is
    // still null when initScreen stopped before reaching that picture.
    for (cocos2d::Image* image : {backgroundImage_, playImage_, glowImage_}) {
        if (image) image->release();
    }
}

bool ConnectWaitLayer::initScreen(bool landscape, const std::string& listenAddress) {
    cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    if (!view) return false;
    if (landscape) {
        // EXACT_FIT stretches both axes to fill the frame. FIXED_HEIGHT below keeps the height of
        // 1280 and lets the width follow the frame's shape, so a 960 by 1280 frame gets a design
        // width of 960 instead of 800.
        view->setDesignResolutionSize(1280, 800, cocos2d::ResolutionPolicy::EXACT_FIT);
    } else {
        view->setDesignResolutionSize(800, 1280, cocos2d::ResolutionPolicy::FIXED_HEIGHT);
    }
    cocos2d::Sprite* background = landscape ? addPicture(backgroundImage_, pictures::landscapeBackground,
                                                         pictures::landscapeBackgroundSize, "play_background", 9000)
                                            : addPicture(backgroundImage_, pictures::portraitBackground,
                                                         pictures::portraitBackgroundSize, "play_background", 9000);
    playButton_ = addPicture(playImage_, pictures::playButton, pictures::playButtonSize, "play_enable", 9999);
    cocos2d::Sprite* glow = addPicture(glowImage_, pictures::playGlow, pictures::playGlowSize, "shine", 9998);
    // Checked only after all three attempts. Sprites already added are children by then and go
    // when create deletes the layer.
    if (!background || !playButton_ || !glow) return false;
    background->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    background->setPosition(VisibleArea::centre());
    glow->setOpacity(0);
    glow->runAction(cocos2d::RepeatForever::create(glowPulse()));
    addLabels(listenAddress);
    // The glow shares the button's centre and lies one z-order step below it (9998 under 9999), so
    // it shines out from behind the button.
    const cocos2d::Vec2 buttonPlace = landscape ? cocos2d::Vec2(900, 400) : cocos2d::Vec2(400, 500);
    playButton_->setPosition(buttonPlace);
    glow->setPosition(buttonPlace);
    listenForTouches();
    // The last argument starts the update paused while the layer is not yet running, which is the
    // case during create. Entering the scene resumes it.
    getScheduler()->scheduleUpdate(this, 0, !isRunning());
    return true;
}

cocos2d::Sprite* ConnectWaitLayer::addPicture(cocos2d::Image*& image, const unsigned char* png, size_t size,
                                              const std::string& key, int zOrder) {
    // The image goes into the caller's member before it is decoded, so the destructor also
    // releases one that fails to decode.
    image = new cocos2d::Image();
    if (!image->initWithImageData(png, static_cast<ssize_t>(size))) {
        cocos2d::log("ConnectWaitLayer: the picture \"%s\" does not decode", key.c_str());
        return nullptr;
    }
    cocos2d::Texture2D* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage(image, key);
    cocos2d::Sprite* sprite = texture ? cocos2d::Sprite::createWithTexture(texture) : nullptr;
    if (sprite) addChild(sprite, zOrder);
    return sprite;
}

// Both left-hand labels hang from the visible top: with the top at 800, the address sits at 600
// and the status line, placed relative to it, at 528.
void ConnectWaitLayer::addLabels(const std::string& listenAddress) {
    const cocos2d::Vec2 topLeft = VisibleArea::topLeft();
    cocos2d::Label* address =
        cocos2d::Label::createWithSystemFont("IP: " + listenAddress, "", 72, cocos2d::Size::ZERO,
                                             cocos2d::TextHAlignment::LEFT, cocos2d::TextVAlignment::TOP);
    address->setAnchorPoint(cocos2d::Vec2::ZERO);
    address->setPosition(topLeft.x + 72, VisibleArea::topCentre().y - 200);
    addChild(address, 9001);

    versionLabel_ = cocos2d::Label::createWithSystemFont(
        std::string("runtimeVersion:") + runtimeVersionText() + " \nengineVersion:Cocos2d-JS v3.6.1", "", 24);
    versionLabel_->setAnchorPoint(cocos2d::Vec2::ZERO);
    versionLabel_->setHorizontalAlignment(cocos2d::TextHAlignment::LEFT);
    // The label is anchored at its lower left corner, so its width is taken off the right edge to
    // align it there. The width is cut to a whole number: 310.6 counts as 310.
    const float width = std::trunc(versionLabel_->getBoundingBox().size.width);
    versionLabel_->setPosition(VisibleArea::rightCentre().x - width, VisibleArea::bottomRight().y);
    addChild(versionLabel_, 9002);

    statusLabel_ = cocos2d::Label::createWithSystemFont("waiting for debugger to connect ...", "", 36);
    statusLabel_->setAnchorPoint(cocos2d::Vec2::ZERO);
    statusLabel_->setPosition(topLeft.x + 72, address->getPositionY() - 72);
    statusLabel_->setHorizontalAlignment(cocos2d::TextHAlignment::LEFT);
    addChild(statusLabel_, 9003);
}

void ConnectWaitLayer::listenForTouches() {
    // The listener is bound to the button, which makes the button the current target in hitsButton
    // and ends the listener together with the button. onTouchEnded comes only for touches that
    // onTouchBegan accepted by returning true.
    auto* listener = cocos2d::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](cocos2d::Touch* touch, cocos2d::Event* event) {
        if (!hitsButton(touch, event)) return false;
        // Stopping the running bounce keeps quick taps from running several at once. ScaleBy is
        // relative, so a tap at scale 0.9 shrinks to 0.81, but the absolute ScaleTo always brings
        // the button back to 1.
        playButton_->stopAllActions();
        playButton_->runAction(cocos2d::Sequence::createWithTwoActions(cocos2d::ScaleBy::create(0.05f, 0.9f),
                                                                       cocos2d::ScaleTo::create(0.125f, 1.0f)));
        return true;
    };
    listener->onTouchEnded = [this](cocos2d::Touch* touch, cocos2d::Event* event) {
        // The finger must still be on the button, so sliding off cancels the tap. Calling an empty
        // std::function would throw, hence the test of play_.
        if (hitsButton(touch, event) && play_) play_();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, playButton_);
}

bool ConnectWaitLayer::hitsButton(cocos2d::Touch* touch, cocos2d::Event* event) const {
    cocos2d::Node* target = event->getCurrentTarget();
    // The touch comes in view coordinates with y running down. convertToGL flips it, and the node
    // space then accounts for the button's position and its scale during the bounce.
    const cocos2d::Vec2 point =
        target->convertToNodeSpace(cocos2d::Director::getInstance()->convertToGL(touch->getLocationInView()));
    return cocos2d::Rect(cocos2d::Vec2::ZERO, target->getContentSize()).containsPoint(point);
}

void ConnectWaitLayer::update(float) {
    const std::string path = FileServer::instance()->currentUpload();
    // With no upload under way the last path stays on show. The comparison avoids setting the same
    // text again every frame.
    if (!path.empty() && path != statusLabel_->getString()) statusLabel_->setString(path);
}

} // namespace runtime
