/*
 * Looks states up by program pointer, creating a missing one on first request and keeping a
 * reference to it. The instance is made on first use; after destroyInstance, the next getInstance
 * starts with an empty map.
 */
#include "renderer/GLProgramStateCache.h"

#include "renderer/GLProgramState.h"

namespace cocos2d {

namespace {
GLProgramStateCache* sharedStateCache = nullptr;
}

GLProgramStateCache* GLProgramStateCache::getInstance() {
    if (!sharedStateCache) sharedStateCache = new GLProgramStateCache();
    return sharedStateCache;
}

void GLProgramStateCache::destroyInstance() {
    delete sharedStateCache;
    sharedStateCache = nullptr;
}

GLProgramStateCache::~GLProgramStateCache() {
    for (auto& entry : states_) entry.second->release();
}

GLProgramState* GLProgramStateCache::getGLProgramState(GLProgram* program) {
    auto found = states_.find(program);
    if (found != states_.end()) return found->second;
    GLProgramState* state = GLProgramState::create(program);
    // A failed creation is not stored, so the next request for the program tries again.
    if (!state) return nullptr;
    state->retain();
    states_.emplace(program, state);
    return state;
}

void GLProgramStateCache::removeUnusedGLProgramState() {
    for (auto it = states_.begin(); it != states_.end();) {
        // A count of 1 is the reference taken in getGLProgramState: nothing else retains the
        // state.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = states_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace cocos2d
