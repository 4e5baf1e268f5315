#pragma once

#include "base/Ref.h"
#include "base/Value.h"

#include <string>

namespace cocos2d {

// The engine's settings: a store of named values (loaded from a property
// list or set by scripts) and what the GPU can do. The GPU's limits are read
// the first time they are asked for with a GL context up; before that they
// hold fixed defaults.
class Configuration : public Ref {
public:
    static Configuration* getInstance();
    static void destroyInstance();

    Configuration();
    ~Configuration() override;

    bool init();
    // Reads the GPU's limits and extensions when a GL context is current.
    void gatherGPUInfo();
    std::string getInfo() const;
    // Merges the "data" dictionary of a property list into the store.
    void loadConfigFile(const std::string& filename);

    const Value& getValue(const std::string& key, const Value& defaultValue = Value::Null) const;
    void setValue(const std::string& key, const Value& value);

    bool checkForGLExtension(const std::string& searchName) const;
    bool supportsPVRTC() const { return checkForGLExtension("GL_IMG_texture_compression_pvrtc"); }
    bool supportsETC() const { return checkForGLExtension("GL_OES_compressed_ETC1_RGB8_texture"); }
    bool supportsS3TC() const { return checkForGLExtension("GL_EXT_texture_compression_s3tc"); }
    bool supportsATITC() const { return checkForGLExtension("GL_AMD_compressed_ATC_texture"); }
    bool supportsNPOT() const { return true; }
    bool supportsBGRA8888() const { return checkForGLExtension("GL_EXT_bgra"); }
    bool supportsDiscardFramebuffer() const { return checkForGLExtension("GL_EXT_discard_framebuffer"); }
    bool supportsShareableVAO() const { return checkForGLExtension("GL_ARB_vertex_array_object"); }
    int getMaxTextureSize() const { return gpu().maxTextureSize; }
    int getMaxModelviewStackDepth() const { return gpu().maxModelviewStackDepth; }
    int getMaxTextureUnits() const { return gpu().maxTextureUnits; }
    int getMaxSupportDirLightInShader() const { return valueAsInt("cocos2d.x.3d.max_dir_light_in_shader", 1); }
    int getMaxSupportPointLightInShader() const { return valueAsInt("cocos2d.x.3d.max_point_light_in_shader", 1); }
    int getMaxSupportSpotLightInShader() const { return valueAsInt("cocos2d.x.3d.max_spot_light_in_shader", 1); }
    int getAnimate3DQuality() const { return valueAsInt("cocos2d.x.3d.animate_quality", 2); }

private:
    struct GpuInfo {
        bool gathered = false;
        std::string vendor;
        std::string renderer;
        std::string version;
        std::string extensions;
        int maxTextureSize = 2048;
        int maxModelviewStackDepth = 16;
        int maxTextureUnits = 8;
    };

    // The GPU's information, read first when a GL context is up.
    const GpuInfo& gpu() const;
    int valueAsInt(const std::string& key, int fallback) const;

    ValueMap values_;
    mutable GpuInfo gpu_;
};

} // namespace cocos2d
