/*
 * Turns the text of an armature file, JSON or XML, into armature, animation and texture records in
 * two steps. parseArmatureFile() builds the document only; readArmatureFile() then walks it and
 * makes the records, so the first step can run on another thread than the second. JsonFields and
 * XmlFields offer the same small set of calls, so one family of reader templates serves both
 * forms, with LayoutNames giving the list names that differ. Numbers out of range and broken
 * references throw ArmatureFileError, which the public functions turn into a reason and a failed
 * result.
 */
#include "studio/armature/ArmatureFileReader.h"

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <unordered_map>

namespace cocostudio {

namespace {

constexpr float xmlRadiansPerDegree = 3.14159265358979f / 180.0f;
// This is 16777216. It bounds the integers read from a file and a movement's running frame index;
// a float holds every whole number up to it exactly.
constexpr int maxArmatureFrameIndex = 1 << 24;

// A malformed file: the reading stops and nothing is kept.
struct ArmatureFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A JSON object seen through the field names of the layout.
class JsonFields {
public:
    explicit JsonFields(const rapidjson::Value* value) : value_(value) {}

    // Null for a missing key and also when this is no object, so child() and each() can be chained
    // on absent parts and end in fallbacks. RapidJSON's FindMember() must not be called on
    // anything but an object.
    const rapidjson::Value* field(const char* key) const {
        if (!value_ || !value_->IsObject()) return nullptr;
        auto found = value_->FindMember(key);
        return found == value_->MemberEnd() ? nullptr : &found->value;
    }
    double number(const char* key, double fallback) const {
        const rapidjson::Value* v = field(key);
        // A value of another kind, such as the string "5", counts as absent; true and false count
        // as 1 and 0.
        if (v && v->IsNumber()) return v->GetDouble();
        if (v && v->IsBool()) return v->GetBool() ? 1 : 0;
        return fallback;
    }
    bool flag(const char* key, bool fallback) const { return number(key, fallback ? 1 : 0) != 0; }
    std::string text(const char* key) const {
        const rapidjson::Value* v = field(key);
        return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
    }
    bool has(const char* key) const { return field(key) != nullptr; }
    JsonFields child(const char* key) const { return JsonFields(field(key)); }
    void each(const char* key, const std::function<void(const JsonFields&)>& visit) const {
        const rapidjson::Value* list = field(key);
        if (!list || !list->IsArray()) return;
        for (const rapidjson::Value& element : list->GetArray()) visit(JsonFields(&element));
    }
    std::vector<float> numbers(const char* key) const {
        std::vector<float> result;
        const rapidjson::Value* list = field(key);
        if (!list || !list->IsArray()) return result;
        for (const rapidjson::Value& element : list->GetArray()) {
            // Elements of another kind are dropped and the rest close up: [1, "x", 3] gives 1, 3.
            if (element.IsNumber()) result.push_back(static_cast<float>(element.GetDouble()));
        }
        return result;
    }
    std::vector<std::string> texts(const char* key) const {
        std::vector<std::string> result;
        const rapidjson::Value* list = field(key);
        if (!list || !list->IsArray()) return result;
        for (const rapidjson::Value& element : list->GetArray()) {
            if (element.IsString()) result.emplace_back(element.GetString(), element.GetStringLength());
        }
        return result;
    }

private:
    const rapidjson::Value* value_;
};

// An XML element seen the same way: attributes are fields, child elements
// (a path "a/b" goes through "a") are lists.
class XmlFields {
public:
    explicit XmlFields(const tinyxml2::XMLElement* element) : element_(element) {}

