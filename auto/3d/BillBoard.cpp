// "BillBoard": a sprite that faces the camera.
#include "auto/3d/ThreeDClasses.h"

#include "3d/BillBoard.h"
#include "renderer/Texture2D.h"

using cocos2d::BillBoard;
using cocos2d::Rect;
using cocos2d::Texture2D;
using namespace jsb;

namespace {

constexpr BillBoard::Mode billBoardPointMode = BillBoard::Mode::VIEW_POINT_ORIENTED;

BillBoard* createPlainBillBoard() { return BillBoard::create(billBoardPointMode); }

} // namespace

#define JSB_3D_BILLBOARD_FUNCTIONS(F) JSB_3D_METHOD(BillBoard, getMode, F) JSB_3D_METHOD(BillBoard, setMode, F)

// "create" tries, in order: nothing; a name; a mode; a name and a mode; a
// name and a rectangle; a name, a rectangle and a mode. Numbers are names
// (the string form comes first); the mode form takes what converts to an
// integer and is neither.
#define JSB_3D_BILLBOARD_STATICS(F)                                                                         \
    F("create", js_cocos2dx_3d_BillBoard_create,                                                            \
      (StaticOverloaded<                                                                                    \
          Candidate<&createPlainBillBoard>,                                                                 \
          Candidate<JSB_STATIC_MEMBER(BillBoard, create, BillBoard*(const std::string&, BillBoard::Mode)),  \
                    billBoardPointMode>,                                                                    \
          Candidate<JSB_STATIC_MEMBER(BillBoard, create, BillBoard*(BillBoard::Mode))>,                     \
          Candidate<JSB_STATIC_MEMBER(BillBoard, create,                                                    \
                                      BillBoard*(const std::string&, const Rect&, BillBoard::Mode)),        \
                    billBoardPointMode>>))                                                                  \
    F("createWithTexture", js_cocos2dx_3d_BillBoard_createWithTexture,                                      \
      (Static<&BillBoard::createWithTexture, billBoardPointMode>))

JSB_3D_CLASS(BillBoard, js_cocos2dx_Sprite_prototype, JSB_3D_BILLBOARD_FUNCTIONS, JSB_3D_BILLBOARD_STATICS)
