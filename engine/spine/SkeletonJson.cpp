/*
 * Turns the text of a skeleton JSON file into spSkeletonData. SkeletonJson::read parses the text
 * and hands the root to a SkeletonJsonReader, which fills one data object section by section, the
 * later sections looking up names that the earlier ones stored. A refusal throws from wherever the
 * bad value is found, and SkeletonJson::read turns it into an error text and a null result, so a
 * half-filled object does not get out. Features that are known but not supported are noted by name
 * in skipped_ and passed over. Positions and lengths are multiplied by the scale as they are read;
 * angles, scale factors and weights are not.
 */
#include "spine/SkeletonJson.h"

#include "spine/Animation.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace spine {
namespace {

using SkeletonJsonValue = rapidjson::Value;

// Why a file is refused; caught at the top of the reader.
struct SkeletonFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn lets colourHexDigit and readAttachment end on a refusal without a return value.
[[noreturn]] void refuseSkeleton(const std::string& reason) { throw SkeletonFileError(reason); }

// The value must already be known to be an object, since rapidjson asserts that in FindMember;
// callers run jsonObject first. The pointer leads into the parsed document and lasts as long as it
// does.
const SkeletonJsonValue* jsonMember(const SkeletonJsonValue& object, const char* key) {
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// An absent member gives the fallback, but one that is present with another type, null included,
// refuses the file.
float jsonNumber(const SkeletonJsonValue& object, const char* key, float fallback) {
    const SkeletonJsonValue* value = jsonMember(object, key);
    if (!value) return fallback;
    if (!value->IsNumber()) refuseSkeleton(std::string("\"") + key + "\" is not a number");
    return static_cast<float>(value->GetDouble());
}

int jsonInt(const SkeletonJsonValue& object, const char* key, int fallback) {
    const SkeletonJsonValue* value = jsonMember(object, key);
    if (!value) return fallback;
    // rapidjson keeps a number written with a decimal point as a double, so 2.0 is refused here
    // just like 2.5.
    if (!value->IsInt()) refuseSkeleton(std::string("\"") + key + "\" is not an integer");
    return value->GetInt();
}

bool jsonBool(const SkeletonJsonValue& object, const char* key, bool fallback) {
    const SkeletonJsonValue* value = jsonMember(object, key);
    if (!value) return fallback;
    if (!value->IsBool()) refuseSkeleton(std::string("\"") + key + "\" is not a boolean");
    return value->GetBool();
}

// A string jsonMember; absent or null gives nothing.
std::optional<std::string> jsonOptionalString(const SkeletonJsonValue& object, const char* key) {
    const SkeletonJsonValue* value = jsonMember(object, key);
    // Null counts as absent, so a file can say outright that there is no name.
    if (!value || value->IsNull()) return std::nullopt;
    if (!value->IsString()) refuseSkeleton(std::string("\"") + key + "\" is not a string");
    return std::string(value->GetString(), value->GetStringLength());
}

// A null member is refused as missing too, because jsonOptionalString reports both the same way.
std::string jsonString(const SkeletonJsonValue& object, const char* key) {
    std::optional<std::string> value = jsonOptionalString(object, key);
    if (!value) refuseSkeleton(std::string("\"") + key + "\" is missing");
    return *value;
}

// The cap is checked before a caller reserves memory or loops by the list's size. The same value
// is returned so that the check can sit inside a loop header.
const SkeletonJsonValue& jsonArray(const SkeletonJsonValue& value, const char* what, size_t cap) {
    if (!value.IsArray()) refuseSkeleton(std::string("\"") + what + "\" is not an array");
    if (value.Size() > cap) refuseSkeleton(std::string("\"") + what + "\" has too many entries");
    return value;
}

const SkeletonJsonValue& jsonObject(const SkeletonJsonValue& value, const char* what) {
    if (!value.IsObject()) refuseSkeleton(std::string("\"") + what + "\" is not an object");
    if (value.MemberCount() > SkeletonJson::kMaxEntries) {
        refuseSkeleton(std::string("\"") + what + "\" has too many entries");
    }
    return value;
}

// The scale applies to every entry, so lists that are not purely positions, such as region
// coordinates or curve controls, must be read with 1.
std::vector<float> jsonFloats(const SkeletonJsonValue& value, const char* what, size_t cap, float scale) {
    const SkeletonJsonValue& list = jsonArray(value, what, cap);
    std::vector<float> out;
    out.reserve(list.Size());
    for (const SkeletonJsonValue& entry : list.GetArray()) {
        if (!entry.IsNumber()) refuseSkeleton(std::string("\"") + what + "\" holds a value that is not a number");
        out.push_back(static_cast<float>(entry.GetDouble()) * scale);
    }
    return out;
}

// Gives 0 to 15 and takes both cases: 'b' and 'B' are both 11.
int colourHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    refuseSkeleton("a colour is not \"RRGGBBAA\"");
}

// "RRGGBBAA" into four 0..1 values; absent leaves them.
void jsonColour(const SkeletonJsonValue& object, const char* key, float* rgba) {
    const std::optional<std::string> text = jsonOptionalString(object, key);
    if (!text) return;
    if (text->size() != 8) refuseSkeleton("a colour is not \"RRGGBBAA\"");
    for (int i = 0; i < 4; ++i) {
        // Two digits make one channel: "FF8000FF" gives 255, 128, 0 and 255, which become 1, about
        // 0.502, 0 and 1.
        rgba[i] = (colourHexDigit((*text)[2 * i]) * 16 + colourHexDigit((*text)[2 * i + 1])) / 255.0f;
    }
}

// State for reading one file. The name lookups go through data_, which is null until read has made
// it, and skipped_ is not cleared, so a reader serves a single call of read.
class SkeletonJsonReader {
public:
    SkeletonJsonReader(std::shared_ptr<Atlas> atlas, float scale) : atlas_(std::move(atlas)), scale_(scale) {}

