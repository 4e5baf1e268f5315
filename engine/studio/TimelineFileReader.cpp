/*
 * Turns the text of a scene export into a tree of nodes and an action with its timelines and key
 * frames. The text is parsed into a document first; then the tree is built from "nodeTree" and the
 * action from "action", with one function for each level of the file. A function that can fail
 * returns false or null and leaves the reason in one error string shared by them all, so its
 * caller only has to pass the failure up. The results go out to the caller last, once both halves
 * have succeeded.
 */
#include "studio/TimelineFileReader.h"

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "base/RefPtr.h"
#include "studio/ActionTimeline.h"
#include "studio/ActionTimelineData.h"
#include "studio/AppearanceFrames.h"
#include "studio/ControlFrames.h"
#include "studio/TransformFrames.h"

#include <rapidjson/document.h>

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cocostudio {
namespace timeline {

namespace {

using SceneJson = rapidjson::Value;

// Reads optional members of one object; the first wrong type is kept as the
// error and every later read is refused.
class SceneFields {
public:
    // Keeps a reference and a pointer only, so the object and the error string must outlive the
    // reader.
    SceneFields(const SceneJson& object, std::string* error) : object_(object), error_(error) {}

    // An absent key counts as success and leaves *out alone, so the caller presets the default
    // there. A key that is present must have the type T asks for; a JSON null is refused too. The
    // bool case stands before the integral one because bool is itself an integral type and would
    // otherwise be read as a number.
    template <class T>
    bool read(const char* key, T* out) {
        const auto found = object_.FindMember(key);
        if (found == object_.MemberEnd()) return true;
        const SceneJson& value = found->value;
        if constexpr (std::is_same<T, bool>::value) {
            if (!value.IsBool()) return fail(key, "a boolean");
            *out = value.GetBool();
        } else if constexpr (std::is_same<T, std::string>::value) {
            if (!value.IsString()) return fail(key, "a string");
            out->assign(value.GetString(), value.GetStringLength());
        } else if constexpr (std::is_integral<T>::value) {
            // IsInt refuses 2.0 and numbers outside the range of int, while the last case takes
            // integers as well, so "x": 5 is fine for a float.
            if (!value.IsInt()) return fail(key, "an integer");
            *out = static_cast<T>(value.GetInt());
        } else {
            if (!value.IsNumber()) return fail(key, "a number");
            *out = static_cast<T>(value.GetDouble());
        }
        return true;
    }

    // Starts from the present value of *out, so a missing key keeps the default. The range is
    // tested before the cast, which would turn 256 into 0.
    bool byte(const char* key, uint8_t* out) {
        int value = *out;
        if (!read(key, &value)) return false;
        if (value < 0 || value > 255) return fail(key, "within 0..255");
        *out = static_cast<uint8_t>(value);
        return true;
    }

    // Keeps the first reason only, and returns false so that a read can end with it. The string
    // must therefore be empty when reading starts.
    bool fail(const char* key, const char* expected) {
        if (error_->empty()) *error_ = std::string("\"") + key + "\" is not " + expected;
        return false;
    }

private:
    const SceneJson& object_;
    std::string* error_;
};

// The values of one frame type, read into a new frame of it.
using SceneFrameReader = std::function<Frame*(SceneFields&)>;

// Makes a reader for a kind with two numbers. A missing "x" or "y" reaches the setter as 0. The
// frame is created after both reads, so a wrong type leaves none behind.
template <class Kind, class Setter>
SceneFrameReader scenePairFrame(Setter set) {
    return [set](SceneFields& fields) -> Frame* {
        float x = 0, y = 0;
        if (!fields.read("x", &x) || !fields.read("y", &y)) return nullptr;
        Kind* frame = Kind::create();
        set(frame, x, y);
        return frame;
    };
}

// The type of initial picks the JSON type that is accepted: 0.0f takes a number, 0 an integer,
// true a boolean. The closure keeps the key as a bare pointer and ends up in a static table, so
// the key must last as long as the program, as a string literal does.
template <class Kind, class Value, class Setter>
SceneFrameReader sceneValueFrame(const char* key, Value initial, Setter set) {
    return [key, initial, set](SceneFields& fields) -> Frame* {
        Value value = initial;
        if (!fields.read(key, &value)) return nullptr;
        Kind* frame = Kind::create();
        set(frame, value);
        return frame;
    };
}

Frame* sceneColorFrame(SceneFields& fields) {
    cocos2d::Color3B color = cocos2d::Color3B::WHITE;
    if (!fields.byte("red", &color.r) || !fields.byte("green", &color.g) || !fields.byte("blue", &color.b)) {
        return nullptr;
    }
    ColorFrame* frame = ColorFrame::create();
    frame->setColor(color);
    return frame;
}

Frame* sceneAlphaFrame(SceneFields& fields) {
    uint8_t alpha = 255;
    if (!fields.byte("alpha", &alpha)) return nullptr;
    AlphaFrame* frame = AlphaFrame::create();
    frame->setAlpha(alpha);
    return frame;
}

Frame* sceneInnerActionFrame(SceneFields& fields) {
    int type = LoopAction, start = 0, end = 0, single = 0;
    if (!fields.read("innerActionType", &type) || !fields.read("startFrame", &start) ||
        !fields.read("endFrame", &end) || !fields.read("singleFrameIndex", &single)) {
        return nullptr;
    }
    InnerActionFrame* frame = InnerActionFrame::create();
    frame->setInnerActionType(static_cast<InnerActionType>(type));
    frame->setStartFrameIndex(start);
    frame->setEndFrameIndex(end);
    frame->setSingleFrameIndex(single);
    return frame;
}

// The table is built on the first call and shared from then on. As the same map comes back each
// time, an iterator from one call may be compared with end() of another, which sceneTimeline
// relies on.
const std::unordered_map<std::string, SceneFrameReader>& sceneFrameReaders() {
    static const std::unordered_map<std::string, SceneFrameReader> readers = {
        {"PositionFrame",
         scenePairFrame<PositionFrame>([](PositionFrame* f, float x, float y) { f->setPosition({x, y}); })},
        {"ScaleFrame", scenePairFrame<ScaleFrame>([](ScaleFrame* f, float x, float y) {
             f->setScaleX(x);
             f->setScaleY(y);
         })},
        {"SkewFrame", scenePairFrame<SkewFrame>([](SkewFrame* f, float x, float y) {
             f->setSkewX(x);
             f->setSkewY(y);
         })},
        {"RotationSkewFrame", scenePairFrame<RotationSkewFrame>([](RotationSkewFrame* f, float x, float y) {
             f->setSkewX(x);
             f->setSkewY(y);
         })},
        {"AnchorPointFrame",
         scenePairFrame<AnchorPointFrame>([](AnchorPointFrame* f, float x, float y) { f->setAnchorPoint({x, y}); })},
        {"RotationFrame",
         sceneValueFrame<RotationFrame>("rotation", 0.0f, [](RotationFrame* f, float v) { f->setRotation(v); })},
        {"ColorFrame", sceneColorFrame},
        {"AlphaFrame", sceneAlphaFrame},
        {"VisibleFrame", sceneValueFrame<VisibleFrame>("value", true, [](VisibleFrame* f, bool v) { f->setVisible(v); })},
        {"ZOrderFrame", sceneValueFrame<ZOrderFrame>("value", 0, [](ZOrderFrame* f, int v) { f->setZOrder(v); })},
        {"TextureFrame", sceneValueFrame<TextureFrame>("value", std::string(),
                                                        [](TextureFrame* f, const std::string& v) { f->setTextureName(v); })},
        {"EventFrame",
         sceneValueFrame<EventFrame>("value", std::string(), [](EventFrame* f, const std::string& v) { f->setEvent(v); })},
        {"InnerActionFrame", sceneInnerActionFrame},
    };
    return readers;
}

bool sceneObject(const SceneJson& value, const char* what, std::string* error) {
    if (value.IsObject()) return true;
    *error = std::string(what) + " is not an object";
    return false;
}

// A member that must be an array when present; null when absent.
bool sceneArray(const SceneJson& object, const char* key, const SceneJson** out, std::string* error) {
    // Three outcomes have to be told apart: absent gives true with null, an array gives true with
    // a pointer into the document, and another type gives false with the reason.
    const auto found = object.FindMember(key);
    *out = nullptr;
    if (found == object.MemberEnd()) return true;
    if (!found->value.IsArray()) return (*error = std::string("\"") + key + "\" is not an array", false);
    *out = &found->value;
    return true;
}

// A frame of that name in the cache wins over an image file. With an empty name that the cache
// does not know, the sprite gets no texture here.
cocos2d::Node* sceneNodeOf(const std::string& className, const std::string& fileName) {
    if (className != "Sprite") return cocos2d::Node::create();
    auto* sprite = new cocos2d::Sprite();
    sprite->autorelease();
    if (cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(fileName)) {
        sprite->setSpriteFrame(frame);
    } else if (!fileName.empty()) {
        sprite->setTexture(fileName);
    }
    return sprite;
}

// One node of the tree with its options (its children come separately).
cocos2d::Node* sceneNode(const SceneJson& object, std::string* error) {
    if (!sceneObject(object, "a node", error)) return nullptr;
    SceneFields fields(object, error);
    std::string className = "Node";
    if (!fields.read("classname", &className)) return nullptr;
    const auto found = object.FindMember("options");
    // An empty object for nodes without "options": the reads below find nothing in it and the
    // defaults stay.
    static const SceneJson noOptions(rapidjson::kObjectType);
    const SceneJson& options = found == object.MemberEnd() ? noOptions : found->value;
    if (!sceneObject(options, "\"options\"", error)) return nullptr;
    SceneFields option(options, error);
    std::string name, fileName;
    int tag = cocos2d::Node::INVALID_TAG, actionTag = 0, zOrder = 0;
    // Presence is noted apart from the value because 0 is a tag too: "actionTag": 0 gets an
    // ActionTimelineData, a missing key gets none.
    bool tagged = options.HasMember("actionTag"), visible = true;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    uint8_t opacity = 255;
    const bool read = option.read("name", &name) && option.read("fileName", &fileName) && option.read("tag", &tag) &&
                      option.read("actionTag", &actionTag) && option.read("ZOrder", &zOrder) &&
                      option.read("visible", &visible) && option.read("x", &x) && option.read("y", &y) &&
                      option.read("scaleX", &scaleX) && option.read("scaleY", &scaleY) &&
                      option.read("rotation", &rotation) && option.byte("opacity", &opacity);
    if (!read) return nullptr;
    cocos2d::Node* node = sceneNodeOf(className, fileName);
    node->setName(name);
    node->setTag(tag);
    node->setLocalZOrder(zOrder);
    node->setVisible(visible);
    node->setPosition(x, y);
    node->setScale(scaleX, scaleY);
    node->setRotation(rotation);
    node->setOpacity(opacity);
    if (tagged) node->setUserObject(ActionTimelineData::create(actionTag));
    return node;
}

// The tree, walked with a list of its own (no recursion on the file's depth).
cocos2d::Node* sceneTree(const SceneJson& top, std::string* error) {
    cocos2d::RefPtr<cocos2d::Node> root(sceneNode(top, error));
    if (!root) return nullptr;
    std::vector<std::pair<const SceneJson*, cocos2d::Node*>> pending{{&top, root.get()}};
    while (!pending.empty()) {
        // The entry is copied before it is popped, and the loop below may move the list's storage.
        // Taking the last entry first fills the subtrees in reverse, yet siblings join their
        // parent in file order: for a root with B and C, both are added, then C's children, then
        // B's.
        const auto [object, parent] = pending.back();
        pending.pop_back();
        const SceneJson* children = nullptr;
        if (!sceneArray(*object, "children", &children, error)) return nullptr;
        if (!children) continue;
        for (const SceneJson& childObject : children->GetArray()) {
            cocos2d::Node* child = sceneNode(childObject, error);
            if (!child) return nullptr;
            parent->addChild(child);
            // A child whose parent is not set was not taken in by addChild. Without this test its
            // whole subtree would be built apart from the tree.
            if (child->getParent() != parent) return (*error = "the tree is too deep", nullptr);
            pending.emplace_back(&childObject, child);
        }
    }
    return root.get();
}

Timeline* sceneTimeline(const SceneJson& object, std::string* error) {
    if (!sceneObject(object, "a timeline", error)) return nullptr;
    SceneFields fields(object, error);
    std::string type;
    int actionTag = 0;
    const SceneJson* frames = nullptr;
    if (!fields.read("frameType", &type) || !fields.read("actionTag", &actionTag) ||
        !sceneArray(object, "frames", &frames, error)) {
        return nullptr;
    }
    Timeline* timeline = Timeline::create();
    timeline->setActionTag(actionTag);
    const auto reader = sceneFrameReaders().find(type);
    // An unknown frame type, or absent frames, gives a timeline with its tag and no key frames
    // instead of an error; the frames of an unknown type are not looked at.
    if (reader == sceneFrameReaders().end() || !frames) return timeline;
    for (const SceneJson& frameObject : frames->GetArray()) {
        if (!sceneObject(frameObject, "a frame", error)) return nullptr;
        SceneFields frameFields(frameObject, error);
        int index = 0, tweenType = cocos2d::tweenfunc::Linear;
        bool tween = true;
        if (!frameFields.read("frameIndex", &index) || !frameFields.read("tween", &tween) ||
            !frameFields.read("tweenType", &tweenType)) {
            return nullptr;
        }
        // Tested while the index is still signed, since the cast to unsigned below would turn -1
        // into a huge index.
        if (index < 0) return (frameFields.fail("frameIndex", "0 or more"), nullptr);
        Frame* frame = reader->second(frameFields);
        if (!frame) return nullptr;
        frame->setFrameIndex(static_cast<unsigned int>(index));
        frame->setTween(tween);
        frame->setTweenType(cocos2d::tweenfunc::tweenTypeOf(tweenType));
        // The index has to be set before this, because addFrame places the frame by it. The file
        // may list frames in any order; those with equal indices keep the file's order.
        timeline->addFrame(frame);
    }
    return timeline;
}

// An empty object gives an action of duration 0 and speed 1 without timelines. One bad timeline
// fails the whole action.
ActionTimeline* sceneAction(const SceneJson& object, std::string* error) {
    if (!sceneObject(object, "\"action\"", error)) return nullptr;
    SceneFields fields(object, error);
    int duration = 0;
    float speed = 1.0f;
    const SceneJson* timelines = nullptr;
    if (!fields.read("duration", &duration) || !fields.read("speed", &speed) ||
        !sceneArray(object, "timelines", &timelines, error)) {
        return nullptr;
    }
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(duration);
    action->setTimeSpeed(speed);
    if (!timelines) return action;
    for (const SceneJson& timelineObject : timelines->GetArray()) {
        Timeline* timeline = sceneTimeline(timelineObject, error);
        if (!timeline) return nullptr;
        action->addTimeline(timeline);
    }
    return action;
}

} // namespace

bool readTimelineFile(const std::string& text, cocos2d::Node** tree, ActionTimeline** action, std::string* error) {
    // Cleared first because fail writes only into an empty string, so an old reason would hide the
    // new one.
    error->clear();
    rapidjson::Document document;
    // The iterative parser does without recursion, so deeply nested text does not use up the call
    // stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError()) return (*error = "the text is no JSON", false);
    if (!sceneObject(document, "the file", error)) return false;
    const auto treeMember = document.FindMember("nodeTree");
    const auto actionMember = document.FindMember("action");
    if (treeMember == document.MemberEnd()) return (*error = "the file has no \"nodeTree\"", false);
    cocos2d::Node* readTree = sceneTree(treeMember->value, error);
    if (!readTree) return false;
    static const SceneJson noAction(rapidjson::kObjectType);
    // A file without "action" still succeeds, with an action made from the empty object.
    ActionTimeline* readAction = sceneAction(actionMember == document.MemberEnd() ? noAction : actionMember->value, error);
    if (!readAction) return false;
    *tree = readTree;
    *action = readAction;
    return true;
}

} // namespace timeline
} // namespace cocostudio
