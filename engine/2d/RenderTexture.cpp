/*
 * Draws nodes into a texture through a framebuffer and shows the result with a sprite. begin and
 * end do no GL work themselves: they open and close a pass in the renderer, whose callbacks
 * onBegin and onEnd switch the framebuffer, projection and viewport when the queue is rendered.
 * Each begin needs its end, and drawQueued decides whether to render at once or leave it to the
 * frame. Framebuffer and texture belong to the GL context generation they were made in, and usable
 * guards the work that needs them. newImage reads the pixels back, and the save methods write them
 * to a file.
 */
#include "2d/RenderTexture.h"

#include "2d/ClippingNode.h"
#include "2d/Sprite.h"
#include "app/Director.h"
#include "base/Autoreleased.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/RefPtr.h"
#include "files/FileUtils.h"
#include "math/SaturatedInt.h"
#include "renderer/CustomCommand.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace cocos2d {

namespace {

// Formats the texture is made in as asked; any other becomes RGBA8888.
Texture2D::PixelFormat drawableFormat(Texture2D::PixelFormat format) {
    switch (format) {
    case Texture2D::PixelFormat::RGB888:
    case Texture2D::PixelFormat::RGB565:
    case Texture2D::PixelFormat::RGBA4444:
    case Texture2D::PixelFormat::RGB5A1: return format;
    default: return Texture2D::PixelFormat::RGBA8888;
    }
}

GLint maxTextureSize() {
    // Starts at 0 so that a failed query leaves a limit that refuses every size.
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

// A name stays inside the writable folder: not absolute, no ".." part.
bool staysInside(const std::string& name) {
    // Checks the name part by part: "shots/a.png" passes, "a/../b.png" does not, and "a..b.png"
    // passes because only a whole part equal to \"..\" counts.
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    // The start may equal the size after a trailing slash; substr then gives an empty part, which
    // ends the loop.
    while (start <= name.size()) {
        const size_t end = name.find('/', start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

} // namespace

RenderTexture* RenderTexture::create(int w, int h, Texture2D::PixelFormat format, GLuint depthStencilFormat) {
    auto* texture = new RenderTexture();
    return autoreleasedIf(texture, texture->initWithWidthAndHeight(w, h, format, depthStencilFormat));
}

RenderTexture* RenderTexture::create(int w, int h, Texture2D::PixelFormat format) {
    return create(w, h, format, 0);
}

RenderTexture* RenderTexture::create(int w, int h) { return create(w, h, Texture2D::PixelFormat::RGBA8888, 0); }

RenderTexture::~RenderTexture() {
    if (texture_) texture_->release();
    // With the context gone or replaced, the framebuffer's GL name is void or may belong to
    // something else, so the object is abandoned rather than left to delete it.
    if (frameBuffer_ && !(GL::isContextAvailable() && generation_ == GL::contextGeneration())) {
        frameBuffer_->abandon();
    }
}

bool RenderTexture::initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format) {
    return initWithWidthAndHeight(w, h, format, 0);
}

bool RenderTexture::initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format, GLuint) {
    // Comes first because the size limit and the objects below are all asked of GL.
    if (!GL::isContextAvailable()) {
        log("RenderTexture: no GL context for a texture of %dx%d", w, h);
        return false;
    }
    const float scale = Director::getInstance()->getContentScaleFactor();
    // Points become whole pixels, rounded down: 101 points at scale 1.5 make 151 pixels. Doubles
    // keep a huge request from overflowing before it is compared with the limit.
    const double wide = std::floor(static_cast<double>(w) * scale);
    const double high = std::floor(static_cast<double>(h) * scale);
    const GLint limit = maxTextureSize();
    // The negated form also refuses a NaN, for which every comparison is false. A size that rounds
    // down to 0 pixels is refused too, such as 1 point at scale 0.5.
    if (w <= 0 || h <= 0 || !(wide >= 1 && high >= 1 && wide <= limit && high <= limit)) {
        log("RenderTexture: no texture of %dx%d (the limit is %d)", w, h, limit);
        return false;
    }
    // Texture and framebuffer are built aside, and the members are replaced only once both exist.
    // A repeated init that fails up to there keeps the earlier ones. The new texture is owned
    // here, so each failure releases it.
    auto* texture = new Texture2D();
    const Size size(static_cast<float>(w), static_cast<float>(h));
    if (!texture->initWithSize(drawableFormat(format), static_cast<int>(wide), static_cast<int>(high), size)) {
        texture->release();
        return false;
    }
    auto frameBuffer = std::make_unique<FrameBuffer>();
    if (!frameBuffer->create(static_cast<int>(wide), static_cast<int>(high), texture->getName())) {
        log("RenderTexture: GL refused a framebuffer of %dx%d", w, h);
        texture->release();
        return false;
    }
    if (texture_) texture_->release();
    texture_ = texture;
    frameBuffer_ = std::move(frameBuffer);
    // Recorded with the framebuffer, so usable and the destructor can tell whether it still
    // belongs to the current context.
    generation_ = GL::contextGeneration();
    pixelsWide_ = static_cast<int>(wide);
    pixelsHigh_ = static_cast<int>(high);
    Sprite* sprite = Sprite::createWithTexture(texture_);
    if (!sprite) return false;
    // GL stores the rendered rows from the bottom up, while a sprite expects its texture from the
    // top down; without the flip the picture would stand on its head. The blend function treats
    // the drawn colours as already multiplied by their alpha.
    sprite->setFlippedY(true);
    sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    setSprite(sprite);
    return true;
}

void RenderTexture::setSprite(Sprite* sprite) {
    relinkNode(sprite_, sprite, LinkRole::kOwnDrawing, {"RenderTexture::setSprite", "sprite"});
}

void RenderTexture::setVirtualViewport(const Vec2& rtBegin, const Rect& fullRect, const Rect& fullViewport) {
    rtBegin_ = rtBegin;
    fullRect_ = fullRect;
    fullViewport_ = fullViewport;
    // onBegin divides by this width and height, so an empty, negative or NaN size turns the
    // virtual viewport off.
    virtualViewport_ = fullRect.size.width > 0 && fullRect.size.height > 0;
}

bool RenderTexture::usable() const {
    // Once the context has been replaced this stays false until a new init makes the objects
    // again.
    return frameBuffer_ && GL::isContextAvailable() && generation_ == GL::contextGeneration();
}

// ---- begin and end ----

// A pass is taken again once nothing queued refers to it: after a render of
// the frame's level, or in a later frame (each frame renders or drops what
// it queued), unless one is open still (begun between frames).
RenderTexture::Pass& RenderTexture::nextPass() {
    // Two begins in one frame take passes 0 and 1; the next frame starts again at 0, so the pool
    // grows only to the largest number needed at once.
    const unsigned int frame = Director::getInstance()->getTotalFrames();
    if (frame != passesFrame_ && !Director::getInstance()->getRenderer()->hasOpenPass(this)) {
        passesUsed_ = 0;
        passesFrame_ = frame;
    }
    // Queued callbacks hold a reference to their Pass. Each is allocated on its own, so its
    // address stays put when the vector grows.
    if (passesUsed_ == passes_.size()) passes_.push_back(std::make_unique<Pass>());
    return *passes_[passesUsed_++];
}

void RenderTexture::begin() { beginPass(ClearValues{}); }

// The shorter forms clear only the buffers they have values for; the longest leaves the choice to
// the caller's flags.
void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a, 0.0f, 0, CLEAR_COLOR);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue) {
    beginWithClear(r, g, b, a, depthValue, 0, CLEAR_COLOR | CLEAR_DEPTH);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue) {
    beginWithClear(r, g, b, a, depthValue, stencilValue, CLEAR_COLOR | CLEAR_DEPTH | CLEAR_STENCIL);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue,
                                   unsigned int flags) {
    beginPass(ClearValues{Color4F(r, g, b, a), depthValue, stencilValue, flags});
}

