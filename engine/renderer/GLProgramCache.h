#pragma once

#include "base/Ref.h"

#include <string>
#include <unordered_map>

namespace cocos2d {

class GLProgram;

// The engine's built-in programs, by key.
extern const char* const SHADER_POSITION_TEXTURE_COLOR;
extern const char* const SHADER_POSITION_TEXTURE_COLOR_NO_MVP;
extern const char* const SHADER_POSITION_TEXTURE_ALPHA_TEST;
extern const char* const SHADER_POSITION_COLOR;
extern const char* const SHADER_POSITION_COLOR_NO_MVP;
extern const char* const SHADER_POSITION_TEXTURE;
extern const char* const SHADER_POSITION_TEXTURE_U_COLOR;
extern const char* const SHADER_POSITION_TEXTURE_A8_COLOR;
// Textured quads in gray (their luminance), with vertex colours, in world space.
extern const char* const SHADER_POSITION_GRAYSCALE;

// Named shader programs. The engine's instance holds the built-in programs
// (built once a GL context exists); a cache made with `new` starts empty and
// is separate from it.
class GLProgramCache : public Ref {
public:
    GLProgramCache() = default;
    ~GLProgramCache() override;

    static GLProgramCache* getInstance();
    static void destroyInstance();

    // Keeps (retains) the program under the key, replacing what was there.
    void addGLProgram(GLProgram* program, const std::string& key);
    GLProgram* getGLProgram(const std::string& key) const;
    // Builds every built-in program missing from the cache.
    void loadDefaultGLPrograms();
    // Rebuilds the built-in programs in place (their objects stay the same).
    void reloadDefaultGLPrograms();

private:
    std::unordered_map<std::string, GLProgram*> programs_;
};

} // namespace cocos2d
