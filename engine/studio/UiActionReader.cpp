/*
 * Turns the parsed JSON of a scene-editor file into action objects, working down level by level:
 * the root's list, each action, each action node, each frame. Each level wraps its JSON object in
 * a small typed accessor that checks presence and type, and they all share one error string, which
 * the entry point clears first. A fault at any depth returns false or null straight up the chain.
 * The actions gather in a local list that is added to the caller's only after the last one has
 * been read, so a failed read adds nothing.
 */
#include "studio/UiActionReader.h"

#include "2d/Node.h"

#include <algorithm>
#include <cmath>

namespace cocostudio {

namespace {

using UiJsonValue = rapidjson::Value;

// Reads the members of one object of the list; the first fault is kept and
// every later read is refused.
class UiActionFields {
public:
    // Keeps references and bare pointers, so the object, the text of where and the error string
    // must outlive it.
    UiActionFields(const UiJsonValue& object, const char* where, std::string* error)
        : object_(object), where_(where), error_(error) {}

    const UiJsonValue* member(const char* key) const {
        const auto found = object_.FindMember(key);
        return found == object_.MemberEnd() ? nullptr : &found->value;
    }

    // Returns false in every case, so that a reader can report and leave in one statement. Only an
    // empty error string is written, so the text names the first fault, for example: frame
    // "frameid" is not an integer.
    bool fail(const char* key, const char* expected) {
        if (error_->empty()) *error_ = std::string(where_) + " \"" + key + "\" is not " + expected;
        return false;
    }

    // A number, if present.
    bool number(const char* key, std::optional<double>* out) {
        const UiJsonValue* value = member(key);
        if (!value) return true;
        // Whole numbers pass too: 1 and 1.0 both read as 1.0.
        if (!value->IsNumber()) return fail(key, "a number");
        *out = value->GetDouble();
        return true;
    }

    bool integer(const char* key, std::optional<int>* out) {
        const UiJsonValue* value = member(key);
        if (!value) return true;
        // A fraction is refused, not rounded, and so is a whole number outside the range of int.
        if (!value->IsInt()) return fail(key, "an integer");
        *out = value->GetInt();
        return true;
    }

    bool boolean(const char* key, std::optional<bool>* out) {
        const UiJsonValue* value = member(key);
        if (!value) return true;
        if (!value->IsBool()) return fail(key, "a boolean");
        *out = value->GetBool();
        return true;
    }

    bool byte(const char* key, std::optional<uint8_t>* out) {
        std::optional<int> value;
        if (!integer(key, &value)) return false;
        if (!value) return true;
        // Tested before the cast below, which would turn 256 into 0.
        if (*value < 0 || *value > 255) return fail(key, "within 0..255");
        *out = static_cast<uint8_t>(*value);
        return true;
    }