void RenderTexture::beginPass(const ClearValues& clear) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    Pass& pass = nextPass();
    // The callbacks capture a bare this, so the renderer has to keep the object alive until they
    // have run.
    renderer->holdUntilRendered(this);
    CustomCommand begin;
    // The clear values are copied into the callback because the caller's are usually a temporary,
    // gone by the time the queue is rendered. The pass is shared by reference: onBegin stores in
    // it what onEnd needs.
    begin.func = [this, &pass, clear]() { onBegin(pass, clear); };
    CustomCommand end;
    end.func = [this, &pass]() { onEnd(pass); };
    renderer->openPass(this, getGlobalZOrder(), begin, end);
}

void RenderTexture::end() {
    // Only a pass this object has open can be closed, so a stray end is logged and renders
    // nothing.
    if (!Director::getInstance()->getRenderer()->closePass(this)) {
        log("RenderTexture::end: this render texture has no begin open; ignored");
        return;
    }
    drawQueued();
}

// While the scenes are visited, the frame's render draws the passes in their
// place. A render running (a script's draw inside it) renders what was queued
// since its command began, and only then may the passes be taken again.
void RenderTexture::drawQueued() {
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    // Returns without rendering in two cases: during the scene visit with no render running, and
    // while a group is open in the renderer. Otherwise the queue is rendered right here, so the
    // texture is up to date when end returns.
    if ((director->isVisitingScenes() && !renderer->isRendering()) || renderer->isGroupOpen()) return;
    renderer->render();
    // Inside an outer render, commands queued earlier may still refer to their passes, so the
    // count is kept.
    if (!renderer->isRendering()) passesUsed_ = 0;
}