    // The order of the sections matters, not their order in the file: slots name bones, skins name
    // slots and bone indices, and animations name bones, slots, skins and events. An absent
    // section is left empty.
    std::shared_ptr<spSkeletonData> read(const SkeletonJsonValue& root) {
        jsonObject(root, "skeleton");
        data_ = std::make_shared<spSkeletonData>();
        data_->atlas = atlas_;
        // These sections are noted by name and their contents are not looked at.
        for (const char* later : {"ik", "transform", "path"}) {
            if (jsonMember(root, later)) skipLater(later);
        }
        if (const SkeletonJsonValue* bones = jsonMember(root, "bones")) readBones(*bones);
        if (const SkeletonJsonValue* slots = jsonMember(root, "slots")) readSlots(*slots);
        if (const SkeletonJsonValue* skins = jsonMember(root, "skins")) readSkins(*skins);
        if (const SkeletonJsonValue* events = jsonMember(root, "events")) readEvents(*events);
        if (const SkeletonJsonValue* animations = jsonMember(root, "animations")) readAnimations(*animations);
        return data_;
    }

    const std::string& skipped() const { return skipped_; }

private:
    void skipLater(const std::string& feature) {
        // A name already in the text is not added again, so a hundred bones with "flipX" give one
        // mention. "ik" followed by "flipX" reads "ik, flipX".
        if (skipped_.find(feature) != std::string::npos) return;
        skipped_ += skipped_.empty() ? feature : ", " + feature;
    }

    // The reason starts the message, as in: unknown parent "hip". The bone is held through a
    // pointer in data_->bones, so the address returned stays good while that list grows.
    spBoneData* boneNamed(const std::string& name, const char* reason) const {
        const int index = data_->findBoneIndex(name);
        if (index < 0) refuseSkeleton(std::string(reason) + " \"" + name + "\"");
        return data_->bones[static_cast<size_t>(index)].get();
    }

    // Gives an index rather than a pointer because skins, timelines and draw orders refer to slots
    // by their place in the list.
    int slotIndexNamed(const std::string& name) const {
        const int index = data_->findSlotIndex(name);
        if (index < 0) refuseSkeleton("unknown slot \"" + name + "\"");
        return index;
    }

    // A bone joins the list after its parent has been looked up, so a parent must stand before its
    // children in the file. That also rules out a bone that is its own parent and loops of
    // parents.
    void readBones(const SkeletonJsonValue& list) {
        for (const SkeletonJsonValue& entry : jsonArray(list, "bones", SkeletonJson::kMaxBones).GetArray()) {
            jsonObject(entry, "bones");
            auto bone = std::make_unique<spBoneData>();
            bone->name = jsonString(entry, "name");
            if (data_->findBoneIndex(bone->name) >= 0) refuseSkeleton("bone \"" + bone->name + "\" appears twice");
            const auto parent = jsonOptionalString(entry, "parent");
            if (parent) bone->parent = boneNamed(*parent, "unknown parent");
            // Lengths and positions take the scale. Rotation and the scale factors below do not,
            // as they mean the same at any size.
            bone->length = jsonNumber(entry, "length", 0) * scale_;
            bone->x = jsonNumber(entry, "x", 0) * scale_;
            bone->y = jsonNumber(entry, "y", 0) * scale_;
            bone->rotation = jsonNumber(entry, "rotation", 0);
            bone->scaleX = jsonNumber(entry, "scaleX", 1);
            bone->scaleY = jsonNumber(entry, "scaleY", 1);
            bone->inheritScale = jsonBool(entry, "inheritScale", true) ? 1 : 0;
            bone->inheritRotation = jsonBool(entry, "inheritRotation", true) ? 1 : 0;
            // The bone is still loaded without these; their presence is reported even when the
            // value would change nothing.
            for (const char* later : {"flipX", "flipY", "shear", "shearX", "shearY", "transform"}) {
                if (jsonMember(entry, later)) skipLater(later);
            }
            data_->bones.push_back(std::move(bone));
        }
    }

