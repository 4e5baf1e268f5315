#pragma once

#include "2d/Node.h"
#include "base/Types.h"
#include "renderer/FrameBuffer.h"
#include "renderer/SuspendedClipping.h"
#include "renderer/Texture2D.h"
#include "resources/Image.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

class Sprite;

// Draws into a texture of its own: between begin (or beginWithClear) and
// end, what nodes draw lands in the texture, whatever their global z (which
// orders them within the pass), world point (x, y) on its pixel (x, y) from
// the bottom left. A begin never ended is closed where the frame renders (or
// dropped with what a GLNode's draw queued, when the draw returns), and an
// end without a begin is ignored, each with a log line (see Renderer). A
// sprite of the render texture shows the texture (flipped, as GL keeps rows
// bottom first) at the node's place. With auto-draw on, each frame clears
// the texture by the clear flags and draws the children into it. Drawing
// queued outside the director's visit of the scenes (from a scheduled
// callback, or from a GLNode's draw while the render runs) is drawn at
// end(), so what a script drew can be read back at once.
class RenderTexture : public Node {
public:
    // The GL clear bits the clear flags are made of.
    static constexpr unsigned int CLEAR_COLOR = 0x4000;
    static constexpr unsigned int CLEAR_DEPTH = 0x100;
    static constexpr unsigned int CLEAR_STENCIL = 0x400;
    static constexpr unsigned int DEPTH24_STENCIL8 = 0x88F0;

    static RenderTexture* create(int w, int h, Texture2D::PixelFormat format, GLuint depthStencilFormat);
    static RenderTexture* create(int w, int h, Texture2D::PixelFormat format);
    static RenderTexture* create(int w, int h);
    // Its children draw inside its own drawing, after its sprite.
    RenderTexture() {
        drawChildrenAfterItself();
        setDrawingGroup(DrawingGroup::kAfter);
    }
    ~RenderTexture() override;

    // False (logged) for a size of 0 or less or beyond the GL limit.
    bool initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format, GLuint depthStencilFormat);
    bool initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format);

    virtual void begin();
    virtual void beginWithClear(float r, float g, float b, float a);
    virtual void beginWithClear(float r, float g, float b, float a, float depthValue);
    virtual void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
    virtual void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue,
                                unsigned int flags);
    virtual void end();
    void endToLua() { end(); }
    void clear(float r, float g, float b, float a);
    virtual void clearDepth(float depthValue);
    virtual void clearStencil(int stencilValue);

    const Color4F& getClearColor() const { return clearColor_; }
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    float getClearDepth() const { return clearDepth_; }
    void setClearDepth(float depth) { clearDepth_ = depth; }
    int getClearStencil() const { return clearStencil_; }
    void setClearStencil(int stencil) { clearStencil_ = stencil; }
    unsigned int getClearFlags() const { return clearFlags_; }
    void setClearFlags(unsigned int flags) { clearFlags_ = flags; }
    bool isAutoDraw() const { return autoDraw_; }
    void setAutoDraw(bool autoDraw) { autoDraw_ = autoDraw; }
    void setKeepMatrix(bool keepMatrix) { keepMatrix_ = keepMatrix; }
    // Draws the part of the world from rtBegin into the texture as the
    // window would show fullRect in fullViewport.
    void setVirtualViewport(const Vec2& rtBegin, const Rect& fullRect, const Rect& fullViewport);

    Sprite* getSprite() const { return sprite_; }
    // The sprite is linked as this node's own drawing (see Node::linkNode):
    // one that holds this render texture, or would reach too deep, is refused
    // (logged).
    void setSprite(Sprite* sprite);

    // The pixels drawn so far, as an autoreleased image: top row first when
    // flipped, else bottom row first. Null without content.
    Image* newImage(bool flipImage = true);

    // Writes the pixels drawn so far to the name under the writable path, as
    // a JPEG (format 0) or PNG (1), or by the name's extension; RGBA keeps a
    // PNG's alpha. Answers whether it wrote; the callback, if any, runs on
    // the main thread after the frame with this and the full path.
    using SaveCallback = std::function<void(RenderTexture*, const std::string&)>;
    bool saveToFile(const std::string& filename, Image::Format format, bool isRGBA = true,
                    const SaveCallback& callback = nullptr);
    bool saveToFile(const std::string& filename, bool isRGBA = true, const SaveCallback& callback = nullptr);

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    // What the render around one begin/end pair had set when the pass began
    // drawing into the texture, which its end puts back; kept for the frame
    // that runs the pass's steps, each pass its own, so passes nest.
    struct Pass {
        bool drawing = false;
        GLuint outerFramebuffer = 0;
        SuspendedClipping outerClipping;
    };
    struct ClearValues {
        Color4F color;
        float depth = 0.0f;
        int stencil = 0;
        unsigned int flags = 0;
    };

    Pass& nextPass();
    void beginPass(const ClearValues& clear);
    void onBegin(Pass& pass, const ClearValues& clear);
    static void clearBuffers(const ClearValues& clear);
    void onEnd(Pass& pass);
    // Draws what was queued outside the scenes' visit now.
    void drawQueued();
    bool usable() const;
    bool writeImage(const std::string& filename, Image::Format format, bool isRGBA, const SaveCallback& callback);

    Texture2D* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    std::unique_ptr<FrameBuffer> frameBuffer_;
    unsigned int generation_ = 0;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Color4F clearColor_;
    float clearDepth_ = 0.0f;
    int clearStencil_ = 0;
    unsigned int clearFlags_ = 0;
    bool autoDraw_ = false;
    bool keepMatrix_ = false;
    bool virtualViewport_ = false;
    Vec2 rtBegin_;
    Rect fullRect_;
    Rect fullViewport_;
    std::vector<std::unique_ptr<Pass>> passes_;
    size_t passesUsed_ = 0;
    unsigned int passesFrame_ = 0;
};

} // namespace cocos2d
