#pragma once

namespace cocos2d {

// One thing to draw in a frame, queued by a node's draw and run by the
// renderer in global z order.
class RenderCommand {
public:
    enum class Type { UNKNOWN, QUAD, TRIANGLES, CUSTOM, GROUP, MESH };

    virtual ~RenderCommand() = default;
    Type getType() const { return type_; }
    // Quads or triangles: the renderer copies them as they are queued.
    bool isTriangles() const { return type_ == Type::QUAD || type_ == Type::TRIANGLES; }
    float getGlobalOrder() const { return globalOrder_; }

protected:
    explicit RenderCommand(Type type) : type_(type) {}
    void setGlobalOrder(float globalOrder) { globalOrder_ = globalOrder; }

private:
    Type type_;
    float globalOrder_ = 0.0f;
};

} // namespace cocos2d