    // A slot's place in this list becomes its index, which drawOrderOf later takes as the starting
    // order. Bones must have been read already.
    void readSlots(const SkeletonJsonValue& list) {
        for (const SkeletonJsonValue& entry : jsonArray(list, "slots", SkeletonJson::kMaxSlots).GetArray()) {
            jsonObject(entry, "slots");
            auto slot = std::make_unique<spSlotData>();
            slot->name = jsonString(entry, "name");
            if (data_->findSlotIndex(slot->name) >= 0) refuseSkeleton("slot \"" + slot->name + "\" appears twice");
            slot->boneData = boneNamed(jsonString(entry, "bone"), "unknown bone");
            // jsonColour leaves the array alone when there is no colour, so opaque white is the
            // default.
            float rgba[4] = {1, 1, 1, 1};
            jsonColour(entry, "color", rgba);
            slot->r = rgba[0];
            slot->g = rgba[1];
            slot->b = rgba[2];
            slot->a = rgba[3];
            // Stays an optional, so a slot with no attachment differs from one whose attachment
            // name is empty.
            slot->attachmentName = jsonOptionalString(entry, "attachment");
            slot->additiveBlending = jsonBool(entry, "additive", false) ? 1 : 0;
            // "blend" wins over "additive" when both are there: "additive": true with "blend":
            // "normal" ends as not additive. Blend names other than "additive" are taken as not
            // additive, without a refusal.
            if (const auto blend = jsonOptionalString(entry, "blend")) slot->additiveBlending = *blend == "additive";
            data_->slots.push_back(std::move(slot));
        }
    }

    // The nesting is skin name, then slot name, then attachment name, then the attachment's body.
    // Each level is checked to be an object before it is walked.
    void readSkins(const SkeletonJsonValue& skins) {
        for (const auto& skinEntry : jsonObject(skins, "skins").GetObject()) {
            auto skin = std::make_unique<spSkin>(skinEntry.name.GetString());
            for (const auto& slotEntry : jsonObject(skinEntry.value, "skins").GetObject()) {
                const int slotIndex = slotIndexNamed(slotEntry.name.GetString());
                for (const auto& attachmentEntry : jsonObject(slotEntry.value, "skins").GetObject()) {
                    skin->add(slotIndex, readAttachment(attachmentEntry.name.GetString(),
                                                        jsonObject(attachmentEntry.value, "skins")));
                }
            }
            // The plain pointer is taken before the move below; moving the unique_ptr hands over
            // ownership but leaves the skin at the same address.
            if (skin->name == "default") data_->defaultSkin = skin.get();
            data_->skins.push_back(std::move(skin));
        }
    }

    // Without an atlas this gives null and the attachment is left with no region. With one, a
    // region that cannot be found refuses the whole file.
    const AtlasRegion* regionFor(const std::string& path) const {
        if (!atlas_) return nullptr;
        const AtlasRegion* region = atlas_->findRegion(path);
        if (!region) refuseSkeleton("region \"" + path + "\" is missing from the atlas");
        return region;
    }

    void readTextured(TexturedAttachment& attachment, const SkeletonJsonValue& entry) {
        // The atlas is searched by path, so this must run before regionFor. An attachment without
        // a path uses its own name, which its constructor was given.
        attachment.path = jsonOptionalString(entry, "path").value_or(attachment.name);
        float rgba[4] = {1, 1, 1, 1};
        jsonColour(entry, "color", rgba);
        attachment.r = rgba[0];
        attachment.g = rgba[1];
        attachment.b = rgba[2];
        attachment.a = rgba[3];
    }

    // The triangles of a mesh over `vertexCount` vertices, and its region coordinates.
    void readMeshFaces(TexturedAttachment& mesh, std::vector<float>& regionUVs, const SkeletonJsonValue& entry,
                       size_t vertexCount) {
        // Region coordinates are read with a scale of 1, since they place a vertex within a
        // texture and not within the skeleton.
        regionUVs = jsonFloats(*requireMember(entry, "uvs"), "uvs", SkeletonJson::kMaxVertices * 2, 1);
        // Two numbers per vertex: a mesh of 4 vertices needs exactly 8.
        if (regionUVs.size() != vertexCount * 2) refuseSkeleton("\"uvs\" do not match the vertices");
        const SkeletonJsonValue& triangles =
            jsonArray(*requireMember(entry, "triangles"), "triangles", SkeletonJson::kMaxVertices * 6);
        if (triangles.Size() % 3 != 0) refuseSkeleton("\"triangles\" is not a list of triangles");
        for (const SkeletonJsonValue& index : triangles.GetArray()) {
            // IsUint turns away negative numbers and fractions, and the comparison keeps the index
            // within the vertices, so drawing code can index by it directly.
            if (!index.IsUint() || index.GetUint() >= vertexCount) {
                refuseSkeleton("\"triangles\" names a vertex out of range");
            }
            // The count is held to kMaxVertices by the cap on "uvs"; a kMaxVertices above 65536
            // would let this cast wrap.
            mesh.triangles.push_back(static_cast<uint16_t>(index.GetUint()));
        }
    }

