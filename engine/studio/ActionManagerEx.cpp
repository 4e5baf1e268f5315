/*
 * Keeps the UI actions read from JSON, grouped by file name, and plays or stops them by name. Text
 * is parsed into a document, the document is read into action objects, and these join the list of
 * their file, where the lookups behind play and stop find them.
 */
#include "studio/ActionManagerEx.h"

#include "2d/Node.h"
#include "base/Log.h"
#include "studio/UiActionReader.h"

#include <cstring>

namespace cocostudio {

namespace {

ActionManagerEx* sharedActionManagerEx = nullptr;

// Drops the folders, with either kind of slash, so "ui/menu.json" and "menu.json" name the same
// group. Files of the same name in different folders therefore share one group, and a null name
// becomes the empty key.
std::string actionFileKey(const char* jsonName) {
    const std::string path = jsonName ? jsonName : "";
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

ActionManagerEx* ActionManagerEx::getInstance() {
    if (!sharedActionManagerEx) sharedActionManagerEx = new ActionManagerEx();
    return sharedActionManagerEx;
}

void ActionManagerEx::destroyInstance() {
    ActionManagerEx* manager = sharedActionManagerEx;
    // The shared pointer is cleared first, so a getInstance call made while the actions stop
    // creates a new manager instead of returning the dying one.
    sharedActionManagerEx = nullptr;
    if (!manager) return;
    manager->releaseActions();
    manager->release();
}

bool ActionManagerEx::initWithDictionary(const char* jsonName, const rapidjson::Value& dic, cocos2d::Ref* root) {
    // Actions are read into a local list, so a malformed file adds none of them. A root that is no
    // Node is passed on as null.
    cocos2d::Vector<ActionObject*> read;
    std::string error;
    if (!readUiActions(dic, dynamic_cast<cocos2d::Node*>(root), &read, &error)) {
        cocos2d::log("ActionManagerEx: the actions of \"%s\" are malformed: %s", jsonName ? jsonName : "",
                     error.c_str());
        return false;
    }
    // Reading a file again appends to its group; of two actions with one name, getActionByName
    // returns the earlier.
    actions_[actionFileKey(jsonName)].pushBack(read);
    return true;
}

bool ActionManagerEx::initWithJsonText(const char* jsonName, const std::string& text, cocos2d::Ref* root) {
    rapidjson::Document document;
    // The iterative parser keeps deep nesting from using up the call stack. Empty text counts as a
    // parse error.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError()) {
        cocos2d::log("ActionManagerEx: \"%s\" is no JSON (offset %zu)", jsonName ? jsonName : "",
                     document.GetErrorOffset());
        return false;
    }
    return initWithDictionary(jsonName, document, root);
}

ActionObject* ActionManagerEx::getActionByName(const char* jsonName, const char* actionName) {
    const auto found = actions_.find(actionFileKey(jsonName));
    if (found == actions_.end() || !actionName) return nullptr;
    for (ActionObject* action : found->second) {
        if (std::strcmp(action->getName(), actionName) == 0) return action;
    }
    return nullptr;
}

ActionObject* ActionManagerEx::playActionByName(const char* jsonName, const char* actionName) {
    return playActionByName(jsonName, actionName, nullptr);
}

ActionObject* ActionManagerEx::playActionByName(const char* jsonName, const char* actionName,
                                                cocos2d::CallFunc* func) {
    ActionObject* action = getActionByName(jsonName, actionName);
    if (action) action->play(func);
    return action;
}

ActionObject* ActionManagerEx::stopActionByName(const char* jsonName, const char* actionName) {
    ActionObject* action = getActionByName(jsonName, actionName);
    if (action) action->stop();
    return action;
}

void ActionManagerEx::releaseActions() {
    // The map is emptied before any action stops, so code run by a stop cannot disturb this loop
    // by changing the map. The local copy keeps the actions referenced until the loop ends.
    auto actions = std::move(actions_);
    actions_.clear();
    for (auto& file : actions) {
        for (ActionObject* action : file.second) action->stop();
    }
}

} // namespace cocostudio