// An empty pass that does nothing but clear. clearDepth and clearStencil work alike, with flags
// that leave the other buffers' contents alone.
void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::clearDepth(float depthValue) {
    beginPass(ClearValues{Color4F(), depthValue, 0, CLEAR_DEPTH});
    end();
}

void RenderTexture::clearStencil(int stencilValue) {
    beginPass(ClearValues{Color4F(), 0.0f, stencilValue, CLEAR_STENCIL});
    end();
}

void RenderTexture::onBegin(Pass& pass, const ClearValues& clear) {
    Director* director = Director::getInstance();
    // Pushed before the usable check because onEnd pops in either case.
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    // Remembered in the pass so that onEnd undoes exactly what was done here, even if the context
    // changes in between.
    pass.drawing = usable();
    if (!pass.drawing) return;
    const Size size = texture_->getContentSize();
    // Unless the caller's matrix is kept, one unit is one point of the texture, with the origin at
    // its lower left. A 100 by 50 point texture at scale 2 thus spreads over 200 by 100 pixels.
    if (!keepMatrix_) {
        director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION,
                             Mat4::createOrthographicOffCenter(0, size.width, 0, size.height, -1024, 1024));
    }
    // The framebuffer in use until now is kept for onEnd, which lets passes nest. The clipping in
    // force there is suspended, as it belongs to the outer drawing.
    pass.outerFramebuffer = frameBuffer_->begin();
    pass.outerClipping.suspend();
    if (virtualViewport_) {
        // Places the full view so that rtBegin_ falls on the texture's corner. With a full
        // rectangle 480 wide at 0, a viewport 960 wide and rtBegin_.x at 100, the ratio is 2 and
        // the viewport starts at x = -200.
        const float xRatio = fullViewport_.size.width / fullRect_.size.width;
        const float yRatio = fullViewport_.size.height / fullRect_.size.height;
        // The script's rectangles may hold any float: each edge is held at
        // int's ends.
        glViewport(saturatedInt((fullRect_.origin.x - rtBegin_.x) * xRatio),
                   saturatedInt((fullRect_.origin.y - rtBegin_.y) * yRatio), saturatedInt(fullViewport_.size.width),
                   saturatedInt(fullViewport_.size.height));
    } else {
        glViewport(0, 0, pixelsWide_, pixelsHigh_);
    }
    clearBuffers(clear);
}

void RenderTexture::clearBuffers(const ClearValues& clear) {
    // The flags go straight to glClear, which raises an error and clears nothing if given a bit it
    // does not know, so others are masked off.
    const unsigned int bits = clear.flags & (CLEAR_COLOR | CLEAR_DEPTH | CLEAR_STENCIL);
    if (!bits) return;
    GLfloat colour[4];
    GLfloat depth = 0;
    GLint stencil = 0;
    // Clear values are global GL state. They are saved and put back so that a later glClear
    // elsewhere still uses its own.
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencil);
    glClearColor(clear.color.r, clear.color.g, clear.color.b, clear.color.a);
    glClearDepth(clear.depth);
    glClearStencil(clear.stencil);
    glClear(bits);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClearDepth(depth);
    glClearStencil(stencil);
}

void RenderTexture::onEnd(Pass& pass) {
    Director::getInstance()->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    // A pass that never switched the framebuffer has only the projection to undo.
    if (!pass.drawing) return;
    pass.drawing = false;
    // The outer framebuffer is back before its clipping resumes, the reverse of the order in
    // onBegin.
    FrameBuffer::restore(pass.outerFramebuffer);
    pass.outerClipping.resume();
}

// ---- drawing ----

void RenderTexture::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const VisitGuard guard(this);
    if (!guard.entered()) return;
    // The sprite and the texture's own drawing are this node's: they draw
    // only for the cameras its mask names.
    if (!isVisible() || !isSeenByVisitingCamera()) return;
    const Mat4 modelView = parentTransform * getNodeToParentTransform();
    // Held for its visit: a render inside it may give this another sprite.
    if (const RefPtr<Sprite> sprite{sprite_}) sprite->visit(renderer, modelView, parentFlags);
    drawHeld(renderer, modelView, parentFlags);
}