    double number(const char* key, double fallback) const {
        double value = fallback;
        if (element_ && element_->QueryDoubleAttribute(key, &value) == tinyxml2::XML_SUCCESS) return value;
        return fallback;
    }
    bool flag(const char* key, bool fallback) const {
        const char* text = element_ ? element_->Attribute(key) : nullptr;
        if (!text) return fallback;
        const std::string value(text);
        // The words "true" and "false" are taken as such, anything else by its leading number: "1"
        // is true, "0" and "yes" are false.
        return value == "true" || (value != "false" && std::atof(text) != 0);
    }
    std::string text(const char* key) const {
        const char* value = element_ ? element_->Attribute(key) : nullptr;
        return value ? value : "";
    }
    bool has(const char* key) const { return element_ && element_->Attribute(key); }
    XmlFields child(const char* key) const {
        return XmlFields(element_ ? element_->FirstChildElement(key) : nullptr);
    }
    void each(const char* path, const std::function<void(const XmlFields&)>& visit) const {
        const std::string route(path);
        const size_t slash = route.find('/');
        const tinyxml2::XMLElement* parent = element_;
        std::string name = route;
        if (slash != std::string::npos) {
            // For "armatures/armature" the parent is the first "armatures" child and the visits go
            // to its "armature" children; further "armatures" elements are not looked at.
            parent = parent ? parent->FirstChildElement(route.substr(0, slash).c_str()) : nullptr;
            name = route.substr(slash + 1);
        }
        if (!parent) return;
        for (auto* e = parent->FirstChildElement(name.c_str()); e; e = e->NextSiblingElement(name.c_str())) {
            visit(XmlFields(e));
        }
    }

private:
    const tinyxml2::XMLElement* element_;
};

// Where the two layouts differ.
struct LayoutNames {
    const char* armatures;
    const char* bones;
    const char* displays;
    const char* animations;
    const char* movements;
    const char* movementBones;
    const char* frames;
    const char* textures;
    const char* contours;
    const char* vertices;
    bool xml;
};

// The names fill LayoutNames by position, and ten of its eleven fields share a type, so a swapped
// pair would still compile. Keys that are the same in both forms stand in the readers themselves.
constexpr LayoutNames jsonNames{"armature_data", "bone_data", "display_data", "animation_data", "mov_data",
                                "mov_bone_data", "frame_data", "texture_data", "contour_data", "vertex", false};
constexpr LayoutNames xmlNames{"armatures/armature", "b", "d", "animations/animation", "mov",
                               "b", "f", "TextureAtlas/SubTexture", "con", "con_vt", true};

// The layout being read, and the list that holds every record made, so
// that a failed read frees its records where the caller drops the list.
struct ReadState {
    const LayoutNames& layout;
    cocos2d::Vector<cocos2d::Ref*>& made;