    // The result is not null, so callers dereference it at once. A JSON null passes here and is
    // refused by the type check that follows in the callers.
    static const SkeletonJsonValue* requireMember(const SkeletonJsonValue& object, const char* key) {
        const SkeletonJsonValue* value = jsonMember(object, key);
        if (!value) refuseSkeleton(std::string("\"") + key + "\" is missing");
        return value;
    }

    // The key in the skin gives the name unless the entry has its own "name", and an entry without
    // a type is a region. An unknown type refuses the file instead of being skipped.
    std::unique_ptr<spAttachment> readAttachment(const std::string& name, const SkeletonJsonValue& entry) {
        const std::string attachmentName = jsonOptionalString(entry, "name").value_or(name);
        const std::string type = jsonOptionalString(entry, "type").value_or("region");
        if (type == "region") return readRegion(attachmentName, entry);
        if (type == "mesh") return readMesh(attachmentName, entry);
        // Both type names lead to the same layout and the same reader.
        if (type == "skinnedmesh" || type == "weightedmesh") return readSkinnedMesh(attachmentName, entry);
        // A bounding box has no texture, so neither path, colour nor region is read for it.
        if (type == "boundingbox") {
            auto box = std::make_unique<BoundingBoxAttachment>(attachmentName);
            box->vertices =
                jsonFloats(*requireMember(entry, "vertices"), "vertices", SkeletonJson::kMaxVertices * 2, scale_);
            if (box->vertices.size() % 2 != 0) refuseSkeleton("\"vertices\" is not a list of points");
            return box;
        }
        refuseSkeleton("unknown attachment type \"" + type + "\"");
    }

    std::unique_ptr<spAttachment> readRegion(const std::string& name, const SkeletonJsonValue& entry) {
        auto region = std::make_unique<RegionAttachment>(name);
        readTextured(*region, entry);
        region->x = jsonNumber(entry, "x", 0) * scale_;
        region->y = jsonNumber(entry, "y", 0) * scale_;
        region->scaleX = jsonNumber(entry, "scaleX", 1);
        region->scaleY = jsonNumber(entry, "scaleY", 1);
        region->rotation = jsonNumber(entry, "rotation", 0);
        // The fallback of 32 is in file units and is scaled too: at a scale of 0.5 a region
        // without a width is 16 wide.
        region->width = jsonNumber(entry, "width", 32) * scale_;
        region->height = jsonNumber(entry, "height", 32) * scale_;
        if (const AtlasRegion* atlasRegion = regionFor(region->path)) region->attachRegion(*atlasRegion);
        return region;
    }

    std::unique_ptr<spAttachment> readMesh(const std::string& name, const SkeletonJsonValue& entry) {
        auto mesh = std::make_unique<MeshAttachment>(name);
        readTextured(*mesh, entry);
        mesh->vertices =
            jsonFloats(*requireMember(entry, "vertices"), "vertices", SkeletonJson::kMaxVertices * 2, scale_);
        // The list is x, y, x, y and so on; an odd length would leave a point without its y, and
        // the halving below would hide it.
        if (mesh->vertices.size() % 2 != 0) refuseSkeleton("\"vertices\" is not a list of points");
        readMeshFaces(*mesh, mesh->regionUVs, entry, mesh->vertices.size() / 2);
        if (const AtlasRegion* atlasRegion = regionFor(mesh->path)) mesh->attachRegion(*atlasRegion);
        return mesh;
    }

