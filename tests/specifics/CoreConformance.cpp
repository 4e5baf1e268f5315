/*
 * Compares the live script classes with the expected rows and collects the differences as text.
 * The constructor indexes the exported classes and their wrappers by name; check() then takes the
 * rows one at a time through record, prototype chain, constructor and own functions, and finally
 * compares the order of functions. The steps add to one shared list of problems, and the natives
 * already met are remembered across rows to find one bound twice. The caller must have entered the
 * realm of "cc", since the expected root prototype is taken from the current realm.
 */
#include "CoreConformance.h"

#include "ClassTypeMap.h"

#include <algorithm>
#include <jsfriendapi.h>
#include <sstream>

namespace {

// An id that is not a string, an integer index included, is shown as "<symbol>". A string that
// cannot be encoded is shown as "<name>".
std::string keyName(JSContext* cx, JS::HandleId id) {
    if (!id.isString()) return "<symbol>";
    JS::UniqueChars text = JS_EncodeStringToUTF8(cx, JS::RootedString(cx, id.toString()));
    return text ? text.get() : "<name>";
}

// The own property names in the order the object keeps them.
std::vector<std::string> ownPropertyNames(JSContext* cx, JS::HandleObject object) {
    std::vector<std::string> names;
    JS::RootedIdVector ids(cx);
    // The flags keep the search on the object itself and add non-enumerable and symbol keys, so
    // that unexpected hidden properties are found too. A failed look-up gives an empty list.
    if (!js::GetPropertyKeys(cx, object, JSITER_OWNONLY | JSITER_HIDDEN | JSITER_SYMBOLS, &ids)) return names;
    for (size_t i = 0; i < ids.length(); ++i) names.push_back(keyName(cx, ids[i]));
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Null stands for a failed read and for a value that is not an object alike. The pointer comes
// back unrooted, so callers put it straight into a rooted variable.
JSObject* objectProperty(JSContext* cx, JS::HandleObject holder, const char* name) {
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, holder, name, &value) || !value.isObject()) return nullptr;
    return &value.toObject();
}

} // namespace

// The search is for the last "::", so "a::b::C" gives "C"; a name without one comes back
// unchanged.
std::string withoutNamespace(const std::string& nativeClass) {
    const size_t colon = nativeClass.rfind("::");
    return colon == std::string::npos ? nativeClass : nativeClass.substr(colon + 2);
}

std::vector<TableEntry> parseTableEntries(const char* list, const std::string& nativeShort) {
    std::vector<TableEntry> entries;
    // A row without functions may hold null or an empty text; both mean no entries.
    if (!list || !*list) return entries;
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        // Items are separated by a comma and one space, and the split at the comma leaves that
        // space in front.
        if (!item.empty() && item[0] == ' ') item.erase(0, 1);
        TableEntry entry;
        std::string method;
        const size_t bracket = item.find(" [");
        if (bracket != std::string::npos) {
            // The 3 stands for the space and the two brackets. With the short name "Node", "getX/2
            // [fetchX]" has its bracket at 6 and size 15, so 6 characters from position 8 give
            // "fetchX". What remains gives the name "getX" and length 2, and the wrapper is
            // "js_cocos2dx_Node_fetchX".
            method = item.substr(bracket + 2, item.size() - bracket - 3);
            item.erase(bracket);
        }
        const size_t slash = item.find('/');
        if (slash != std::string::npos) {
            // Without a slash the length stays 0. A slash must be followed by a number, or
            // std::stoi throws.
            entry.length = std::stoi(item.substr(slash + 1));
            item.erase(slash);
        }
        entry.name = item;
        entry.wrapper = "js_cocos2dx_" + nativeShort + "_" + (method.empty() ? item : method);
        entries.push_back(entry);
    }
    return entries;
}

// The object holds a JS::RootedObject, so it has to live on the stack and be destroyed in reverse
// order of creation with the other roots.
CoreConformance::CoreConformance(JSContext* cx, JS::HandleObject cc, FlagExceptions exceptions)
    : cx_(cx), cc_(cx, cc), exceptions_(std::move(exceptions)) {
    for (const jsb::ExportedClass* exported = jsb::exportedClasses(); exported; exported = exported->next) {
        // With emplace the first class or wrapper of a name is kept when the name occurs again.
        classesByNative_.emplace(exported->nativeName, exported);
        for (size_t i = 0; i < exported->wrapperCount; ++i)
            wrappersByName_.emplace(exported->wrappers[i].name, exported->wrappers[i].native);
    }
    // Here plain assignment lets the last row of a script name win. The address of the row itself
    // is stored, and checkConstructor compares it, so rows must be passed by reference and not
    // copied.
    for (const CoreClassRow& row : coreClassRows) lastRowOfScriptName_[row.scriptName] = &row;
}

