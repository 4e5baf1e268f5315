/*
 * Picks chosen members out of a JSON text while it is being parsed, without building a tree. The
 * parser's events arrive in text order; depth_ and name_ tell where a value stands, and
 * valueBegins decides whether a part takes it. From then on nested events go to writer_ until
 * valueEnded finds the starting depth again.
 */
#include "base/JsonMembers.h"

#include <algorithm>

namespace cocos2d {

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

bool JsonMembers::read(const std::string& text, std::size_t maxDepth) {
    whole_.clear();
    byElements_.clear();
    depth_ = 0;
    rootIsObject_ = false;
    elements_ = nullptr;
    part_ = nullptr;
    // A read that failed midway can leave a part and its writer open.
    writer_.reset();
    if (!parseBoundedJson(text.data(), text.size(), maxDepth, *this).IsError() && rootIsObject_) return true;
    whole_.clear();
    byElements_.clear();
    return false;
}

const JsonPart* JsonMembers::member(const std::string& name) const {
    const auto found = whole_.find(name);
    return found == whole_.end() ? nullptr : &found->second;
}

const std::vector<JsonPart>* JsonMembers::elements(const std::string& name) const {
    const auto found = byElements_.find(name);
    return found == byElements_.end() ? nullptr : &found->second;
}

bool JsonMembers::String(const char* text, rapidjson::SizeType length, bool copy) {
    valueBegins(Kind::STRING);
    // Without a writer the string is itself the part, kept unquoted; inside a container it goes to
    // the writer.
    if (part_ && !writer_) {
        part_->isString = true;
        part_->text.assign(text, length);
        part_ = nullptr;
    } else if (writer_) {
        writer_->String(text, length, copy);
        valueEnded();
    }
    return true;
}

bool JsonMembers::Key(const char* text, rapidjson::SizeType length, bool copy) {
    if (writer_) {
        writer_->Key(text, length, copy);
    } else if (depth_ == 1) {
        name_.assign(text, length);
    }
    return true;
}

bool JsonMembers::opens(Kind kind) {
    valueBegins(kind);
    if (ExactJsonWriter* writer = partWriter()) kind == Kind::OBJECT ? writer->StartObject() : writer->StartArray();
    // Raised after valueBegins, and lowered in closes before valueEnded, so both see the same
    // depth for one container. With "a" wanted by elements, {"a":[[2]]} starts a part at depth 2,
    // and the 2 at depth 3 does not end it.
    ++depth_;
    return true;
}

bool JsonMembers::closes(Kind kind, rapidjson::SizeType count) {
    --depth_;
    if (writer_) {
        kind == Kind::OBJECT ? writer_->EndObject(count) : writer_->EndArray(count);
        valueEnded();
    } else if (depth_ == 1) {
        elements_ = nullptr;
    }
    return true;
}

void JsonMembers::valueBegins(Kind kind) {
    if (part_) return;
    if (depth_ == 0) {
        rootIsObject_ = kind == Kind::OBJECT;
    } else if (depth_ == 1 && rootIsObject_) {
        memberBegins(kind);
    } else if (depth_ == 2 && elements_ && elements_->size() < elementsKept_) {
        // Growth cannot strand part_: the previous element's part has ended by now.
        startPart(elements_->emplace_back());
    }
}

void JsonMembers::memberBegins(Kind kind) {
    if (contains(wantedWhole_, name_)) {
        JsonPart& part = whole_[name_];
        // Clears isString too, which an earlier member of this name may have set.
        part = JsonPart();
        startPart(part);
    } else if (contains(wantedByElements_, name_) && kind == Kind::ARRAY) {
        elements_ = &byElements_[name_];
        elements_->clear();
    } else if (contains(wantedByElements_, name_)) {
        // A later non-array replaces the earlier array: {"a":[1],"a":2} leaves "a" absent.
        byElements_.erase(name_);
    }
}

void JsonMembers::startPart(JsonPart& part) {
    part_ = &part;
    partDepth_ = depth_;
}

ExactJsonWriter* JsonMembers::partWriter() {
    if (part_ && !writer_) writer_.emplace();
    return writer_ ? &*writer_ : nullptr;
}

void JsonMembers::valueEnded() {
    if (depth_ != partDepth_) return;
    part_->text = writer_->text();
    part_ = nullptr;
    writer_.reset();
}

} // namespace cocos2d
