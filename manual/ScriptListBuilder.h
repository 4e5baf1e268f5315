#pragma once

#include "files/PropertyList.h"

#include <cstdint>
#include <jsapi.h>
#include <string>
#include <vector>

// Builds the script value of a property list as the reader reads it: a
// dict as a plain object carrying each key as an own property ("__proto__"
// too) in the document's order (as far as a script object keeps an order:
// keys that are array indexes come first, in their numeric order), an array
// as an array, and every other value as jsval_from_Value_plain makes it.
// Made on the stack of a native, in the realm the value is for.
class ScriptListBuilder : public cocos2d::PropertyList::ListBuilder {
public:
    explicit ScriptListBuilder(JSContext* cx);

    // The list's value; undefined until a value is read.
    JS::HandleValue list() const { return top_; }

    bool openDict() override;
    bool openArray() override;
    bool close() override;
    bool key(const std::string& name) override;
    bool scalar(cocos2d::Value&& value) override;

private:
    bool open(JS::HandleObject container, bool isDict);
    bool place(JS::HandleValue value);
    // The answer to a value that cannot be made; no exception is left.
    bool refused();

    JSContext* cx_;
    JS::RootedValue top_;
    // The containers open, innermost last, and each one's length when it is
    // an array (noLength for a dict).
    JS::RootedObjectVector open_;
    std::vector<uint32_t> lengths_;
    std::string key_;
};
