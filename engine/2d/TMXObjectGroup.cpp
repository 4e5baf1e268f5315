/*
 * Finds a group's property or object by name and returns it by value, scanning objects in order.
 */
#include "2d/TMXObjectGroup.h"
#include "base/ValueLookup.h"

namespace cocos2d {

Value TMXObjectGroup::getProperty(const std::string& name) const { return valueAt(properties_, name.c_str()); }

ValueMap TMXObjectGroup::getObject(const std::string& name) const {
    for (const Value& object : objects_) {
        if (object.getType() != Value::Type::MAP) continue;
        const ValueMap& fields = object.asValueMap();
        const auto found = fields.find("name");
        // An object without a "name" never matches, not even when the name sought is empty.
        if (found != fields.end() && found->second.asString() == name) return fields;
    }
    return ValueMap();
}

} // namespace cocos2d