    // An array, if present (else an empty one).
    bool array(const char* key, const UiJsonValue** out) {
        // One shared empty array lives as long as the program, so callers can loop over an absent
        // list without a null test.
        static const UiJsonValue empty(rapidjson::kArrayType);
        const UiJsonValue* value = member(key);
        *out = &empty;
        if (!value) return true;
        if (!value->IsArray()) return fail(key, "an array");
        *out = value;
        return true;
    }

private:
    const UiJsonValue& object_;
    const char* where_;
    std::string* error_;
};

// A lone coordinate is still type-checked but sets nothing: positionx 5 without positiony leaves
// the position unset.
bool uiActionPair(UiActionFields& fields, const char* xKey, const char* yKey, std::optional<cocos2d::Vec2>* out) {
    std::optional<double> x, y;
    if (!fields.number(xKey, &x) || !fields.number(yKey, &y)) return false;
    if (x && y) *out = cocos2d::Vec2(static_cast<float>(*x), static_cast<float>(*y));
    return true;
}

bool uiActionTween(UiActionFields& fields, ActionFrameData* frame) {
    std::optional<int> type;
    const UiJsonValue* parameters = nullptr;
    if (!fields.integer("tweenType", &type) || !fields.array("tweenParameter", &parameters)) return false;
    // Without a tweenType the frame keeps the tween it was constructed with.
    if (type) frame->tweenType = cocos2d::tweenfunc::tweenTypeOf(*type);
    for (const UiJsonValue& parameter : parameters->GetArray()) {
        if (!parameter.IsNumber()) return fields.fail("tweenParameter", "an array of numbers");
        frame->tweenParameters.push_back(static_cast<float>(parameter.GetDouble()));
    }
    return true;
}

bool uiActionFrame(const UiJsonValue& object, ActionFrameData* frame, std::string* error) {
    if (!object.IsObject()) return (*error = "a frame is not an object", false);
    UiActionFields fields(object, "frame", error);
    std::optional<int> index;
    std::optional<double> rotation;
    std::optional<uint8_t> red, green, blue;
    // The chain stops at the first fault. By then some values may already be in the frame, which
    // does no harm, as the caller drops its whole list of frames on failure.
    const bool read = fields.integer("frameid", &index) && uiActionPair(fields, "positionx", "positiony", &frame->position) &&
                      uiActionPair(fields, "scalex", "scaley", &frame->scale) && fields.number("rotation", &rotation) &&
                      fields.byte("opacity", &frame->opacity) && fields.byte("colorr", &red) &&
                      fields.byte("colorg", &green) && fields.byte("colorb", &blue) &&
                      fields.boolean("visible", &frame->visible) && uiActionTween(fields, frame);
    if (!read) return false;
    // A missing index is caught here, since the integer reader treats absence as success.
    if (!index || *index < 0) return fields.fail("frameid", "a frame index of 0 or more");
    frame->frameIndex = *index;
    if (rotation) frame->rotation = static_cast<float>(*rotation);
    if (red && green && blue) frame->color = cocos2d::Color3B(*red, *green, *blue);
    return true;
}

ActionNode* uiActionNode(const UiJsonValue& object, cocos2d::Node* root, std::string* error) {
    if (!object.IsObject()) return (*error = "an action node is not an object", nullptr);
    UiActionFields fields(object, "action node", error);
    std::optional<int> tag;
    const UiJsonValue* frames = nullptr;
    if (!fields.integer("ActionTag", &tag) || !fields.array("actionframelist", &frames)) return nullptr;
    // Sized up front with one default frame per entry, so that each is filled in place.
    std::vector<ActionFrameData> read(frames->Size());
    for (rapidjson::SizeType i = 0; i < frames->Size(); ++i) {
        if (!uiActionFrame((*frames)[i], &read[i], error)) return nullptr;
    }
    // In frame order first, so that each frame joins the node at the end of
    // its list, however the file orders them.
    std::stable_sort(read.begin(), read.end(),
                     [](const ActionFrameData& a, const ActionFrameData& b) { return a.frameIndex < b.frameIndex; });
    // The node is made only once every frame has been read. Frames with equal indexes keep their
    // file order: 10, 0, 10 joins as 0, the first 10, the second 10.
    ActionNode* node = ActionNode::create();
    node->setActionTag(tag.value_or(0));
    node->setRoot(root);
    for (const ActionFrameData& frame : read) node->addFrame(frame);
    return node;
}

ActionObject* uiActionObject(const UiJsonValue& object, cocos2d::Node* root, std::string* error) {
    if (!object.IsObject()) return (*error = "an action is not an object", nullptr);
    UiActionFields fields(object, "action", error);
    std::optional<bool> loop;
    std::optional<double> unitTime;
    const UiJsonValue* nodes = nullptr;
    if (!fields.boolean("loop", &loop) || !fields.number("unittime", &unitTime) ||
        !fields.array("actionnodelist", &nodes)) {
        return nullptr;
    }
    const UiJsonValue* name = fields.member("name");
    if (name && !name->IsString()) return (fields.fail("name", "a string"), nullptr);
    // Written as a negated test so that NaN, which fails the comparison, is refused along with
    // zero, negatives and infinity.
    if (unitTime && !(*unitTime > 0 && std::isfinite(*unitTime))) {
        return (fields.fail("unittime", "a positive number"), nullptr);
    }
    ActionObject* action = ActionObject::create();
    action->setName(name ? name->GetString() : "");
    action->setLoop(loop.value_or(false));
    // Without a unittime the action keeps the unit time it was created with.
    if (unitTime) action->setUnitTime(static_cast<float>(*unitTime));
    for (const UiJsonValue& nodeObject : nodes->GetArray()) {
        ActionNode* node = uiActionNode(nodeObject, root, error);
        if (!node) return nullptr;
        action->addActionNode(node);
    }
    return action;
}

} // namespace

bool readUiActions(const rapidjson::Value& document, cocos2d::Node* root, cocos2d::Vector<ActionObject*>* actions,
                   std::string* error) {
    // Cleared first because fail writes only into an empty string; text left from an earlier call
    // would hide the new fault.
    error->clear();
    if (!document.IsObject()) return (*error = "the file holds no object", false);
    UiActionFields fields(document, "file", error);
    const UiJsonValue* list = nullptr;
    if (!fields.array("actionlist", &list)) return false;
    cocos2d::Vector<ActionObject*> read;
    for (const UiJsonValue& object : list->GetArray()) {
        ActionObject* action = uiActionObject(object, root, error);
        if (!action) return false;
        read.pushBack(action);
    }
    // Appends, so actions already in the caller's list stay; an empty actionlist succeeds and adds
    // none.
    actions->pushBack(read);
    return true;
}

} // namespace cocostudio
