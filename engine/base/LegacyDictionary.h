#pragma once

#include "base/Ref.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

// One entry of a __Dictionary: an object under a text key or an integer key.
class DictElement {
public:
    DictElement(const std::string& key, Ref* object) : strKey_(key), object_(object) {}
    DictElement(intptr_t key, Ref* object) : intKey_(key), object_(object) {}

    // The text key; empty for an entry stored under an integer key.
    const std::string& getStrKey() const { return strKey_; }
    intptr_t getIntKey() const { return intKey_; }
    Ref* getObject() const { return object_; }

private:
    friend class __Dictionary;

    std::string strKey_;
    intptr_t intKey_ = 0;
    Ref* object_;
};

// The engine's older map of engine objects; holds a reference to each and
// keeps its entries in the order their keys were first stored.
class __Dictionary : public Ref {
public:
    // A new autoreleased dictionary, or null when there is no memory for it.
    static __Dictionary* create();

    ~__Dictionary() override;

    // Stores the object under the key, retaining it; an object already under
    // the key is released and replaced in its place. Null objects are ignored.
    void setObject(Ref* object, const std::string& key);
    void setObject(Ref* object, intptr_t key);

    // The object under the key, or null.
    Ref* objectForKey(const std::string& key) const;
    Ref* objectForKey(intptr_t key) const;

    size_t count() const { return elements_.size(); }
    // The entries in the order of their keys' first store.
    const std::vector<DictElement>& getElements() const { return elements_; }

private:
    __Dictionary() = default;

    template <class Key>
    void store(std::unordered_map<Key, size_t>& index, const Key& key, Ref* object);

    std::vector<DictElement> elements_;
    std::unordered_map<std::string, size_t> stringIndex_;
    std::unordered_map<intptr_t, size_t> intIndex_;
};

} // namespace cocos2d