// Null comes from an unknown class, a class without a record, or a record with an empty prototype.
// The result is unrooted.
JSObject* CoreConformance::prototypeOf(const std::string& nativeClass) const {
    auto exported = classesByNative_.find(nativeClass);
    if (exported == classesByNative_.end()) return nullptr;
    ClassRecord* record = findClassRecord(exported->second->typeName());
    return record ? record->prototype.get() : nullptr;
}

std::vector<std::string> CoreConformance::check() {
    problems_.clear();
    // Without this a second call would report the functions of the first run as natives bound
    // twice.
    boundNatives_.clear();
    for (const CoreClassRow& row : coreClassRows) checkRow(row);
    for (const CoreTableOrder& order : coreTableOrders) {
        JS::RootedObject prototype(cx_, prototypeOf(order.nativeClass));
        // Nothing can be ordered without a prototype; for a class that has a row, checkRow has
        // already named the problem.
        if (!prototype) continue;
        JS::RootedObject constructor(cx_, objectProperty(cx_, prototype, "constructor"));
        checkOrder(std::string(order.nativeClass) + ".prototype", prototype, order.prototypeOrder);
        if (constructor) checkOrder(order.nativeClass, constructor, order.staticOrder);
    }
    return problems_;
}

// The first three findings end the check of the row, because the later steps dereference the
// class, the record and the prototype. After that, differences are gathered without stopping.
void CoreConformance::checkRow(const CoreClassRow& row) {
    const std::string where = std::string(row.scriptName) + " [" + row.nativeClass + "]";
    auto exported = classesByNative_.find(row.nativeClass);
    if (exported == classesByNative_.end()) return problem(where + ": no class table");
    ClassRecord* record = findClassRecord(exported->second->typeName());
    if (!record) return problem(where + ": no class record");
    if (!record->prototype) return problem(where + ": the record holds no prototype");
    JS::RootedObject prototype(cx_, record->prototype);
    if (std::string(record->jsClass->name) != row.scriptName) problem(where + ": class named " + record->jsClass->name);
    if (exported->second->prototype->get() != prototype) problem(where + ": the prototype global is another object");

    JS::RootedObject expectedParent(cx_, row.parentClass ? prototypeOf(row.parentClass) : nullptr);
    // A class without a parent, or whose parent has no prototype, is expected to hang directly
    // below Object.prototype.
    if (!expectedParent) expectedParent = JS::GetRealmObjectPrototype(cx_);
    JS::RootedObject parent(cx_);
    if (!JS_GetPrototype(cx_, prototype, &parent) || parent != expectedParent)
        problem(where + ": the prototype is not chained to " + (row.parentClass ? row.parentClass : "Object"));
    // For a class without a parent the record holds null here, although the script prototype is
    // chained to Object.prototype.
    if (record->parentPrototype.get() != (row.parentClass ? expectedParent.get() : nullptr))
        problem(where + ": the record's parent prototype differs");

    checkConstructor(row, *exported->second, prototype);
    checkNativeObjProperty(where, prototype);
    const std::string nativeShort = withoutNamespace(row.nativeClass);
    // The two extra names are own properties that the row does not list, so they must not be
    // reported as unknown.
    checkOwnFunctions(std::string(row.scriptName) + ".prototype", prototype,
                      parseTableEntries(row.prototypeFunctions, nativeShort), {"constructor", "__nativeObj"});
    JS::RootedObject constructor(cx_, objectProperty(cx_, prototype, "constructor"));
    // A constructor is a function and so owns these three names besides its static functions.
    if (constructor)
        checkOwnFunctions(row.scriptName, constructor, parseTableEntries(row.staticFunctions, nativeShort),
                          {"length", "name", "prototype"});
}

void CoreConformance::checkConstructor(const CoreClassRow& row, const jsb::ExportedClass& exported,
                                       JS::HandleObject prototype) {
    const std::string where = std::string(row.scriptName) + " [" + row.nativeClass + "]";
    JS::RootedObject constructor(cx_, objectProperty(cx_, prototype, "constructor"));
    if (!constructor || !JS_ObjectIsFunction(constructor)) return problem(where + ": no constructor");
    JSNative expected = nullptr;
    switch (row.construction) {
    case Construction::Own:
        // For "cocos2d::Node" the expected name is "js_cocos2dx_Node_constructor".
        if (exported.constructorName != "js_cocos2dx_" + withoutNamespace(row.nativeClass) + "_constructor")
            problem(where + ": constructed by " + exported.constructorName);
        expected = exported.constructor;
        break;
    case Construction::Refusing:
        // Refusing classes are compared with one common native, so the exported name plays no
        // part.
        expected = refusingConstructor;
        break;
    case Construction::Guarded: {
        const std::string name = exported.constructorName;
        const std::string tail = withoutNamespace(row.nativeClass) + ">";
        // The name must begin with the template's name and end with the class, as
        // "guardedConstructor<cocos2d::Node>" does for the tail "Node>". The size is tested before
        // the subtraction, which would wrap around for a shorter name.
        if (name.rfind("guardedConstructor<", 0) != 0 || name.size() < tail.size() ||
            name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
            problem(where + ": constructed by " + name);
        expected = exported.constructor;
        break;
    }
    }
    if (!JS_IsNativeFunction(constructor, expected)) problem(where + ": another constructor native");
    JS::RootedValue length(cx_);
    if (!JS_GetProperty(cx_, constructor, "length", &length) || length != JS::Int32Value(0))
        problem(where + ": the constructor's length is not 0");
    JS::RootedObject published(cx_, objectProperty(cx_, cc_, row.scriptName));
    // Several rows may share a script name, but "cc" can hold one function under it. Only the last
    // such row is expected to be the one on show.
    const bool shown = lastRowOfScriptName_.at(row.scriptName) == &row;
    if (shown && published != constructor) problem(where + ": cc." + row.scriptName + " is another function");
}

// Only the relative order of the listed names counts. For "a, b" the keys x, a, y, b pass, while
// b, a or a missing name is a problem. An empty list asks for nothing.
void CoreConformance::checkOrder(const std::string& where, JS::HandleObject object, const char* order) {
    std::vector<std::string> wanted;
    for (const TableEntry& entry : parseTableEntries(order, "")) wanted.push_back(entry.name);
    if (wanted.empty()) return;
    std::vector<std::string> found;
    for (const std::string& name : ownPropertyNames(cx_, object))
        if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) found.push_back(name);
    if (found != wanted) problem(where + ": functions in the order " + joined(found));
}

