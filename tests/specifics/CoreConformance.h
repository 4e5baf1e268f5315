#pragma once

// Compares what the core registration made in "cc" with the class rows: the
// place of each class, its prototype chain, its constructor, its class record
// and prototype global, and the exact own functions of its prototype and of
// its constructor with their flags, declared lengths and natives. Every
// difference becomes one line naming the class and the entry.

#include "CoreClassRows.h"
#include "BindingClass.h"

#include <jsapi.h>
#include <map>
#include <set>
#include <string>
#include <vector>

// One function of a class row.
struct TableEntry {
    std::string name;
    int length = 0;
    std::string wrapper;
};

// The entries of a row's list; `nativeShort` names the wrappers.
std::vector<TableEntry> parseTableEntries(const char* list, const std::string& nativeShort);

// The class name without its namespace ("__NodeRGBA" of "cocos2d::__NodeRGBA").
std::string withoutNamespace(const std::string& nativeClass);

class CoreConformance {
public:
    // Functions defined with other flags than the table's: name -> whether
    // they enumerate ("FileUtils.prototype.getSearchPaths" -> false).
    using FlagExceptions = std::map<std::string, bool>;

    CoreConformance(JSContext* cx, JS::HandleObject cc, FlagExceptions exceptions = {});

    // Checks every row; the differences, empty when there are none.
    std::vector<std::string> check();

    // The prototype the registration made for a native class, or null.
    JSObject* prototypeOf(const std::string& nativeClass) const;

private:
    void checkRow(const CoreClassRow& row);
    void checkConstructor(const CoreClassRow& row, const jsb::ExportedClass& exported, JS::HandleObject prototype);
    void checkOwnFunctions(const std::string& where, JS::HandleObject object, const std::vector<TableEntry>& entries,
                           const std::set<std::string>& alsoOwn);
    void checkOrder(const std::string& where, JS::HandleObject object, const char* order);
    void checkNativeObjProperty(const std::string& where, JS::HandleObject prototype);
    void problem(const std::string& text) { problems_.push_back(text); }

    JSContext* cx_;
    JS::RootedObject cc_;
    FlagExceptions exceptions_;
    std::map<std::string, const jsb::ExportedClass*> classesByNative_;
    std::map<std::string, JSNative> wrappersByName_;
    std::map<JSNative, std::string> boundNatives_;
    std::map<std::string, const CoreClassRow*> lastRowOfScriptName_;
    std::vector<std::string> problems_;
};