    template <class T>
    T* make() {
        // A new record starts with a count of 1 and the list adds its own; releasing the first
        // leaves the list as the owner. The raw pointer returned is good as long as the list, or
        // another holder, keeps the record.
        T* record = new T();
        made.pushBack(record);
        record->release();
        return record;
    }
};

float armatureFloatOf(double value) {
    if (!std::isfinite(value)) throw ArmatureFileError("a number is not finite");
    // Clamped well inside the float range, so the narrowing cannot overflow: 1e300 becomes 1e30.
    return static_cast<float>(std::clamp(value, -1e30, 1e30));
}

int armatureIntOf(double value) {
    // Checked as a double before the cast, since casting a value an int cannot hold is undefined.
    // The cast drops the fraction: 2.9 becomes 2.
    if (!std::isfinite(value) || std::fabs(value) > maxArmatureFrameIndex) throw ArmatureFileError("an index is out of range");
    return static_cast<int>(value);
}

template <class Fields>
void readTransform(const Fields& fields, ReadState& state, BaseData* data) {
    // For XML the signs of y and of the skews are turned, and the skews go from degrees to
    // radians: y="10" kX="90" gives y = -10 and a skewX of about -1.571. JSON values are taken as
    // they stand.
    const float axis = state.layout.xml ? -1.0f : 1.0f;
    const float angle = state.layout.xml ? -xmlRadiansPerDegree : 1.0f;
    data->x = armatureFloatOf(fields.number("x", 0));
    // Turned values are kept free of negative zeros, so both forms compare equal.
    data->y = axis * armatureFloatOf(fields.number("y", 0)) + 0.0f;
    data->zOrder = armatureIntOf(fields.number("z", 0));
    data->skewX = angle * armatureFloatOf(fields.number("kX", 0)) + 0.0f;
    data->skewY = angle * armatureFloatOf(fields.number("kY", 0)) + 0.0f;
    data->scaleX = armatureFloatOf(fields.number("cX", 1));
    data->scaleY = armatureFloatOf(fields.number("cY", 1));
}

template <class Fields>
void readColour(const Fields& fields, BaseData* data) {
    const Fields colour = fields.child("color");
    // With none of the channels the record is left as it was, isUseColorInfo included. With at
    // least one, the missing ones read 255; 300 becomes 255 and -5 becomes 0.
    if (!colour.has("a") && !colour.has("r") && !colour.has("g") && !colour.has("b")) return;
    data->isUseColorInfo = true;
    data->a = std::clamp(armatureIntOf(colour.number("a", 255)), 0, 255);
    data->r = std::clamp(armatureIntOf(colour.number("r", 255)), 0, 255);
    data->g = std::clamp(armatureIntOf(colour.number("g", 255)), 0, 255);
    data->b = std::clamp(armatureIntOf(colour.number("b", 255)), 0, 255);
}

template <class Fields>
DisplayData* readDisplay(const Fields& fields, ReadState& state) {
    DisplayData* display = state.make<DisplayData>();
    display->displayName = fields.text("name");
    const bool armature = state.layout.xml ? fields.flag("isArmature", false) : fields.number("displayType", 0) == 1;
    display->displayType = armature ? CS_DISPLAY_ARMATURE : CS_DISPLAY_SPRITE;
    if (state.layout.xml) {
        readTransform(fields, state, &display->skinData);
    } else {
        // JSON keeps the transform in a list, of which the first entry counts; with an empty list
        // skinData keeps its defaults.
        bool first = true;
        fields.each("skin_data", [&](const Fields& skin) {
            if (first) readTransform(skin, state, &display->skinData);
            first = false;
        });
    }
    return display;
}

// The levels of the bones read so far below the armature's top bones, by name.
using BoneLevels = std::unordered_map<std::string, int>;

// The bone's level, one below its parent's; the parent must be listed before it.
int boneLevelOf(const BoneData& bone, const BoneLevels& levels) {
    if (bone.parentName.empty()) return 0;
    const auto parent = levels.find(bone.parentName);
    // The map holds only bones read earlier, so a bone that names itself or a later one fails here
    // too, and no chain of parents can form a loop.
    if (parent == levels.end()) throw ArmatureFileError("bone \"" + bone.name + "\" names an unknown parent");
    // Tested on the parent before adding one, so the deepest level let through is
    // maxArmatureBoneDepth itself.
    if (parent->second >= maxArmatureBoneDepth) {
        throw ArmatureFileError("bone \"" + bone.name + "\" hangs more than " + std::to_string(maxArmatureBoneDepth) +
                                " levels below a top bone");
    }
    return parent->second + 1;
}

template <class Fields>
ArmatureData* readArmature(const Fields& fields, ReadState& state) {
    ArmatureData* armature = state.make<ArmatureData>();
    armature->name = fields.text("name");
    armature->dataVersion = armatureFloatOf(fields.number("version", 0.1));
    BoneLevels levels;
    fields.each(state.layout.bones, [&](const Fields& boneFields) {
        BoneData* bone = state.make<BoneData>();
        bone->name = boneFields.text("name");
        bone->parentName = boneFields.text("parent");
        if (bone->name.empty() || levels.count(bone->name)) {
            throw ArmatureFileError("a bone has no name or a name used before");
        }
        levels.emplace(bone->name, boneLevelOf(*bone, levels));
        readTransform(boneFields, state, &bone->pose);
        boneFields.each(state.layout.displays, [&](const Fields& display) { bone->addDisplayData(readDisplay(display, state)); });
        armature->addBoneData(bone);
    });
    return armature;
}

template <class Fields>
FrameData* readFrame(const Fields& fields, ReadState& state, int index) {
    FrameData* frame = state.make<FrameData>();
    readTransform(fields, state, frame);
    readColour(fields, frame);
    // An XML frame gets the running total that readMovement() passes in. A JSON frame states its
    // index in "fi", with that total as the fallback.
    frame->frameID = state.layout.xml ? index : armatureIntOf(fields.number("fi", index));
    frame->displayIndex = armatureIntOf(fields.number("dI", 0));
    frame->isTween = fields.flag("tweenFrame", true);
    const int easing = armatureIntOf(fields.number("twE", 0));
    frame->tweenEasing = static_cast<cocos2d::tweenfunc::TweenType>(
        easing >= cocos2d::tweenfunc::CUSTOM_EASING && easing <= cocos2d::tweenfunc::Bounce_EaseInOut ? easing : 0);
    // Settled at compile time, because XmlFields has no numbers() and a plain if would not compile
    // for it.
    if constexpr (std::is_same<Fields, JsonFields>::value) frame->easingParams = fields.numbers("twEP");
    frame->strEvent = fields.text("evt");
    // JSON frames get their length in checkFrames(), from the gap to the next frame.
    if (state.layout.xml) frame->duration = armatureIntOf(fields.number("dr", 1));
    return frame;
}

// The frames in order, their indexes and lengths checked against the
// movement and the bone's displays.
void checkFrames(MovementBoneData* data, int movementLength, const BoneData* bone) {
    int previous = -1;
    const int displays = bone ? static_cast<int>(bone->displayDataList.size()) : 0;
    for (FrameData* frame : data->frameList) {
        // Indexes must rise strictly and may reach the movement's length: with length 10, frames
        // 0, 5, 10 pass, while 0, 5, 5 and 0, 11 fail.
        if (frame->frameID < 0 || frame->frameID <= previous || frame->frameID > movementLength) {
            throw ArmatureFileError("movement bone \"" + data->name + "\" has frames out of order or range");
        }
        // The lowest index taken is -1. The upper bound is tested only when the bone is known and
        // has displays.
        if (frame->displayIndex < -1 || (bone && frame->displayIndex >= displays && displays > 0)) {
            throw ArmatureFileError("movement bone \"" + data->name + "\" shows a display it does not have");
        }
        previous = frame->frameID;
    }
    // Frames at 0, 5 and 12 get the lengths 5 and 7; the last keeps the one it has. Writing i + 1
    // < size, not i < size - 1, keeps the unsigned count of an empty list from wrapping round.
    for (size_t i = 0; i + 1 < data->frameList.size(); ++i) {
        data->frameList.at(i)->duration = data->frameList.at(i + 1)->frameID - data->frameList.at(i)->frameID;
    }
    data->duration = previous < 0 ? 0 : previous;
}

template <class Fields>
MovementData* readMovement(const Fields& fields, ReadState& state, const ArmatureData* armature) {
    MovementData* movement = state.make<MovementData>();
    movement->name = fields.text("name");
    movement->duration = armatureIntOf(fields.number("dr", 0));
    movement->durationTo = armatureIntOf(fields.number("to", 0));
    movement->durationTween = armatureIntOf(fields.number("drTW", movement->duration));
    movement->loop = fields.flag("lp", true);
    movement->scale = armatureFloatOf(fields.number("sc", 1));
    const int easing = armatureIntOf(fields.number("twE", 0));
    movement->tweenEasing = static_cast<cocos2d::tweenfunc::TweenType>(
        easing >= cocos2d::tweenfunc::CUSTOM_EASING && easing <= cocos2d::tweenfunc::Bounce_EaseInOut ? easing : 0);
    if (movement->duration < 0 || movement->durationTo < 0) throw ArmatureFileError("a movement has a negative length");
    fields.each(state.layout.movementBones, [&](const Fields& boneFields) {
        MovementBoneData* data = state.make<MovementBoneData>();
        data->name = boneFields.text("name");
        data->delay = armatureFloatOf(boneFields.number("dl", 0));
        int index = 0;
        boneFields.each(state.layout.frames, [&](const Fields& frameFields) {
            FrameData* frame = readFrame(frameFields, state, index);
            data->addFrameData(frame);
            // Advancing by at least 1 keeps the XML indexes rising: lengths 3, 0, 2 give frames 0,
            // 3, 4, and checkFrames() then makes the second length 1.
            index += std::max(frame->duration, 1);
            // Tested at each frame: a length read from the file is at most 2^24, so the sum stays
            // within 2^25 and cannot overflow an int.
            if (index > maxArmatureFrameIndex) throw ArmatureFileError("a movement is too long");
        });
        checkFrames(data, movement->duration, armature ? armature->getBoneData(data->name) : nullptr);
        movement->addMovementBoneData(data);
    });
    return movement;
}

template <class Fields>
TextureData* readTexture(const Fields& fields, ReadState& state) {
    TextureData* texture = state.make<TextureData>();
    texture->name = fields.text("name");
    texture->width = armatureFloatOf(fields.number("width", 0));
    texture->height = armatureFloatOf(fields.number("height", 0));
    texture->pivotX = armatureFloatOf(fields.number("pX", 0.5));
    texture->pivotY = armatureFloatOf(fields.number("pY", 0.5));
    fields.each(state.layout.contours, [&](const Fields& contourFields) {
        ContourData* contour = state.make<ContourData>();
        contourFields.each(state.layout.vertices, [&](const Fields& vertex) {
            // Contour points are taken as they stand in both forms; the sign change that
            // readTransform() makes for XML does not apply here.
            contour->addVertex(cocos2d::Vec2(armatureFloatOf(vertex.number("x", 0)), armatureFloatOf(vertex.number("y", 0))));
        });
        texture->addContourData(contour);
    });
    return texture;
}

template <class Fields>
void readContent(const Fields& root, ReadState& state, ArmatureFileContent* out) {
    // Armatures come first because the animations below look up their bones to check display
    // indexes.
    root.each(state.layout.armatures, [&](const Fields& f) { out->armatures.pushBack(readArmature(f, state)); });
    root.each(state.layout.animations, [&](const Fields& f) {
        AnimationData* animation = state.make<AnimationData>();
        animation->name = f.text("name");
        const ArmatureData* armature = nullptr;
        for (ArmatureData* candidate : out->armatures) {
            // The match is by name, and the last armature of that name wins. With none, armature
            // stays null and the display indexes go without an upper bound.
            if (candidate->name == animation->name) armature = candidate;
        }
        f.each(state.layout.movements, [&](const Fields& m) { animation->addMovement(readMovement(m, state, armature)); });
        out->animations.pushBack(animation);
    });
    root.each(state.layout.textures, [&](const Fields& f) { out->textures.pushBack(readTexture(f, state)); });
}

void readJsonSheets(const JsonFields& root, ArmatureFileContent* out) {
    const std::vector<std::string> plists = root.texts("config_file_path");
    const std::vector<std::string> images = root.texts("config_png_path");
    for (size_t i = 0; i < plists.size(); ++i) {
        // An image missing from the second list takes the plist's name: "hero0.plist" gives
        // "hero0.png". Images beyond the last plist are ignored.
        std::string image = i < images.size() ? images[i] : plists[i].substr(0, plists[i].rfind('.')) + ".png";
        out->sheets.emplace_back(plists[i], image);
    }
}

} // namespace

struct ParsedArmatureFile {
    ArmatureFileFormat format = ArmatureFileFormat::Json;
    rapidjson::Document json;
    tinyxml2::XMLDocument xml;
    // Points into xml, so it is good only as long as this struct; null for JSON.
    const tinyxml2::XMLElement* skeleton = nullptr;
};

namespace {

// The document of the text; ArmatureFileError when it does not parse.
void parseText(const std::string& text, ParsedArmatureFile* parsed) {
    if (parsed->format == ArmatureFileFormat::Json) {
        // The iterative parser keeps its state on the heap rather than the call stack, so deep
        // nesting in the text cannot overflow the stack while parsing.
        parsed->json.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
        // An array or a bare value parses well but is turned away here, as the readers start from
        // named fields.
        if (parsed->json.HasParseError() || !parsed->json.IsObject()) {
            throw ArmatureFileError("the file is not a JSON object");
        }
        return;
    }
    if (parsed->xml.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
        throw ArmatureFileError("the file is not XML");
    }
    parsed->skeleton = parsed->xml.FirstChildElement("skeleton");
    if (!parsed->skeleton) throw ArmatureFileError("the file has no skeleton element");
}

void readParsed(const ParsedArmatureFile& parsed, ArmatureFileContent* out) {
    if (parsed.format == ArmatureFileFormat::Xml) {
        ReadState state{xmlNames, out->records};
        readContent(XmlFields(parsed.skeleton), state, out);
        return;
    }
    const JsonFields root(&parsed.json);
    ReadState state{jsonNames, out->records};
    readContent(root, state, out);
    // Only JSON files name their sheets; the XML branch has returned with out->sheets empty.
    readJsonSheets(root, out);
}

} // namespace

ArmatureFileFormat armatureFileFormatOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? "" : path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The case of the extension does not matter, and whatever is not ".xml", a name without a dot
    // included, is taken as JSON.
    return extension == ".xml" ? ArmatureFileFormat::Xml : ArmatureFileFormat::Json;
}