    // Each vertex in "vertices" is a bone count followed by four numbers per bone: bone index, x,
    // y, weight. The result is split in two: mesh->bones holds the counts and indices,
    // mesh->weights holds x, y and weight for each bone. At a scale of 0.5, the run 2, 0, 10, 5,
    // 0.25, 1, -4, 5, 0.75 adds 2, 0, 1 to bones and 5, 2.5, 0.25, -2, 2.5, 0.75 to weights, and
    // moves the cursor by 9.
    std::unique_ptr<spAttachment> readSkinnedMesh(const std::string& name, const SkeletonJsonValue& entry) {
        auto mesh = std::make_unique<SkinnedMeshAttachment>(name);
        readTextured(*mesh, entry);
        const SkeletonJsonValue& uvs = jsonArray(*requireMember(entry, "uvs"), "uvs", SkeletonJson::kMaxVertices * 2);
        // Vertices vary in length in the stream, so their number comes from "uvs". An odd length
        // rounds down here and is refused later by readMeshFaces: 7 numbers give 3 vertices, which
        // need 6.
        const size_t vertexCount = uvs.Size() / 2;
        // Read with a scale of 1 because counts, indices and weights are mixed in with the
        // positions; x and y are scaled one by one below.
        const std::vector<float> stream =
            jsonFloats(*requireMember(entry, "vertices"), "vertices", SkeletonJson::kMaxVertices * 64, 1);
        size_t cursor = 0;
        for (size_t vertex = 0; vertex < vertexCount; ++vertex) {
            if (cursor >= stream.size()) refuseSkeleton("\"vertices\" ends early");
            const float count = stream[cursor++];
            // The range is tested before the cast, so the cast stays within int. A count of 2.5
            // casts to 2, differs from itself and is refused.
            if (count < 1 || count > 16 || count != static_cast<int>(count)) {
                refuseSkeleton("a vertex has a bad bone count");
            }
            mesh->bones.push_back(static_cast<int>(count));
            for (int n = 0; n < static_cast<int>(count); ++n, cursor += 4) {
                // All four numbers of a bone must be there before the first is read.
                if (cursor + 4 > stream.size()) refuseSkeleton("\"vertices\" ends early");
                const float bone = stream[cursor];
                // Checked against the bones loaded so far, which is why skins are read after
                // bones.
                if (bone < 0 || bone >= data_->bones.size() || bone != static_cast<int>(bone)) {
                    refuseSkeleton("a vertex names a bone out of range");
                }
                mesh->bones.push_back(static_cast<int>(bone));
                mesh->weights.insert(mesh->weights.end(),
                                     {stream[cursor + 1] * scale_, stream[cursor + 2] * scale_, stream[cursor + 3]});
            }
        }
        // Numbers left over mean that the stream describes more vertices than "uvs" does.
        if (cursor != stream.size()) refuseSkeleton("\"vertices\" do not match the \"uvs\"");
        readMeshFaces(*mesh, mesh->regionUVs, entry, vertexCount);
        if (const AtlasRegion* atlasRegion = regionFor(mesh->path)) mesh->attachRegion(*atlasRegion);
        return mesh;
    }

    void readEvents(const SkeletonJsonValue& events) {
        for (const auto& entry : jsonObject(events, "events").GetObject()) {
            auto event = std::make_unique<spEventData>();
            event->name = entry.name.GetString();
            const SkeletonJsonValue& values = jsonObject(entry.value, "events");
            // These are the defaults that readEventTimeline copies into a key that does not give
            // its own.
            event->intValue = jsonInt(values, "int", 0);
            event->floatValue = jsonNumber(values, "float", 0);
            event->stringValue = jsonOptionalString(values, "string");
            data_->events.push_back(std::move(event));
        }
    }

    // The times of a timeline's keys, checked to run forwards.
    static float keyTime(const SkeletonJsonValue& key, float previous) {
        // Checked here because the callers read further members of the same key right after this
        // call.
        jsonObject(key, "keys");
        const float time = jsonNumber(key, "time", 0);
        // Equal times are allowed; going back is not. Callers begin with a previous time of -1, so
        // a first key at 0 passes.
        if (time < previous) refuseSkeleton("keys are out of order");
        return time;
    }

    // An absent curve, like "linear", leaves the table's entry for this key as it was built. A
    // list must have exactly four numbers; other strings, lengths and types are refused.
    static void readCurve(const SkeletonJsonValue& key, CurveTable& curves, size_t index) {
        const SkeletonJsonValue* curve = jsonMember(key, "curve");
        if (!curve) return;
        if (curve->IsString() && std::string(curve->GetString()) == "stepped") {
            curves.setStepped(index);
        } else if (curve->IsArray() && curve->Size() == 4) {
            const std::vector<float> controls = jsonFloats(*curve, "curve", 4, 1);
            curves.setBezier(index, controls[0], controls[1], controls[2], controls[3]);
        } else if (!(curve->IsString() && std::string(curve->GetString()) == "linear")) {
            refuseSkeleton("\"curve\" is neither \"stepped\" nor four numbers");
        }
    }

    // Reads timelines whose keys are a fixed number of floats with a curve. The timeline is built
    // with its key count, then filled in place, and readValues must write no more than
    // timeline->width floats for a key.
    template <class Timeline, class ReadValues>
    std::unique_ptr<spTimeline> readCurveTimeline(const SkeletonJsonValue& keys, const char* what, int target,
                                                  ReadValues readValues) {
        const SkeletonJsonValue& list = jsonArray(keys, what, SkeletonJson::kMaxKeys);
        auto timeline = std::make_unique<Timeline>(list.Size());
        timeline->target = target;
        float previous = -1;
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            previous = timeline->times[i] = keyTime(list[i], previous);
            // Values lie end to end: with a width of 2, key 3 starts at index 6. readValues runs
            // after keyTime, which has checked that the key is an object.
            readValues(list[i], &timeline->values[i * timeline->width]);
            readCurve(list[i], timeline->curves, i);
        }
        return timeline;
    }