void RenderTexture::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // visit does not walk the children, so this is where they are drawn, into the texture and only
    // with autoDraw_ on.
    if (!autoDraw_ || !usable()) return;
    const ClippingNode::OwnStencilBuffer ownStencil;
    beginPass(ClearValues{clearColor_, clearDepth_, clearStencil_, clearFlags_});
    // A copy, so a child that changes the list during its visit does not disturb the walk.
    const Vector<Node*> children(childList().held());
    for (Node* child : children) {
        // The sprite shows this very texture; drawing it into the texture would read and write the
        // same pixels at once, which GL leaves undefined.
        if (child != sprite_) child->visit(renderer, transform, flags);
    }
    end();
}

// ---- reading back ----

Image* RenderTexture::newImage(bool flipImage) {
    if (!usable()) return nullptr;
    // Renders finished passes first so that they appear in the image. Where drawQueued holds back,
    // as during the scene visit, the image shows what the texture held before.
    drawQueued();
    // The pixels are read back as RGBA bytes whatever the texture's format, hence four bytes each.
    // A pack alignment of 1 keeps the rows free of padding, as this size assumes.
    const size_t rowBytes = static_cast<size_t>(pixelsWide_) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<size_t>(pixelsHigh_));
    const GLuint outerFramebuffer = frameBuffer_->begin();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixelsWide_, pixelsHigh_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    FrameBuffer::restore(outerFramebuffer);
    // GL delivers the bottom row first. Swapping rows from both ends inwards puts the top first:
    // with 5 rows, 0 trades with 4 and 1 with 3, while 2 stays.
    if (flipImage) {
        for (int top = 0, bottom = pixelsHigh_ - 1; top < bottom; ++top, --bottom) {
            std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(top * rowBytes),
                             pixels.begin() + static_cast<ptrdiff_t>((top + 1) * rowBytes),
                             pixels.begin() + static_cast<ptrdiff_t>(bottom * rowBytes));
        }
    }
    auto* image = new Image();
    return autoreleasedIf(image, image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()),
                                                        pixelsWide_, pixelsHigh_, 8));
}

bool RenderTexture::saveToFile(const std::string& filename, Image::Format format, bool isRGBA,
                               const SaveCallback& callback) {
    if (format != Image::Format::JPG && format != Image::Format::PNG) {
        log("RenderTexture: \"%s\" not saved: format %d is neither JPEG (0) nor PNG (1)", filename.c_str(),
            static_cast<int>(format));
        return false;
    }
    return writeImage(filename, format, isRGBA, callback);
}

bool RenderTexture::saveToFile(const std::string& filename, bool isRGBA, const SaveCallback& callback) {
    std::string lower = filename;
    // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes,
    // hence the cast. Lower-casing lets "Shot.PNG" count as a PNG; the file keeps the name as
    // given.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto endsWith = [&](const char* suffix) {
        const std::string tail(suffix);
        // The length test comes first, as the subtraction would wrap around for a name shorter
        // than the suffix.
        return lower.size() >= tail.size() && lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith(".png")) return writeImage(filename, Image::Format::PNG, isRGBA, callback);
    // JPEG has no alpha channel, so the caller's isRGBA is not passed on.
    if (endsWith(".jpg") || endsWith(".jpeg")) return writeImage(filename, Image::Format::JPG, false, callback);
    log("RenderTexture: \"%s\" not saved: the name is neither .png nor .jpg", filename.c_str());
    return false;
}

bool RenderTexture::writeImage(const std::string& filename, Image::Format format, bool isRGBA,
                               const SaveCallback& callback) {
    // Checked before the read-back, so a refused name costs no GL work.
    if (!staysInside(filename)) {
        log("RenderTexture: \"%s\" not saved: the name leaves the writable folder", filename.c_str());
        return false;
    }
    // Flipped because image files start with the top row. The image is autoreleased, so no path
    // below has to release it.
    Image* image = newImage(true);
    const std::string path = FileUtils::getInstance()->getWritablePath() + filename;
    if (!image || !image->saveAs(path, format, !isRGBA || format == Image::Format::JPG)) {
        log("RenderTexture: \"%s\" could not be written", path.c_str());
        return false;
    }
    if (callback) {
        // The callback runs later from the main thread's queue, not inside this call, and only
        // after a successful write. The RefPtr keeps this object alive until then, and callback
        // and path are copied because the caller's may be gone.
        RefPtr<RenderTexture> self(this);
        MainThreadQueue::post([self, callback, path]() { callback(self.get(), path); });
    }
    return true;
}

} // namespace cocos2d
