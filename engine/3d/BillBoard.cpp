#include "3d/BillBoard.h"

#include "2d/Camera.h"

namespace cocos2d {

namespace {

template <class Init>
BillBoard* makeBillBoard(BillBoard::Mode mode, Init&& init) {
    auto* board = new BillBoard();
    if (!init(board)) {
        delete board;
        return nullptr;
    }
    board->setMode(mode);
    board->autorelease();
    return board;
}

Vec3 matrixColumn(const Mat4& matrix, int column) {
    return Vec3(matrix.m[column * 4], matrix.m[column * 4 + 1], matrix.m[column * 4 + 2]);
}

} // namespace

BillBoard* BillBoard::create(Mode mode) {
    return makeBillBoard(mode, [](BillBoard* made) { return made->init(); });
}

BillBoard* BillBoard::create(const std::string& filename, Mode mode) {
    return makeBillBoard(mode, [&](BillBoard* made) { return made->initWithFile(filename); });
}

BillBoard* BillBoard::create(const std::string& filename, const Rect& rect, Mode mode) {
    return makeBillBoard(mode, [&](BillBoard* made) { return made->initWithFile(filename, rect); });
}

BillBoard* BillBoard::createWithTexture(Texture2D* texture, Mode mode) {
    return makeBillBoard(mode, [&](BillBoard* made) { return texture && made->initWithTexture(texture); });
}

void BillBoard::setMode(Mode mode) {
    if (mode == Mode::VIEW_POINT_ORIENTED || mode == Mode::VIEW_PLANE_ORIENTED) mode_ = mode;
}

Mat4 BillBoard::facingTransform(const Mat4& transform, const Mat4& cameraWorld) const {
    const Vec2& anchor = getAnchorPointInPoints();
    const Vec3 place = transform.transformPoint(Vec3(anchor.x, anchor.y, 0.0f));
    const float scaleX = matrixColumn(transform, 0).length();
    const float scaleY = matrixColumn(transform, 1).length();
    Vec3 up = matrixColumn(cameraWorld, 1).getNormalized();
    Vec3 towards = mode_ == Mode::VIEW_PLANE_ORIENTED ? matrixColumn(cameraWorld, 2).getNormalized()
                                                      : (matrixColumn(cameraWorld, 3) - place).getNormalized();
    if (towards.length() == 0.0f) return transform;
    Vec3 side = up.cross(towards).getNormalized();
    if (side.length() == 0.0f) side = matrixColumn(cameraWorld, 0).getNormalized();
    up = towards.cross(side);
    Mat4 facing;
    const Vec3 axes[3] = {side * scaleX, up * scaleY, towards};
    for (int column = 0; column < 3; ++column) {
        facing.m[column * 4] = axes[column].x;
        facing.m[column * 4 + 1] = axes[column].y;
        facing.m[column * 4 + 2] = axes[column].z;
        facing.m[column * 4 + 3] = 0.0f;
    }
    facing.m[12] = place.x;
    facing.m[13] = place.y;
    facing.m[14] = place.z;
    facing.m[15] = 1.0f;
    return facing * Mat4::createTranslation(-anchor.x, -anchor.y, 0.0f);
}

void BillBoard::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    const Camera* camera = Camera::getVisitingCamera();
    Sprite::draw(renderer, camera ? facingTransform(transform, camera->getNodeToWorldTransform()) : transform, flags);
}

} // namespace cocos2d
