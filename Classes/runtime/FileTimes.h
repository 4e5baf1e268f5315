#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <mutex>
#include <string>

namespace runtime {

// The name of the document's file in the upload folder.
constexpr char fileTimesFileName[] = "fileinfo_debug.json";

// The file-info document of the upload folder: one member per uploaded
// path, its value the decimal text of the file's modification time. The
// write thread records into it while the main thread reads, saves and
// forgets; a mutex guards it.
class FileTimes {
public:
    FileTimes();
    FileTimes(const FileTimes&) = delete;
    FileTimes& operator=(const FileTimes&) = delete;

    // Reads the file; a missing or unparsable file, or one whose root is no
    // object, leaves an empty document. Members whose value is no string
    // are left out.
    void load(const std::string& fileName);
    // Writes the document as compact JSON; false when the file cannot be
    // written.
    bool save(const std::string& fileName) const;

    // Removes an earlier member of the path (the last member moves into its
    // place), then appends the path with the time.
    void record(const std::string& path, uint64_t time);
    // Removes the path's member the same way, when there is one.
    void forget(const std::string& path);

    // A copy of the members, in their order, as an object of the allocator.
    rapidjson::Value copy(rapidjson::Document::AllocatorType& allocator) const;
    // The document as compact JSON.
    std::string text() const;

private:
    std::string textLocked() const;

    mutable std::mutex mutex_;
    rapidjson::Document document_;
};

} // namespace runtime
