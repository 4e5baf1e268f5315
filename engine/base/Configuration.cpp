/*
 * Keeps one shared store of named settings and a snapshot of what the GL driver reports.
 * getInstance makes the object on first use and has init fill in the built-in entries;
 * loadConfigFile and setValue then overwrite entries by key. Questions about the GPU go through
 * gpu(), which asks the driver once, when a ready GL view first exists, and hands out the defaults
 * until then.
 */
#include "base/Configuration.h"

#include "app/Director.h"
#include "app/GLView.h"
#include "base/EngineVersion.h"
#include "files/FileUtils.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace cocos2d {

namespace {
Configuration* sharedConfiguration = nullptr;

bool glContextIsUp() {
    GLView* view = Director::getInstance()->getOpenGLView();
    return view && view->isOpenGLReady();
}
} // namespace

Configuration* Configuration::getInstance() {
    if (!sharedConfiguration) {
        sharedConfiguration = new Configuration();
        sharedConfiguration->init();
    }
    return sharedConfiguration;
}

// The pointer is cleared before the release, so that a getInstance call from then on builds a
// fresh object instead of returning the dying one.
void Configuration::destroyInstance() {
    Configuration* configuration = sharedConfiguration;
    sharedConfiguration = nullptr;
    if (configuration) configuration->release();
}

Configuration::Configuration() = default;

// Covers an object freed by a release from elsewhere, which getInstance must not return
// afterwards.
Configuration::~Configuration() {
    if (sharedConfiguration == this) sharedConfiguration = nullptr;
}

bool Configuration::init() {
    values_["cocos2d.x.version"] = Value(cocos2dVersion());
    values_["cocos2d.x.compiled_with_profiler"] = Value(false);
    values_["cocos2d.x.compiled_with_gl_state_cache"] = Value(true);
    values_["cocos2d.x.build_type"] = Value("RELEASE");
    return true;
}

void Configuration::gatherGPUInfo() { gpu(); }

const Configuration::GpuInfo& Configuration::gpu() const {
    // Asking too early is not remembered, so a later call with the context up still gathers.
    if (gpu_.gathered || !glContextIsUp()) return gpu_;
    gpu_.gathered = true;
    auto text = [](GLenum name) {
        const auto* chars = glGetString(name);
        // glGetString can return null, from which a std::string must not be built.
        return chars ? std::string(reinterpret_cast<const char*>(chars)) : std::string();
    };
    gpu_.vendor = text(GL_VENDOR);
    gpu_.renderer = text(GL_RENDERER);
    gpu_.version = text(GL_VERSION);
    gpu_.extensions = text(GL_EXTENSIONS);
    // A query that GL rejects leaves its argument untouched, so the default stands.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &gpu_.maxTextureSize);
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &gpu_.maxTextureUnits);
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &gpu_.maxModelviewStackDepth);
    return gpu_;
}

std::string Configuration::getInfo() const {
    std::vector<std::string> keys;
    for (const auto& entry : values_) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    std::string info = "{\n";
    for (const std::string& key : keys) info += "\t\"" + key + "\": " + values_.at(key).getDescription() + "\n";
    const GpuInfo& gpu = this->gpu();
    info += "\t\"gl.vendor\": " + gpu.vendor + "\n\t\"gl.renderer\": " + gpu.renderer + "\n\t\"gl.version\": " +
            gpu.version + "\n\t\"gl.max_texture_size\": " + std::to_string(gpu.maxTextureSize) +
            "\n\t\"gl.max_texture_units\": " + std::to_string(gpu.maxTextureUnits) + "\n";
    return info + "}\n";
}

void Configuration::loadConfigFile(const std::string& filename) {
    const ValueMap file = FileUtils::getInstance()->getValueMapFromFile(filename);
    auto data = file.find("data");
    // Without a "data" dictionary the store stays as it is.
    if (data == file.end() || data->second.getType() != Value::Type::MAP) return;
    for (const auto& entry : data->second.asValueMap()) values_[entry.first] = entry.second;
}

const Value& Configuration::getValue(const std::string& key, const Value& defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void Configuration::setValue(const std::string& key, const Value& value) { values_[key] = value; }

// Matches whole names in the space-separated list, since one name can begin another: in
// "GL_EXT_bgra_x GL_EXT_bgra", a search for GL_EXT_bgra rejects the match at 0, which '_' follows,
// and accepts the one at 14.
bool Configuration::checkForGLExtension(const std::string& searchName) const {
    if (searchName.empty()) return false;
    const std::string& extensions = gpu().extensions;
    size_t at = 0;
    while ((at = extensions.find(searchName, at)) != std::string::npos) {
        const size_t end = at + searchName.size();
        if ((at == 0 || extensions[at - 1] == ' ') && (end == extensions.size() || extensions[end] == ' ')) {
            return true;
        }
        at = end;
    }
    return false;
}

// The fallback serves an absent key alone; a stored value goes through asInt whatever its type.
int Configuration::valueAsInt(const std::string& key, int fallback) const {
    auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second.asInt();
}

} // namespace cocos2d
