/*
 * Lends framebuffer targets from a queue ordered by return, the newest at the back. borrow
 * searches from the back for an exact size and makes a target if none fits; giveBack stamps the
 * target with the frame count and trims the front. Targets from an earlier context are neither
 * lent nor accepted back.
 */
#include "renderer/PassTarget.h"

#include "AllocatorTuning.h"
#include "renderer/GLNames.h"
#include "renderer/GLStateCache.h"

#include <deque>

namespace cocos2d {

namespace {

// Never destroyed: at exit the context is gone with its objects.
std::deque<std::unique_ptr<PassTarget>>& waiting() {
    static auto* targets = new std::deque<std::unique_ptr<PassTarget>>();
    return *targets;
}

unsigned long framesEnded = 0;

} // namespace

std::unique_ptr<PassTarget> PassTarget::borrow(int width, int height) {
    if (!GL::isContextAvailable() || width <= 0 || height <= 0) return nullptr;
    auto& targets = waiting();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if ((*it)->live() && (*it)->width() == width && (*it)->height() == height) {
            std::unique_ptr<PassTarget> found = std::move(*it);
            // A reverse iterator's base() is the element after it, so stepping once first gives
            // the position of the emptied pointer, which must not stay in the queue.
            targets.erase(std::next(it).base());
            return found;
        }
    }
    std::unique_ptr<PassTarget> made(new PassTarget());
    if (!made->make(width, height)) return nullptr;
    return made;
}

void PassTarget::giveBack(std::unique_ptr<PassTarget> target) {
    if (!target || !target->live()) return;
    auto& targets = waiting();
    // Stamped 100, a target is due when the count reaches 161, as 61 exceeds 60.
    target->givenBackAt_ = framesEnded;
    targets.push_back(std::move(target));
    while (targets.size() > keptWaiting) targets.pop_front();
}

// The targets wait in the order they were given back: the idle ones first.
void PassTarget::frameEnded() {
    ++framesEnded;
    auto& targets = waiting();
    while (targets.size() > 1 && framesEnded - targets.front()->givenBackAt_ > idleFrames) targets.pop_front();
}

void PassTarget::deleteWaiting() { waiting().clear(); }

size_t PassTarget::waitingCount() { return waiting().size(); }

PassTarget::~PassTarget() {
    if (!live()) {
        frameBuffer_.abandon(); // made in a context that is gone
    } else if (texture_) {
        GL::deleteTexture(texture_);
    }
}

bool PassTarget::live() const { return GL::isContextAvailable() && generation_ == GL::contextGeneration(); }

bool PassTarget::make(int width, int height) {
    // The driver allocates the texture's and the renderbuffers' memory here.
    const platform::LargeBlocksMappedApart apart;
    // Recorded before anything can fail, so that live() holds and the destructor deletes the
    // texture of a half-made target.
    generation_ = GL::contextGeneration();
    texture_ = GL::makeName(GL::NameKind::TEXTURE);
    if (!texture_) return false;
    GL::bindTexture2D(texture_);
    // The default minifying filter needs mipmaps, and only level 0 is allocated here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return frameBuffer_.create(width, height, texture_);
}

} // namespace cocos2d