void CoreConformance::checkNativeObjProperty(const std::string& where, JS::HandleObject prototype) {
    JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> found(cx_);
    if (!JS_GetOwnPropertyDescriptor(cx_, prototype, "__nativeObj", &found) || found.get().isNothing())
        return problem(where + ": no __nativeObj");
    const JS::PropertyDescriptor& descriptor = *found.get();
    // Permanent means not configurable, so scripts cannot delete or redefine the accessor.
    if (!descriptor.isAccessorDescriptor() || !descriptor.enumerable() || descriptor.configurable())
        problem(where + ": __nativeObj is not an enumerable permanent accessor");
    JS::RootedValue value(cx_);
    // The read goes through the prototype itself, so the getter runs with the prototype as its
    // object and must answer exactly true.
    if (!JS_GetProperty(cx_, prototype, "__nativeObj", &value) || value != JS::TrueValue())
        problem(where + ": __nativeObj does not read true");
}

void CoreConformance::checkOwnFunctions(const std::string& where, JS::HandleObject object,
                                        const std::vector<TableEntry>& entries,
                                        const std::set<std::string>& alsoOwn) {
    std::set<std::string> expected = alsoOwn;
    for (const TableEntry& entry : entries) {
        const std::string at = where + "." + entry.name;
        // The name is noted before anything can go wrong, so that a faulty entry is not reported
        // again as "not in the table" by the last loop.
        expected.insert(entry.name);
        JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> found(cx_);
        if (!JS_GetOwnPropertyDescriptor(cx_, object, entry.name.c_str(), &found) || found.get().isNothing()) {
            problem(at + ": missing");
            continue;
        }
        const JS::PropertyDescriptor& descriptor = *found.get();
        auto exception = exceptions_.find(at);
        // A function enumerates unless the exceptions hold its full name with false. The other
        // flags have no exceptions: writable and not configurable.
        const bool enumerable = exception == exceptions_.end() || exception->second;
        if (!descriptor.isDataDescriptor() || descriptor.enumerable() != enumerable || descriptor.configurable() ||
            !descriptor.writable())
            problem(at + ": flags differ");
        if (!descriptor.value().isObject() || !JS_ObjectIsFunction(&descriptor.value().toObject())) {
            problem(at + ": not a function");
            continue;
        }
        JS::RootedObject function(cx_, &descriptor.value().toObject());
        JS::RootedValue length(cx_);
        // A length that is not an integer is printed as -1.
        if (!JS_GetProperty(cx_, function, "length", &length) || length != JS::Int32Value(entry.length))
            problem(at + ": declared length " + std::to_string(length.isInt32() ? length.toInt32() : -1) +
                    ", not " + std::to_string(entry.length));
        auto wrapper = wrappersByName_.find(entry.wrapper);
        if (wrapper == wrappersByName_.end()) {
            problem(at + ": no wrapper " + entry.wrapper);
            continue;
        }
        if (!JS_IsNativeFunction(function, wrapper->second)) problem(at + ": does not bind " + entry.wrapper);
        // When the native is already known, emplace inserts nothing and hands back the earlier
        // entry, whose place goes into the message. The map spans the rows of one check, so a
        // native shared by two classes is found as well.
        auto bound = boundNatives_.emplace(wrapper->second, at);
        if (!bound.second) problem(at + ": binds the native of " + bound.first->second);
    }
    // The loop above finds what is missing; this one goes the other way and finds own properties
    // that nobody listed.
    for (const std::string& name : ownPropertyNames(cx_, object))
        if (!expected.count(name)) problem(where + "." + name + ": not in the table");
}