std::shared_ptr<const ParsedArmatureFile> parseArmatureFile(const std::string& text, ArmatureFileFormat format,
                                                             std::string* error) {
    auto parsed = std::make_shared<ParsedArmatureFile>();
    parsed->format = format;
    try {
        parseText(text, parsed.get());
    } catch (const ArmatureFileError& failure) {
        if (error) *error = failure.what();
        return nullptr;
    }
    return parsed;
}

bool readArmatureFile(const std::string& text, ArmatureFileFormat format, ArmatureFileContent* out,
                      std::string* error) {
    *out = ArmatureFileContent();
    const std::shared_ptr<const ParsedArmatureFile> parsed = parseArmatureFile(text, format, error);
    return parsed && readArmatureFile(*parsed, out, error);
}

bool readArmatureFile(const ParsedArmatureFile& parsed, ArmatureFileContent* out, std::string* error) {
    *out = ArmatureFileContent();
    try {
        readParsed(parsed, out);
    } catch (const ArmatureFileError& failure) {
        if (error) *error = failure.what();
        // The lists may be half filled when the throw comes. The records list is not cleared here;
        // what it still holds goes when the caller drops the content.
        out->armatures.clear();
        out->animations.clear();
        out->textures.clear();
        out->sheets.clear();
        return false;
    }
    return true;
}

} // namespace cocostudio
