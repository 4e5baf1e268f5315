// "TextureCube": a cube map of six pictures.
#include "auto/3d/ThreeDClasses.h"

#include "3d/TextureCube.h"

using cocos2d::TextureCube;
using namespace jsb;

#define JSB_3D_TEXTURECUBE_FUNCTIONS(F) JSB_3D_METHOD(TextureCube, reloadTexture, F)

// "create" converts all six names before it reports a failure.
#define JSB_3D_TEXTURECUBE_STATICS(F) JSB_3D_STATIC(TextureCube, create, F)

JSB_3D_CLASS(TextureCube, js_cocos2dx_Texture2D_prototype, JSB_3D_TEXTURECUBE_FUNCTIONS, JSB_3D_TEXTURECUBE_STATICS)
