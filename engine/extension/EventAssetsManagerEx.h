/*
 * Declares the report an assets manager sends and the listener that receives it. The event is a
 * snapshot: its fields are set once in the constructor and afterwards only read through getters.
 * The listener pairs a manager with a callback taking that event type, so receivers need no cast
 * of their own. The two differ in ownership: the event holds a counted reference to the manager,
 * the listener a bare pointer.
 */
#pragma once

#include "base/RefPtr.h"
#include "events/Event.h"
#include "events/EventListenerCustom.h"

#include <functional>
#include <string>

namespace cocos2d {
namespace extension {

class AssetsManagerEx;

// What an assets manager reports to its listeners.
class EventAssetsManagerEx : public EventCustom {
public:
    // Values count up from 0 in this order, ERROR_DECOMPRESS being 10, so inserting a code in the
    // middle renumbers those after it.
    enum class EventCode {
        ERROR_NO_LOCAL_MANIFEST,
        ERROR_DOWNLOAD_MANIFEST,
        ERROR_PARSE_MANIFEST,
        NEW_VERSION_FOUND,
        ALREADY_UP_TO_DATE,
        UPDATE_PROGRESSION,
        ASSET_UPDATED,
        ERROR_UPDATING,
        UPDATE_FINISHED,
        UPDATE_FAILED,
        ERROR_DECOMPRESS,
    };

    EventAssetsManagerEx(const std::string& eventName, AssetsManagerEx* manager, const EventCode& code,
                         float percent = 0, float percentByFile = 0, const std::string& assetId = "",
                         const std::string& message = "", int curleCode = 0, int curlmCode = 0);

    AssetsManagerEx* getAssetsManagerEx() const { return manager_.get(); }
    EventCode getEventCode() const { return code_; }
    // A reference into the event, valid only as long as the event; copy it to keep it longer.
    const std::string& getAssetId() const { return assetId_; }
    const std::string& getMessage() const { return message_; }
    float getPercent() const { return percent_; }
    float getPercentByFile() const { return percentByFile_; }
    int getCURLECode() const { return curleCode_; }
    int getCURLMCode() const { return curlmCode_; }

private:
    // Counted, so the manager stays alive at least as long as an event naming it.
    RefPtr<AssetsManagerEx> manager_;
    EventCode code_;
    float percent_;
    float percentByFile_;
    std::string assetId_;
    std::string message_;
    int curleCode_;
    int curlmCode_;
};

// Hears the events of one assets manager.
class EventListenerAssetsManagerEx : public EventListenerCustom {
public:
    using Callback = std::function<void(EventAssetsManagerEx*)>;

    static EventListenerAssetsManagerEx* create(AssetsManagerEx* manager, const Callback& callback);
    // Leaves the manager null and the callback empty, so checkAvailable is false until init has
    // run.
    EventListenerAssetsManagerEx() = default;

    bool init(AssetsManagerEx* manager, const Callback& callback);
    bool checkAvailable() override;
    EventListenerAssetsManagerEx* clone() override;

private:
    // Not counted: the listener does not keep the manager alive.
    const AssetsManagerEx* manager_ = nullptr;
    Callback onAssetsManagerEvent_;
};

} // namespace extension
} // namespace cocos2d
