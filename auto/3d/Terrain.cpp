// "Terrain": a landscape from a height map; scripts get one through
// jsb.Terrain.create (hand-written) and cannot construct it.
#include "auto/3d/ThreeDClasses.h"

#include "3d/Terrain.h"
#include "renderer/Texture2D.h"

using cocos2d::Terrain;
using cocos2d::Vec2;
using namespace jsb;

namespace {

// Free functions that take the terrain first can be bound like methods. Each has a name of its
// own, so the candidates need no signature to tell the getHeight overloads apart.
float terrainHeightAtPoint(Terrain* terrain, const Vec2& point) { return terrain->getHeight(point); }
// Shares its count of two with the form that takes a point and a normal's place. That one is tried
// earlier, so getHeight(3, 4) first fails there, as 3 is no point, and then arrives here.
float terrainHeightAt(Terrain* terrain, float x, float z) { return terrain->getHeight(x, z); }
// The forms with a place for the normal never get this far (see NormalPlace).
float terrainHeightAtPointWithNormal(Terrain* terrain, const Vec2& point, NormalPlace) {
    // The last parameter has no name because it is not read; it gives this form its count of two.
    // The return satisfies the signature.
    return terrain->getHeight(point);
}
// The one form with three arguments, so the count alone selects it. Here too the place for the
// normal is left unread.
float terrainHeightWithNormal(Terrain* terrain, float x, float z, NormalPlace) { return terrain->getHeight(x, z); }

} // namespace

// "getHeight" tries a point; a point and a normal's place; two numbers; two
// numbers and a normal's place.
#define JSB_3D_TERRAIN_FUNCTIONS(F)                                                                       \
    JSB_3D_METHOD(Terrain, initHeightMap, F)                                                              \
    F("getIntersectionPoint", js_cocos2dx_3d_Terrain_getIntersectionPoint,                                \
      (Method<JSB_MEMBER(Terrain, getIntersectionPoint, cocos2d::Vec3(const cocos2d::Ray&) const)>))      \
    JSB_3D_METHOD(Terrain, setAlphaMap, F)                                                                \
    JSB_3D_METHOD(Terrain, setSkirtHeightRatio, F)                                                        \
    JSB_3D_METHOD(Terrain, convertToTerrainSpace, F)                                                      \
    F("getHeight", js_cocos2dx_3d_Terrain_getHeight,                                                      \
      (Overloaded<Candidate<&terrainHeightAtPoint>, Candidate<&terrainHeightAtPointWithNormal>,           \
                  Candidate<&terrainHeightAt>, Candidate<&terrainHeightWithNormal>>))                     \
    JSB_3D_METHOD(Terrain, initTextures, F)                                                               \
    JSB_3D_METHOD(Terrain, initProperties, F)                                                             \
    JSB_3D_METHOD(Terrain, getNormal, F)                                                                  \
    JSB_3D_METHOD(Terrain, setDrawWire, F)                                                                \
    JSB_3D_METHOD(Terrain, reload, F)                                                                     \
    F("setDetailMap", js_cocos2dx_3d_Terrain_setDetailMap,                                                \
      (AlwaysFails<Terrain, ConvertedAs<unsigned int>, AnyValue>))                                        \
    JSB_3D_METHOD(Terrain, getImageHeight, F)                                                             \
    JSB_3D_METHOD(Terrain, getMinHeight, F)                                                               \
    JSB_3D_METHOD(Terrain, setLODDistance, F)                                                             \
    JSB_3D_METHOD(Terrain, resetHeightMap, F)                                                             \
    JSB_3D_METHOD(Terrain, getMaxHeight, F)                                                               \
    JSB_3D_METHOD(Terrain, setMaxDetailMapAmount, F)                                                      \
    JSB_3D_METHOD(Terrain, setIsEnableFrustumCull, F)

// Unlike the plain class macro, this one takes the constructor as an argument, here the guarded
// one. The static list is empty because "create" is defined elsewhere by hand. In the method list,
// the signature given for "getIntersectionPoint" picks the overload that takes only a ray, so the
// script gets the point as the return value. "setDetailMap" is present but always fails, with its
// two arguments still described. The node prototype supplies the inherited calls.
JSB_3D_CLASS_WITH(Terrain, js_cocos2dx_Node_prototype, guardedConstructor<cocos2d::Terrain>, JSB_3D_TERRAIN_FUNCTIONS,
                  JSB_NO_FUNCTIONS)
