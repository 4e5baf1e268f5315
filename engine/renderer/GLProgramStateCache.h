#pragma once

#include <unordered_map>

namespace cocos2d {

class GLProgram;
class GLProgramState;

// The shared state of each program, for nodes that draw with a program's
// plain state.
class GLProgramStateCache {
public:
    static GLProgramStateCache* getInstance();
    static void destroyInstance();

    GLProgramState* getGLProgramState(GLProgram* program);
    // Lets go of the states that only the cache still holds.
    void removeUnusedGLProgramState();

private:
    GLProgramStateCache() = default;
    ~GLProgramStateCache();

    std::unordered_map<GLProgram*, GLProgramState*> states_;
};

} // namespace cocos2d
