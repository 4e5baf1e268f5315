// "ShaderCache": named shader programs; "getInstance" gives the engine's
// cache with the built-in programs, `new` an empty one of its own.
#include "auto/cocos2dx/CoreUnit.h"

#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"

namespace {

// Exposes the store of named shader programs. Scripts know the class as "ShaderCache" while the
// engine type and the native names stay GLProgramCache. Programs are added and fetched by instance
// functions, and statics give or destroy the shared cache.
constexpr char js_cocos2dx_GLProgramCache_rootName[] = "cocos2d::GLProgramCache";

using cocos2d::GLProgramCache;
using namespace jsb;

} // namespace

// "Program" and "Shaders" in the script names stand for the engine's "GLProgram" and "GLPrograms":
// "loadDefaultShaders" runs loadDefaultGLPrograms.
#define JSB_GLPROGRAMCACHE_FUNCTIONS(F)                                                                           \
    F("addProgram", js_cocos2dx_GLProgramCache_addGLProgram, (Method<&GLProgramCache::addGLProgram>))             \
    F("getProgram", js_cocos2dx_GLProgramCache_getGLProgram, (Method<&GLProgramCache::getGLProgram>))             \
    F("loadDefaultShaders", js_cocos2dx_GLProgramCache_loadDefaultGLPrograms,                                     \
      (Method<&GLProgramCache::loadDefaultGLPrograms>))                                                           \
    F("reloadDefaultShaders", js_cocos2dx_GLProgramCache_reloadDefaultGLPrograms,                                 \
      (Method<&GLProgramCache::reloadDefaultGLPrograms>))

#define JSB_GLPROGRAMCACHE_STATICS(F)                                                                             \
    F("getInstance", js_cocos2dx_GLProgramCache_getInstance, (Static<&GLProgramCache::getInstance>))              \
    F("destroyInstance", js_cocos2dx_GLProgramCache_destroyInstance, (Static<&GLProgramCache::destroyInstance>))

// The third and fourth arguments show the split: the quoted name is for scripts, the bare one is
// the C++ type. Changing the quoted name alone breaks scripts, not the C++ side.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, GLProgramCache, GLProgramCache)
JSB_DEFINE_CLASS(js_cocos2dx, GLProgramCache, "ShaderCache", GLProgramCache, "cocos2d::GLProgramCache",
                 jsb::noParent, js_cocos2dx_GLProgramCache_constructor, JSB_GLPROGRAMCACHE_FUNCTIONS,
                 JSB_GLPROGRAMCACHE_STATICS)
