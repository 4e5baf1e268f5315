#include "base/Configuration.h"

#include "app/Director.h"
#include "app/GLView.h"
#include "base/EngineVersion.h"
#include "files/FileUtils.h"

#include <GL/gl.h>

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

void Configuration::destroyInstance() {
    Configuration* configuration = sharedConfiguration;
    sharedConfiguration = nullptr;
    if (configuration) configuration->release();
}

Configuration::Configuration() = default;

Configuration::~Configuration() {
    if (sharedConfiguration == this) sharedConfiguration = nullptr;
}

bool Configuration::init() {
    values_["cocos2d.x.version"] = Value(cocos2dVersion());
    values_["cocos2d.x.compiled_with_profiler"] = Value(false);
    values_["cocos2d.x.compiled_with_gl_state_cache"] = Value(true);
    values_["cocos2d.x.build_type"] = Value("RELEASE");
    gatherGPUInfo();
    return true;
}

void Configuration::gatherGPUInfo() {
    if (gathered_ || !glContextIsUp()) return;
    gathered_ = true;
    if (const auto* text = glGetString(GL_EXTENSIONS)) extensions_ = reinterpret_cast<const char*>(text);
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const auto* text = glGetString(name);
        const char* key = name == GL_VENDOR ? "gl.vendor" : name == GL_RENDERER ? "gl.renderer" : "gl.version";
        if (text) values_[key] = Value(reinterpret_cast<const char*>(text));
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &maxTextureUnits_);
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &maxModelviewStackDepth_);
    values_["gl.max_texture_size"] = Value(maxTextureSize_);
    values_["gl.max_texture_units"] = Value(maxTextureUnits_);
}

std::string Configuration::getInfo() const {
    std::vector<std::string> keys;
    for (const auto& entry : values_) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    std::string info = "{\n";
    for (const std::string& key : keys) info += "\t\"" + key + "\": " + values_.at(key).getDescription() + "\n";
    return info + "}\n";
}

void Configuration::loadConfigFile(const std::string& filename) {
    const ValueMap file = FileUtils::getInstance()->getValueMapFromFile(filename);
    auto data = file.find("data");
    if (data == file.end() || data->second.getType() != Value::Type::MAP) return;
    for (const auto& entry : data->second.asValueMap()) values_[entry.first] = entry.second;
}

const Value& Configuration::getValue(const std::string& key, const Value& defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void Configuration::setValue(const std::string& key, const Value& value) { values_[key] = value; }

bool Configuration::checkForGLExtension(const std::string& searchName) const {
    if (searchName.empty()) return false;
    size_t at = 0;
    while ((at = extensions_.find(searchName, at)) != std::string::npos) {
        const size_t end = at + searchName.size();
        if ((at == 0 || extensions_[at - 1] == ' ') && (end == extensions_.size() || extensions_[end] == ' ')) {
            return true;
        }
        at = end;
    }
    return false;
}

int Configuration::valueAsInt(const std::string& key, int fallback) const {
    auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second.asInt();
}

} // namespace cocos2d