    void readBoneTimelines(spAnimation& animation, const SkeletonJsonValue& bones) {
        for (const auto& boneEntry : jsonObject(bones, "bones").GetObject()) {
            const int bone = data_->findBoneIndex(boneEntry.name.GetString());
            if (bone < 0) refuseSkeleton(std::string("unknown bone \"") + boneEntry.name.GetString() + "\"");
            for (const auto& timelineEntry : jsonObject(boneEntry.value, "bones").GetObject()) {
                const std::string kind = timelineEntry.name.GetString();
                const float scale = scale_;
                if (kind == "rotate") {
                    animation.timelines.push_back(readCurveTimeline<RotateTimeline>(
                        timelineEntry.value, "rotate", bone,
                        [](const SkeletonJsonValue& key, float* out) { out[0] = jsonNumber(key, "angle", 0); }));
                } else if (kind == "translate" || kind == "scale") {
                    // Translation is a distance, so it is scaled and defaults to 0; scale is a
                    // factor, so it is not and defaults to 1. At a skeleton scale of 0.5, a key
                    // with just x 20 gives 10 and 0 for "translate", while one with just x 2 gives
                    // 2 and 1 for "scale".
                    const float unit = kind == "translate" ? scale : 1.0f;
                    const float fallback = kind == "translate" ? 0.0f : 1.0f;
                    auto values = [unit, fallback](const SkeletonJsonValue& key, float* out) {
                        out[0] = jsonNumber(key, "x", fallback) * unit;
                        out[1] = jsonNumber(key, "y", fallback) * unit;
                    };
                    animation.timelines.push_back(
                        kind == "translate"
                            ? readCurveTimeline<TranslateTimeline>(timelineEntry.value, "translate", bone, values)
                            : readCurveTimeline<ScaleTimeline>(timelineEntry.value, "scale", bone, values));
                } else if (kind == "flipX" || kind == "flipY" || kind == "shear") {
                    // Known later kinds are passed over with a note, whereas a kind that is not
                    // known at all refuses the file.
                    skipLater(kind);
                } else {
                    refuseSkeleton("unknown bone timeline \"" + kind + "\"");
                }
            }
        }
    }

    void readSlotTimelines(spAnimation& animation, const SkeletonJsonValue& slots) {
        for (const auto& slotEntry : jsonObject(slots, "slots").GetObject()) {
            const int slot = slotIndexNamed(slotEntry.name.GetString());
            for (const auto& timelineEntry : jsonObject(slotEntry.value, "slots").GetObject()) {
                const std::string kind = timelineEntry.name.GetString();
                if (kind == "color") {
                    animation.timelines.push_back(readCurveTimeline<ColorTimeline>(
                        timelineEntry.value, "color", slot, [](const SkeletonJsonValue& key, float* out) {
                            // jsonColour leaves the output alone when the key has no colour, so
                            // white is written first.
                            std::fill(out, out + 4, 1.0f);
                            jsonColour(key, "color", out);
                        }));
                } else if (kind == "attachment") {
                    const SkeletonJsonValue& list =
                        jsonArray(timelineEntry.value, "attachment", SkeletonJson::kMaxKeys);
                    // Names cannot be blended, so this timeline has no curves and is built key by
                    // key; times and names must stay the same length.
                    auto timeline = std::make_unique<AttachmentTimeline>();
                    timeline->slot = slot;
                    float previous = -1;
                    for (const SkeletonJsonValue& key : list.GetArray()) {
                        previous = keyTime(key, previous);
                        timeline->times.push_back(previous);
                        // A key with no name, or a null one, is stored as nothing and is not
                        // refused.
                        timeline->names.push_back(jsonOptionalString(key, "name"));
                    }
                    animation.timelines.push_back(std::move(timeline));
                } else {
                    refuseSkeleton("unknown slot timeline \"" + kind + "\"");
                }
            }
        }
    }

    // Events must have been read before this, as the keys look them up by name and take their
    // defaults from them.
    void readEventTimeline(spAnimation& animation, const SkeletonJsonValue& keys) {
        const SkeletonJsonValue& list = jsonArray(keys, "events", SkeletonJson::kMaxKeys);
        auto timeline = std::make_unique<EventTimeline>();
        float previous = -1;
        for (const SkeletonJsonValue& key : list.GetArray()) {
            previous = keyTime(key, previous);
            const std::string name = jsonString(key, "name");
            spEventData* eventData = data_->findEvent(name);
            if (!eventData) refuseSkeleton("unknown event \"" + name + "\"");
            auto event = std::make_unique<spEvent>(eventData);
            event->intValue = jsonInt(key, "int", eventData->intValue);
            event->floatValue = jsonNumber(key, "float", eventData->floatValue);
            // An absent "string" keeps the event's default, but an explicit null replaces it with
            // nothing; jsonOptionalString alone could not tell the two apart.
            event->stringValue = jsonMember(key, "string") ? jsonOptionalString(key, "string") : eventData->stringValue;
            timeline->times.push_back(previous);
            timeline->keyEvents.push_back(std::move(event));
        }
        animation.timelines.push_back(std::move(timeline));
    }

