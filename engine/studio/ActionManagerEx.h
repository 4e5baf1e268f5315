#pragma once

#include "base/Ref.h"
#include "base/Vector.h"
#include "studio/ActionObject.h"

#include <rapidjson/document.h>

#include <string>
#include <unordered_map>

namespace cocos2d {
class CallFunc;
}

namespace cocostudio {

// The UI actions of the scene-editor files read so far, found by file and
// action name. A file is known by its name without folders, as the editor's
// files name each other. One instance, made on first use; destroyInstance
// lets it go (script objects of it then stand for nothing).
class ActionManagerEx : public cocos2d::Ref {
public:
    static ActionManagerEx* getInstance();
    static void destroyInstance();

    // Adds the actions of a file's root object (see UiActionReader.h) for the
    // nodes under `root` (a node, else the actions have no nodes). A
    // malformed list adds nothing, logs one line and gives false.
    bool initWithDictionary(const char* jsonName, const rapidjson::Value& dic, cocos2d::Ref* root);
    // The same over a file's JSON text.
    bool initWithJsonText(const char* jsonName, const std::string& text, cocos2d::Ref* root);

    ActionObject* getActionByName(const char* jsonName, const char* actionName);
    ActionObject* playActionByName(const char* jsonName, const char* actionName);
    ActionObject* playActionByName(const char* jsonName, const char* actionName, cocos2d::CallFunc* func);
    ActionObject* stopActionByName(const char* jsonName, const char* actionName);
    // Stops and forgets every action.
    void releaseActions();

private:
    std::unordered_map<std::string, cocos2d::Vector<ActionObject*>> actions_;
};

} // namespace cocostudio
