/*
 * Keeps the start-up settings in typed fields whose initializers are the values used when the file
 * says nothing. The constructor is private, so getInstance is the way to an object, and it reads
 * the file before handing the object out. Text and presets are returned as copies, which stay good
 * after destroyInstance.
 */
#pragma once

#include "math/Geometry.h"

#include <rapidjson/document.h>
#include <string>
#include <vector>

// One entry of the simulator's screen-size list.
struct ScreenSizePreset {
    std::string title;
    int32_t width = 0;
    int32_t height = 0;
};

// The launch configuration: built-in defaults, overridden once from
// "config.json" (section "init_cfg" and the list "simulator_screen_size").
class LaunchConfig {
public:
    static LaunchConfig* getInstance();
    static void destroyInstance();

    void parseConfigFile();

    cocos2d::Size getViewSize() const { return viewSize_; }
    std::string getViewName() const { return viewName_; }
    std::string getEntry() const { return entry_; }
    bool isLandscape() const { return landscape_; }
    bool isWindowTop() const { return windowTop_; }
    int32_t getConsolePort() const { return consolePort_; }
    int32_t getUploadPort() const { return uploadPort_; }
    int32_t getDebugPort() const { return debugPort_; }
    // Valid indexes run from 0 to one less than this count. A negative index turns into a huge
    // unsigned number and is refused like one past the end.
    int32_t getSimulatorScreenSizeCount() const { return static_cast<int32_t>(presets_.size()); }
    // Throws std::out_of_range for an index outside the list.
    ScreenSizePreset getSimulatorScreenSize(int32_t index) const { return presets_.at(static_cast<size_t>(index)); }
    // A live reference that ends with the instance. The settings were copied out of the document
    // during parsing, so changing it does not change what the getters return.
    rapidjson::Document& getDocument() { return document_; }

private:
    LaunchConfig() = default;

    void readInitConfig(const rapidjson::Value& init);
    void readPresets(const rapidjson::Value& list);

    std::vector<ScreenSizePreset> presets_;
    // Width first and no smaller than the height, the same order that readInitConfig gives to a
    // configured size.
    cocos2d::Size viewSize_{960.0f, 640.0f};
    std::string viewName_ = "kavrin";
    std::string entry_ = "main.js";
    bool landscape_ = true;
    bool windowTop_ = false;
    int32_t consolePort_ = 6050;
    int32_t uploadPort_ = 6060;
    int32_t debugPort_ = 5086;
    rapidjson::Document document_;
};
