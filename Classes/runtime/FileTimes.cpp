/*
 * Keeps the path-to-time members in one RapidJSON document, which the public methods touch only
 * under the mutex. File reading and writing happen outside the lock, so a slow disk does not hold
 * up a thread that records a time.
 */
#include "FileTimes.h"

#include "base/Log.h"
#include "files/FileUtils.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace runtime {

// A new RapidJSON document is null, and adding or removing members requires an object.
FileTimes::FileTimes() { document_.SetObject(); }

void FileTimes::load(const std::string& fileName) {
    const std::string text = cocos2d::FileUtils::getInstance()->getStringFromFile(fileName);
    std::lock_guard<std::mutex> lock(mutex_);
    document_.SetObject();
    if (text.empty()) return;
    rapidjson::Document read;
    // The iterative parser keeps deeply nested input from using up the call stack.
    read.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (read.HasParseError() || !read.IsObject()) {
        cocos2d::log("FileServer: %s is no JSON object; the file times start empty", fileName.c_str());
        return;
    }
    // Only path-to-time members are kept: nothing else may grow the copies
    // that the console answers with.
    for (auto& member : read.GetObject()) {
        if (!member.value.IsString()) continue;
        // Name and value are copied into this document's allocator, because the parsed document
        // and its memory end with this method.
        document_.AddMember(rapidjson::Value(member.name, document_.GetAllocator()),
                            rapidjson::Value(member.value, document_.GetAllocator()), document_.GetAllocator());
    }
}

bool FileTimes::save(const std::string& fileName) const {
    std::string text;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        text = textLocked();
    }
    return cocos2d::FileUtils::getInstance()->writeStringToFile(text, fileName);
}

void FileTimes::record(const std::string& path, uint64_t time) {
    const std::string value = std::to_string(time);
    std::lock_guard<std::mutex> lock(mutex_);
    auto& allocator = document_.GetAllocator();
    // StringRef copies nothing, which is enough for a lookup, while the added member below gets
    // copies of its own. With members a, b, c, recording a gives c, b, a.
    document_.RemoveMember(rapidjson::StringRef(path.data(), path.size()));
    document_.AddMember(rapidjson::Value(path.data(), static_cast<rapidjson::SizeType>(path.size()), allocator),
                        rapidjson::Value(value.data(), static_cast<rapidjson::SizeType>(value.size()), allocator),
                        allocator);
}

void FileTimes::forget(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    document_.RemoveMember(rapidjson::StringRef(path.data(), path.size()));
}

rapidjson::Value FileTimes::copy(rapidjson::Document::AllocatorType& allocator) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A deep copy into the caller's allocator, so the result stays valid when later calls change
    // the document.
    return rapidjson::Value(document_, allocator);
}

std::string FileTimes::text() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return textLocked();
}

// The caller holds the mutex. Locking it here again would deadlock, as std::mutex is not
// recursive.
std::string FileTimes::textLocked() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document_.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace runtime