    // Builds the full order of slots from a few moves: the slots named in the offsets are put in
    // place first, then the rest fill the gaps in their old order. With four slots and slot 0
    // moved by 2, order[2] becomes 0, the unchanged slots are 1, 2 and 3, and the result is 1, 2,
    // 0, 3.
    std::vector<int> drawOrderOf(const SkeletonJsonValue& offsets) const {
        const size_t slotCount = data_->slots.size();
        // -1 marks a place not yet taken; both the clash test and the filling loop rely on it.
        std::vector<int> order(slotCount, -1);
        std::vector<int> unchanged;
        size_t original = 0;
        for (const SkeletonJsonValue& entry : jsonArray(offsets, "offsets", slotCount).GetArray()) {
            jsonObject(entry, "offsets");
            const auto slot = static_cast<size_t>(slotIndexNamed(jsonString(entry, "slot")));
            // Offsets must follow the slots' own order, with no slot named twice. The loop below
            // just counts upwards, so it would run past a slot that lies behind it.
            if (slot < original) refuseSkeleton("draw-order offsets are out of order");
            while (original != slot) unchanged.push_back(static_cast<int>(original++));
            // original now equals the slot, so this is the slot's own index moved by the offset.
            const long place = static_cast<long>(original) + jsonInt(entry, "offset", 0);
            // Besides the bounds, this refuses two moved slots that claim the same place.
            if (place < 0 || place >= static_cast<long>(slotCount) || order[static_cast<size_t>(place)] != -1) {
                refuseSkeleton("a draw-order offset is out of range");
            }
            order[static_cast<size_t>(place)] = static_cast<int>(original++);
        }
        while (original < slotCount) unchanged.push_back(static_cast<int>(original++));
        // Runs from the back so that the last unchanged slot goes into the last gap and back and
        // pop_back suffice. Testing before the decrement lets an unsigned index stop after 0
        // without wrapping.
        for (size_t i = slotCount; i-- > 0;) {
            if (order[i] != -1) continue;
            // Each slot was either placed or listed as unchanged, so there are as many gaps as
            // slots left; this keeps back from being called on an empty list.
            if (unchanged.empty()) refuseSkeleton("a draw-order offset is out of range");
            order[i] = unchanged.back();
            unchanged.pop_back();
        }
        return order;
    }

    void readDrawOrderTimeline(spAnimation& animation, const SkeletonJsonValue& keys) {
        const SkeletonJsonValue& list = jsonArray(keys, "draworder", SkeletonJson::kMaxKeys);
        auto timeline = std::make_unique<DrawOrderTimeline>();
        float previous = -1;
        for (const SkeletonJsonValue& key : list.GetArray()) {
            previous = keyTime(key, previous);
            timeline->times.push_back(previous);
            const SkeletonJsonValue* offsets = jsonMember(key, "offsets");
            // A key with absent or null offsets stores an empty order, while an empty "offsets"
            // list goes through drawOrderOf and stores every slot in its original order.
            timeline->orders.push_back(offsets && !offsets->IsNull() ? drawOrderOf(*offsets) : std::vector<int>());
        }
        animation.timelines.push_back(std::move(timeline));
    }

    // The nesting is skin name, slot name, mesh name, then keys. Skins must be loaded first, since
    // each timeline points at the attachment it deforms.
    void readDeformTimelines(spAnimation& animation, const SkeletonJsonValue& deforms) {
        for (const auto& skinEntry : jsonObject(deforms, "ffd").GetObject()) {
            spSkin* skin = data_->findSkin(skinEntry.name.GetString());
            if (!skin) refuseSkeleton(std::string("unknown skin \"") + skinEntry.name.GetString() + "\"");
            for (const auto& slotEntry : jsonObject(skinEntry.value, "ffd").GetObject()) {
                const int slot = slotIndexNamed(slotEntry.name.GetString());
                for (const auto& meshEntry : jsonObject(slotEntry.value, "ffd").GetObject()) {
                    // A name that is not found may come back as null; the casts in
                    // readDeformTimeline then fail and the file is refused there.
                    spAttachment* attachment = skin->find(slot, meshEntry.name.GetString());
                    animation.timelines.push_back(readDeformTimeline(attachment, slot, meshEntry.value));
                }
            }
        }
    }

