#include "spine/SkeletonJson.h"

#include "base/Log.h"
#include "spine/Animation.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace spine {
namespace {

using Json = rapidjson::Value;

// Why a file is refused; caught at the top of the reader.
struct SkeletonFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void refuse(const std::string& reason) { throw SkeletonFileError(reason); }

const Json* member(const Json& object, const char* key) {
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

float numberOf(const Json& object, const char* key, float fallback) {
    const Json* value = member(object, key);
    if (!value) return fallback;
    if (!value->IsNumber()) refuse(std::string("\"") + key + "\" is not a number");
    return static_cast<float>(value->GetDouble());
}

int intOf(const Json& object, const char* key, int fallback) {
    const Json* value = member(object, key);
    if (!value) return fallback;
    if (!value->IsInt()) refuse(std::string("\"") + key + "\" is not an integer");
    return value->GetInt();
}

bool boolOf(const Json& object, const char* key, bool fallback) {
    const Json* value = member(object, key);
    if (!value) return fallback;
    if (!value->IsBool()) refuse(std::string("\"") + key + "\" is not a boolean");
    return value->GetBool();
}

// A string member; absent or null gives nothing.
std::optional<std::string> optionalStringOf(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value || value->IsNull()) return std::nullopt;
    if (!value->IsString()) refuse(std::string("\"") + key + "\" is not a string");
    return std::string(value->GetString(), value->GetStringLength());
}

std::string stringOf(const Json& object, const char* key) {
    std::optional<std::string> value = optionalStringOf(object, key);
    if (!value) refuse(std::string("\"") + key + "\" is missing");
    return *value;
}

const Json& arrayOf(const Json& value, const char* what, size_t cap) {
    if (!value.IsArray()) refuse(std::string("\"") + what + "\" is not an array");
    if (value.Size() > cap) refuse(std::string("\"") + what + "\" has too many entries");
    return value;
}

const Json& objectOf(const Json& value, const char* what) {
    if (!value.IsObject()) refuse(std::string("\"") + what + "\" is not an object");
    if (value.MemberCount() > SkeletonJson::kMaxEntries) refuse(std::string("\"") + what + "\" has too many entries");
    return value;
}

std::vector<float> floatsOf(const Json& value, const char* what, size_t cap, float scale) {
    const Json& list = arrayOf(value, what, cap);
    std::vector<float> out;
    out.reserve(list.Size());
    for (const Json& entry : list.GetArray()) {
        if (!entry.IsNumber()) refuse(std::string("\"") + what + "\" holds a value that is not a number");
        out.push_back(static_cast<float>(entry.GetDouble()) * scale);
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    refuse("a colour is not \"RRGGBBAA\"");
}

// "RRGGBBAA" into four 0..1 values; absent leaves them.
void colourOf(const Json& object, const char* key, float* rgba) {
    const std::optional<std::string> text = optionalStringOf(object, key);
    if (!text) return;
    if (text->size() != 8) refuse("a colour is not \"RRGGBBAA\"");
    for (int i = 0; i < 4; ++i) rgba[i] = (hexDigit((*text)[2 * i]) * 16 + hexDigit((*text)[2 * i + 1])) / 255.0f;
}

class Reader {
public:
    Reader(std::shared_ptr<Atlas> atlas, float scale) : atlas_(std::move(atlas)), scale_(scale) {}

    std::shared_ptr<spSkeletonData> read(const Json& root) {
        objectOf(root, "skeleton");
        data_ = std::make_shared<spSkeletonData>();
        data_->atlas = atlas_;
        for (const char* later : {"ik", "transform", "path"}) {
            if (member(root, later)) skipLater(later);
        }
        if (const Json* bones = member(root, "bones")) readBones(*bones);
        if (const Json* slots = member(root, "slots")) readSlots(*slots);
        if (const Json* skins = member(root, "skins")) readSkins(*skins);
        if (const Json* events = member(root, "events")) readEvents(*events);
        if (const Json* animations = member(root, "animations")) readAnimations(*animations);
        return data_;
    }

    const std::string& skipped() const { return skipped_; }

private:
    void skipLater(const std::string& feature) {
        if (skipped_.find(feature) != std::string::npos) return;
        skipped_ += skipped_.empty() ? feature : ", " + feature;
    }

    spBoneData* boneNamed(const std::string& name, const char* reason) const {
        const int index = data_->findBoneIndex(name);
        if (index < 0) refuse(std::string(reason) + " \"" + name + "\"");
        return data_->bones[static_cast<size_t>(index)].get();
    }

    int slotIndexNamed(const std::string& name) const {
        const int index = data_->findSlotIndex(name);
        if (index < 0) refuse("unknown slot \"" + name + "\"");
        return index;
    }

    void readBones(const Json& list) {
        for (const Json& entry : arrayOf(list, "bones", SkeletonJson::kMaxBones).GetArray()) {
            objectOf(entry, "bones");
            auto bone = std::make_unique<spBoneData>();
            bone->name = stringOf(entry, "name");
            if (data_->findBoneIndex(bone->name) >= 0) refuse("bone \"" + bone->name + "\" appears twice");
            if (const auto parent = optionalStringOf(entry, "parent")) bone->parent = boneNamed(*parent, "unknown parent");
            bone->length = numberOf(entry, "length", 0) * scale_;
            bone->x = numberOf(entry, "x", 0) * scale_;
            bone->y = numberOf(entry, "y", 0) * scale_;
            bone->rotation = numberOf(entry, "rotation", 0);
            bone->scaleX = numberOf(entry, "scaleX", 1);
            bone->scaleY = numberOf(entry, "scaleY", 1);
            bone->inheritScale = boolOf(entry, "inheritScale", true) ? 1 : 0;
            bone->inheritRotation = boolOf(entry, "inheritRotation", true) ? 1 : 0;
            for (const char* later : {"flipX", "flipY", "shear", "shearX", "shearY", "transform"}) {
                if (member(entry, later)) skipLater(later);
            }
            data_->bones.push_back(std::move(bone));
        }
    }

    void readSlots(const Json& list) {
        for (const Json& entry : arrayOf(list, "slots", SkeletonJson::kMaxSlots).GetArray()) {
            objectOf(entry, "slots");
            auto slot = std::make_unique<spSlotData>();
            slot->name = stringOf(entry, "name");
            if (data_->findSlotIndex(slot->name) >= 0) refuse("slot \"" + slot->name + "\" appears twice");
            slot->boneData = boneNamed(stringOf(entry, "bone"), "unknown bone");
            float rgba[4] = {1, 1, 1, 1};
            colourOf(entry, "color", rgba);
            slot->r = rgba[0];
            slot->g = rgba[1];
            slot->b = rgba[2];
            slot->a = rgba[3];
            slot->attachmentName = optionalStringOf(entry, "attachment");
            slot->additiveBlending = boolOf(entry, "additive", false) ? 1 : 0;
            if (const auto blend = optionalStringOf(entry, "blend")) slot->additiveBlending = *blend == "additive";
            data_->slots.push_back(std::move(slot));
        }
    }

    void readSkins(const Json& skins) {
        for (const auto& skinEntry : objectOf(skins, "skins").GetObject()) {
            auto skin = std::make_unique<spSkin>(skinEntry.name.GetString());
            for (const auto& slotEntry : objectOf(skinEntry.value, "skins").GetObject()) {
                const int slotIndex = slotIndexNamed(slotEntry.name.GetString());
                for (const auto& attachmentEntry : objectOf(slotEntry.value, "skins").GetObject()) {
                    skin->add(slotIndex, readAttachment(attachmentEntry.name.GetString(),
                                                        objectOf(attachmentEntry.value, "skins")));
                }
            }
            if (skin->name == "default") data_->defaultSkin = skin.get();
            data_->skins.push_back(std::move(skin));
        }
    }

    const AtlasRegion* regionFor(const std::string& path) const {
        if (!atlas_) return nullptr;
        const AtlasRegion* region = atlas_->findRegion(path);
        if (!region) refuse("region \"" + path + "\" is missing from the atlas");
        return region;
    }

    void readTextured(TexturedAttachment& attachment, const Json& entry) {
        attachment.path = optionalStringOf(entry, "path").value_or(attachment.name);
        float rgba[4] = {1, 1, 1, 1};
        colourOf(entry, "color", rgba);
        attachment.r = rgba[0];
        attachment.g = rgba[1];
        attachment.b = rgba[2];
        attachment.a = rgba[3];
    }

    // The triangles of a mesh over `vertexCount` vertices, and its region coordinates.
    void readMeshFaces(TexturedAttachment& mesh, std::vector<float>& regionUVs, const Json& entry, size_t vertexCount) {
        regionUVs = floatsOf(*requireMember(entry, "uvs"), "uvs", SkeletonJson::kMaxVertices * 2, 1);
        if (regionUVs.size() != vertexCount * 2) refuse("\"uvs\" do not match the vertices");
        const Json& triangles = arrayOf(*requireMember(entry, "triangles"), "triangles", SkeletonJson::kMaxVertices * 6);
        if (triangles.Size() % 3 != 0) refuse("\"triangles\" is not a list of triangles");
        for (const Json& index : triangles.GetArray()) {
            if (!index.IsUint() || index.GetUint() >= vertexCount) refuse("\"triangles\" names a vertex out of range");
            mesh.triangles.push_back(static_cast<uint16_t>(index.GetUint()));
        }
    }

    static const Json* requireMember(const Json& object, const char* key) {
        const Json* value = member(object, key);
        if (!value) refuse(std::string("\"") + key + "\" is missing");
        return value;
    }

    std::unique_ptr<spAttachment> readAttachment(const std::string& name, const Json& entry) {
        const std::string attachmentName = optionalStringOf(entry, "name").value_or(name);
        const std::string type = optionalStringOf(entry, "type").value_or("region");
        if (type == "region") return readRegion(attachmentName, entry);
        if (type == "mesh") return readMesh(attachmentName, entry);
        if (type == "skinnedmesh" || type == "weightedmesh") return readSkinnedMesh(attachmentName, entry);
        if (type == "boundingbox") {
            auto box = std::make_unique<BoundingBoxAttachment>(attachmentName);
            box->vertices = floatsOf(*requireMember(entry, "vertices"), "vertices", SkeletonJson::kMaxVertices * 2, scale_);
            if (box->vertices.size() % 2 != 0) refuse("\"vertices\" is not a list of points");
            return box;
        }
        refuse("unknown attachment type \"" + type + "\"");
    }

    std::unique_ptr<spAttachment> readRegion(const std::string& name, const Json& entry) {
        auto region = std::make_unique<RegionAttachment>(name);
        readTextured(*region, entry);
        region->x = numberOf(entry, "x", 0) * scale_;
        region->y = numberOf(entry, "y", 0) * scale_;
        region->scaleX = numberOf(entry, "scaleX", 1);
        region->scaleY = numberOf(entry, "scaleY", 1);
        region->rotation = numberOf(entry, "rotation", 0);
        region->width = numberOf(entry, "width", 32) * scale_;
        region->height = numberOf(entry, "height", 32) * scale_;
        if (const AtlasRegion* atlasRegion = regionFor(region->path)) region->attachRegion(*atlasRegion);
        return region;
    }

    std::unique_ptr<spAttachment> readMesh(const std::string& name, const Json& entry) {
        auto mesh = std::make_unique<MeshAttachment>(name);
        readTextured(*mesh, entry);
        mesh->vertices = floatsOf(*requireMember(entry, "vertices"), "vertices", SkeletonJson::kMaxVertices * 2, scale_);
        if (mesh->vertices.size() % 2 != 0) refuse("\"vertices\" is not a list of points");
        readMeshFaces(*mesh, mesh->regionUVs, entry, mesh->vertices.size() / 2);
        if (const AtlasRegion* atlasRegion = regionFor(mesh->path)) mesh->attachRegion(*atlasRegion);
        return mesh;
    }

    std::unique_ptr<spAttachment> readSkinnedMesh(const std::string& name, const Json& entry) {
        auto mesh = std::make_unique<SkinnedMeshAttachment>(name);
        readTextured(*mesh, entry);
        const Json& uvs = arrayOf(*requireMember(entry, "uvs"), "uvs", SkeletonJson::kMaxVertices * 2);
        const size_t vertexCount = uvs.Size() / 2;
        const std::vector<float> stream =
            floatsOf(*requireMember(entry, "vertices"), "vertices", SkeletonJson::kMaxVertices * 64, 1);
        size_t cursor = 0;
        for (size_t vertex = 0; vertex < vertexCount; ++vertex) {
            if (cursor >= stream.size()) refuse("\"vertices\" ends early");
            const float count = stream[cursor++];
            if (count < 1 || count > 16 || count != static_cast<int>(count)) refuse("a vertex has a bad bone count");
            mesh->bones.push_back(static_cast<int>(count));
            for (int n = 0; n < static_cast<int>(count); ++n, cursor += 4) {
                if (cursor + 4 > stream.size()) refuse("\"vertices\" ends early");
                const float bone = stream[cursor];
                if (bone < 0 || bone >= data_->bones.size() || bone != static_cast<int>(bone)) {
                    refuse("a vertex names a bone out of range");
                }
                mesh->bones.push_back(static_cast<int>(bone));
                mesh->weights.insert(mesh->weights.end(),
                                     {stream[cursor + 1] * scale_, stream[cursor + 2] * scale_, stream[cursor + 3]});
            }
        }
        if (cursor != stream.size()) refuse("\"vertices\" do not match the \"uvs\"");
        readMeshFaces(*mesh, mesh->regionUVs, entry, vertexCount);
        if (const AtlasRegion* atlasRegion = regionFor(mesh->path)) mesh->attachRegion(*atlasRegion);
        return mesh;
    }

    void readEvents(const Json& events) {
        for (const auto& entry : objectOf(events, "events").GetObject()) {
            auto event = std::make_unique<spEventData>();
            event->name = entry.name.GetString();
            const Json& values = objectOf(entry.value, "events");
            event->intValue = intOf(values, "int", 0);
            event->floatValue = numberOf(values, "float", 0);
            event->stringValue = optionalStringOf(values, "string");
            data_->events.push_back(std::move(event));
        }
    }

    // The times of a timeline's keys, checked to run forwards.
    static float keyTime(const Json& key, float previous) {
        objectOf(key, "keys");
        const float time = numberOf(key, "time", 0);
        if (time < previous) refuse("keys are out of order");
        return time;
    }

    static void readCurve(const Json& key, CurveTable& curves, size_t index) {
        const Json* curve = member(key, "curve");
        if (!curve) return;
        if (curve->IsString() && std::string(curve->GetString()) == "stepped") {
            curves.setStepped(index);
        } else if (curve->IsArray() && curve->Size() == 4) {
            const std::vector<float> controls = floatsOf(*curve, "curve", 4, 1);
            curves.setBezier(index, controls[0], controls[1], controls[2], controls[3]);
        } else if (!(curve->IsString() && std::string(curve->GetString()) == "linear")) {
            refuse("\"curve\" is neither \"stepped\" nor four numbers");
        }
    }

    template <class Timeline, class ReadValues>
    std::unique_ptr<spTimeline> readCurveTimeline(const Json& keys, const char* what, int target, ReadValues readValues) {
        const Json& list = arrayOf(keys, what, SkeletonJson::kMaxKeys);
        auto timeline = std::make_unique<Timeline>(list.Size());
        timeline->target = target;
        float previous = -1;
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            previous = timeline->times[i] = keyTime(list[i], previous);
            readValues(list[i], &timeline->values[i * timeline->width]);
            readCurve(list[i], timeline->curves, i);
        }
        return timeline;
    }

    void readBoneTimelines(spAnimation& animation, const Json& bones) {
        for (const auto& boneEntry : objectOf(bones, "bones").GetObject()) {
            const int bone = data_->findBoneIndex(boneEntry.name.GetString());
            if (bone < 0) refuse(std::string("unknown bone \"") + boneEntry.name.GetString() + "\"");
            for (const auto& timelineEntry : objectOf(boneEntry.value, "bones").GetObject()) {
                const std::string kind = timelineEntry.name.GetString();
                const float scale = scale_;
                if (kind == "rotate") {
                    animation.timelines.push_back(readCurveTimeline<RotateTimeline>(
                        timelineEntry.value, "rotate", bone,
                        [](const Json& key, float* out) { out[0] = numberOf(key, "angle", 0); }));
                } else if (kind == "translate" || kind == "scale") {
                    const float unit = kind == "translate" ? scale : 1.0f;
                    const float fallback = kind == "translate" ? 0.0f : 1.0f;
                    auto values = [unit, fallback](const Json& key, float* out) {
                        out[0] = numberOf(key, "x", fallback) * unit;
                        out[1] = numberOf(key, "y", fallback) * unit;
                    };
                    animation.timelines.push_back(
                        kind == "translate"
                            ? readCurveTimeline<TranslateTimeline>(timelineEntry.value, "translate", bone, values)
                            : readCurveTimeline<ScaleTimeline>(timelineEntry.value, "scale", bone, values));
                } else if (kind == "flipX" || kind == "flipY" || kind == "shear") {
                    skipLater(kind);
                } else {
                    refuse("unknown bone timeline \"" + kind + "\"");
                }
            }
        }
    }

    void readSlotTimelines(spAnimation& animation, const Json& slots) {
        for (const auto& slotEntry : objectOf(slots, "slots").GetObject()) {
            const int slot = slotIndexNamed(slotEntry.name.GetString());
            for (const auto& timelineEntry : objectOf(slotEntry.value, "slots").GetObject()) {
                const std::string kind = timelineEntry.name.GetString();
                if (kind == "color") {
                    animation.timelines.push_back(readCurveTimeline<ColorTimeline>(
                        timelineEntry.value, "color", slot, [](const Json& key, float* out) {
                            std::fill(out, out + 4, 1.0f);
                            colourOf(key, "color", out);
                        }));
                } else if (kind == "attachment") {
                    const Json& list = arrayOf(timelineEntry.value, "attachment", SkeletonJson::kMaxKeys);
                    auto timeline = std::make_unique<AttachmentTimeline>();
                    timeline->slot = slot;
                    float previous = -1;
                    for (const Json& key : list.GetArray()) {
                        previous = keyTime(key, previous);
                        timeline->times.push_back(previous);
                        timeline->names.push_back(optionalStringOf(key, "name"));
                    }
                    animation.timelines.push_back(std::move(timeline));
                } else {
                    refuse("unknown slot timeline \"" + kind + "\"");
                }
            }
        }
    }

    void readEventTimeline(spAnimation& animation, const Json& keys) {
        const Json& list = arrayOf(keys, "events", SkeletonJson::kMaxKeys);
        auto timeline = std::make_unique<EventTimeline>();
        float previous = -1;
        for (const Json& key : list.GetArray()) {
            previous = keyTime(key, previous);
            const std::string name = stringOf(key, "name");
            spEventData* eventData = data_->findEvent(name);
            if (!eventData) refuse("unknown event \"" + name + "\"");
            auto event = std::make_unique<spEvent>(eventData);
            event->intValue = intOf(key, "int", eventData->intValue);
            event->floatValue = numberOf(key, "float", eventData->floatValue);
            event->stringValue = member(key, "string") ? optionalStringOf(key, "string") : eventData->stringValue;
            timeline->times.push_back(previous);
            timeline->keyEvents.push_back(std::move(event));
        }
        animation.timelines.push_back(std::move(timeline));
    }

    std::vector<int> drawOrderOf(const Json& offsets) const {
        const size_t slotCount = data_->slots.size();
        std::vector<int> order(slotCount, -1);
        std::vector<int> unchanged;
        size_t original = 0;
        for (const Json& entry : arrayOf(offsets, "offsets", slotCount).GetArray()) {
            objectOf(entry, "offsets");
            const auto slot = static_cast<size_t>(slotIndexNamed(stringOf(entry, "slot")));
            if (slot < original) refuse("draw-order offsets are out of order");
            while (original != slot) unchanged.push_back(static_cast<int>(original++));
            const long place = static_cast<long>(original) + intOf(entry, "offset", 0);
            if (place < 0 || place >= static_cast<long>(slotCount) || order[static_cast<size_t>(place)] != -1) {
                refuse("a draw-order offset is out of range");
            }
            order[static_cast<size_t>(place)] = static_cast<int>(original++);
        }
        while (original < slotCount) unchanged.push_back(static_cast<int>(original++));
        for (size_t i = slotCount; i-- > 0;) {
            if (order[i] != -1) continue;
            if (unchanged.empty()) refuse("a draw-order offset is out of range");
            order[i] = unchanged.back();
            unchanged.pop_back();
        }
        return order;
    }

    void readDrawOrderTimeline(spAnimation& animation, const Json& keys) {
        const Json& list = arrayOf(keys, "draworder", SkeletonJson::kMaxKeys);
        auto timeline = std::make_unique<DrawOrderTimeline>();
        float previous = -1;
        for (const Json& key : list.GetArray()) {
            previous = keyTime(key, previous);
            timeline->times.push_back(previous);
            const Json* offsets = member(key, "offsets");
            timeline->orders.push_back(offsets && !offsets->IsNull() ? drawOrderOf(*offsets) : std::vector<int>());
        }
        animation.timelines.push_back(std::move(timeline));
    }

    void readDeformTimelines(spAnimation& animation, const Json& deforms) {
        for (const auto& skinEntry : objectOf(deforms, "ffd").GetObject()) {
            spSkin* skin = data_->findSkin(skinEntry.name.GetString());
            if (!skin) refuse(std::string("unknown skin \"") + skinEntry.name.GetString() + "\"");
            for (const auto& slotEntry : objectOf(skinEntry.value, "ffd").GetObject()) {
                const int slot = slotIndexNamed(slotEntry.name.GetString());
                for (const auto& meshEntry : objectOf(slotEntry.value, "ffd").GetObject()) {
                    spAttachment* attachment = skin->find(slot, meshEntry.name.GetString());
                    animation.timelines.push_back(readDeformTimeline(attachment, slot, meshEntry.value));
                }
            }
        }
    }

    std::unique_ptr<spTimeline> readDeformTimeline(const spAttachment* attachment, int slot, const Json& keys) {
        const std::vector<float>* setup = nullptr;
        size_t floats = 0;
        if (const auto* mesh = dynamic_cast<const MeshAttachment*>(attachment)) {
            setup = &mesh->vertices;
            floats = mesh->vertices.size();
        } else if (const auto* skinned = dynamic_cast<const SkinnedMeshAttachment*>(attachment)) {
            floats = skinned->weights.size() / 3 * 2;
        } else {
            refuse("a deform names no mesh");
        }
        const Json& list = arrayOf(keys, "ffd", SkeletonJson::kMaxKeys);
        if (list.Size() * floats > SkeletonJson::kMaxKeys * 64) refuse("a deform is too large");
        auto timeline = std::make_unique<FFDTimeline>(list.Size(), floats);
        timeline->target = slot;
        timeline->attachment = attachment;
        float previous = -1;
        const float scale = scale_;
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            const Json& key = list[i];
            previous = timeline->times[i] = keyTime(key, previous);
            float* out = &timeline->values[i * floats];
            if (setup) std::copy(setup->begin(), setup->end(), out);
            if (const Json* vertices = member(key, "vertices")) {
                const std::vector<float> deltas = floatsOf(*vertices, "vertices", floats, scale);
                const int start = intOf(key, "offset", 0);
                if (start < 0 || static_cast<size_t>(start) + deltas.size() > floats) refuse("a deform is out of range");
                for (size_t n = 0; n < deltas.size(); ++n) out[static_cast<size_t>(start) + n] += deltas[n];
            }
            readCurve(key, timeline->curves, i);
        }
        return timeline;
    }

