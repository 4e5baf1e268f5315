#pragma once

#include "app/Director.h"
#include "events/EventDispatcher.h"
#include "extension/AssetsManagerEx.h"
#include "network/HttpClient.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the tests of the assets manager share.

// Ends the HTTP client, and its thread, once a test program's tests are done.
class HttpClientShutdown : public ::testing::Environment {
public:
    void TearDown() override { cocos2d::network::HttpClient::destroyInstance(); }
};
inline const bool httpClientShutdownRegistered = (::testing::AddGlobalTestEnvironment(new HttpClientShutdown), true);

// The main.js of a game that updates the storage folder from its bundled
// manifest and ends with its update, logging "update finished" or "update
// failed".
inline std::string updatingGameScript(const std::string& storage) {
    return "var manager = new cc.AssetsManager('bundled.manifest', '" + storage + "');\n"
           "var director = cc.Director.getInstance();\n"
           "var listener = cc.EventListenerAssetsManager.create(manager, function (event) {\n"
           "    var code = event.getEventCode();\n"
           "    if (code === 8) { log('update finished'); director.end(); }\n"
           "    if (code === 9) { log('update failed'); director.end(); }\n"
           "});\n"
           "director.getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);\n"
           "manager.update();\n";
}

// One asset of a manifest.
struct ManifestAsset {
    std::string path;
    std::string md5;
    bool compressed = false;
};

// The text of a manifest whose package (but in its own folder
// `packageFolder`, inside `base`), remote manifest and version file lie
// under `base`.
inline std::string manifestJson(const std::string& base, const std::string& version,
                                const std::vector<ManifestAsset>& assets, const std::string& searchPaths = "[]",
                                const std::string& packageFolder = "") {
    std::string text = "{\"packageUrl\": \"" + base + packageFolder + "\", \"remoteManifestUrl\": \"" + base +
                       "project.manifest\", \"remoteVersionUrl\": \"" + base + "version.manifest\", \"version\": \"" +
                       version + "\", \"searchPaths\": " + searchPaths + ", \"assets\": {";
    for (size_t i = 0; i < assets.size(); ++i) {
        text += (i ? ", \"" : "\"") + assets[i].path + "\": {\"md5\": \"" + assets[i].md5 + "\"" +
                (assets[i].compressed ? ", \"compressed\": true" : "") + "}";
    }
    return text + "}}";
}

// Collects a manager's event codes, and the asset and message of each
// failure, as "asset: message".
inline void collectEvents(cocos2d::extension::AssetsManagerEx* manager,
                          std::vector<cocos2d::extension::EventAssetsManagerEx::EventCode>& codes,
                          std::vector<std::string>& failures) {
    using cocos2d::extension::EventAssetsManagerEx;
    auto* listener = cocos2d::extension::EventListenerAssetsManagerEx::create(
        manager, [&codes, &failures](EventAssetsManagerEx* event) {
            const EventAssetsManagerEx::EventCode code = event->getEventCode();
            codes.push_back(code);
            if (code == EventAssetsManagerEx::EventCode::ERROR_UPDATING ||
                code == EventAssetsManagerEx::EventCode::ERROR_DECOMPRESS) {
                failures.push_back(event->getAssetId() + ": " + event->getMessage());
            }
        });
    cocos2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
}