    // Each key stores a full set of floats, even if the file lists a few changes. For a plain mesh
    // these are the setup vertices plus the changes, so they are final positions; for a skinned
    // mesh no setup is added.
    std::unique_ptr<spTimeline> readDeformTimeline(const spAttachment* attachment, int slot,
                                                   const SkeletonJsonValue& keys) {
        const std::vector<float>* setup = nullptr;
        size_t floats = 0;
        if (const auto* mesh = dynamic_cast<const MeshAttachment*>(attachment)) {
            setup = &mesh->vertices;
            floats = mesh->vertices.size();
        } else if (const auto* skinned = dynamic_cast<const SkinnedMeshAttachment*>(attachment)) {
            // The weights hold x, y and weight for each bone of each vertex, and a deform moves
            // just x and y: 12 weights are 4 entries and give 8 floats.
            floats = skinned->weights.size() / 3 * 2;
        } else {
            refuseSkeleton("a deform names no mesh");
        }
        const SkeletonJsonValue& list = jsonArray(keys, "ffd", SkeletonJson::kMaxKeys);
        // Because each key takes the full set of floats, a short file with many keys on a big mesh
        // could ask for a great deal of memory; the product is checked before the timeline is
        // built.
        if (list.Size() * floats > SkeletonJson::kMaxKeys * 64) refuseSkeleton("a deform is too large");
        auto timeline = std::make_unique<FFDTimeline>(list.Size(), floats);
        timeline->target = slot;
        // A plain pointer to an attachment held by a skin in the same data, so the timeline must
        // not outlive that skin.
        timeline->attachment = attachment;
        float previous = -1;
        const float scale = scale_;
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            const SkeletonJsonValue& key = list[i];
            previous = timeline->times[i] = keyTime(key, previous);
            float* out = &timeline->values[i * floats];
            if (setup) std::copy(setup->begin(), setup->end(), out);
            if (const SkeletonJsonValue* vertices = jsonMember(key, "vertices")) {
                const std::vector<float> deltas = jsonFloats(*vertices, "vertices", floats, scale);
                const int start = jsonInt(key, "offset", 0);
                // The sign is tested before the cast, which would turn a negative start into a
                // huge number. The offset counts floats, not vertices.
                if (start < 0 || static_cast<size_t>(start) + deltas.size() > floats) {
                    refuseSkeleton("a deform is out of range");
                }
                // With an offset of 4, changes of 2 and 3 and a scale of 0.5, out[4] grows by 1
                // and out[5] by 1.5; the floats outside the range keep their values.
                for (size_t n = 0; n < deltas.size(); ++n) out[static_cast<size_t>(start) + n] += deltas[n];
            }
            readCurve(key, timeline->curves, i);
        }
        return timeline;
    }

    // Parts are handled in the order the file gives them, and timelines are added to the animation
    // in that order.
    void readAnimations(const SkeletonJsonValue& animations) {
        for (const auto& entry : jsonObject(animations, "animations").GetObject()) {
            auto animation = std::make_unique<spAnimation>();
            animation->name = entry.name.GetString();
            const SkeletonJsonValue& body = jsonObject(entry.value, "animations");
            for (const auto& part : body.GetObject()) {
                const std::string kind = part.name.GetString();
                if (kind == "bones") {
                    readBoneTimelines(*animation, part.value);
                } else if (kind == "slots") {
                    readSlotTimelines(*animation, part.value);
                } else if (kind == "events") {
                    readEventTimeline(*animation, part.value);
                } else if (kind == "draworder" || kind == "drawOrder") {
                    readDrawOrderTimeline(*animation, part.value);
                } else if (kind == "ffd" || kind == "deform") {
                    readDeformTimelines(*animation, part.value);
                } else {
                    // An unknown part of an animation is noted and skipped, unlike an unknown kind
                    // of bone or slot timeline, which refuses the file.
                    skipLater(kind);
                }
            }
            // The animation lasts as long as its longest timeline, so this has to wait until the
            // parts have been read.
            for (const auto& timeline : animation->timelines) {
                animation->duration = std::max(animation->duration, timeline->duration());
            }
            data_->animations.push_back(std::move(animation));
        }
    }

    // May be null; regionFor then leaves attachments without a region.
    std::shared_ptr<Atlas> atlas_;
    float scale_;
    // Shared with the caller once read returns. After a refusal the reader holds the last
    // reference, and the partial data goes with it.
    std::shared_ptr<spSkeletonData> data_;
    std::string skipped_;
};

} // namespace

// error must point to a string, as it is written without a test; skipped may be null and is
// written on success alone.
std::shared_ptr<spSkeletonData> SkeletonJson::read(const std::string& json, std::shared_ptr<Atlas> atlas, float scale,
                                                   std::string* error, std::string* skipped) {
    rapidjson::Document document;
    // The iterative parser keeps its own stack, so deeply nested input does not use up the call
    // stack. The length is passed along, so the text need not end in a zero byte.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        *error = "not JSON (at offset " + std::to_string(document.GetErrorOffset()) + ")";
        return nullptr;
    }
    SkeletonJsonReader reader(std::move(atlas), scale);
    // Just the reader's own refusals are caught; other exceptions, such as running out of memory,
    // go on to the caller.
    try {
        std::shared_ptr<spSkeletonData> data = reader.read(document);
        if (skipped) *skipped = reader.skipped();
        return data;
    } catch (const SkeletonFileError& refused) {
        *error = refused.what();
        return nullptr;
    }
}

} // namespace spine