    void readAnimations(const Json& animations) {
        for (const auto& entry : objectOf(animations, "animations").GetObject()) {
            auto animation = std::make_unique<spAnimation>();
            animation->name = entry.name.GetString();
            const Json& body = objectOf(entry.value, "animations");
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
                    skipLater(kind);
                }
            }
            for (const auto& timeline : animation->timelines) {
                animation->duration = std::max(animation->duration, timeline->duration());
            }
            data_->animations.push_back(std::move(animation));
        }
    }

    std::shared_ptr<Atlas> atlas_;
    float scale_;
    std::shared_ptr<spSkeletonData> data_;
    std::string skipped_;
};

} // namespace

std::shared_ptr<spSkeletonData> SkeletonJson::read(const std::string& json, std::shared_ptr<Atlas> atlas, float scale,
                                                   std::string* error) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        *error = "not JSON (at offset " + std::to_string(document.GetErrorOffset()) + ")";
        return nullptr;
    }
    Reader reader(std::move(atlas), scale);
    try {
        std::shared_ptr<spSkeletonData> data = reader.read(document);
        if (!reader.skipped().empty()) cocos2d::log("spine: skipped features of a later format: %s", reader.skipped().c_str());
        return data;
    } catch (const SkeletonFileError& refused) {
        *error = refused.what();
        return nullptr;
    }
}

} // namespace spine
