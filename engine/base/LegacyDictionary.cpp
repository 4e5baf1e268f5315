/*
 * Keeps entries in one vector, with two hash maps from key to position, one for each key type.
 * Text "1" and integer 1 are therefore separate entries. Entries are not removed singly, so stored
 * positions stay valid.
 */
#include "base/LegacyDictionary.h"

#include <new>
#include <utility>

namespace cocos2d {

namespace {

template <class Key>
Ref* findObject(const std::unordered_map<Key, size_t>& index, const std::vector<DictElement>& elements,
                const Key& key) {
    auto found = index.find(key);
    return found == index.end() ? nullptr : elements[found->second].getObject();
}

} // namespace

__Dictionary* __Dictionary::create() {
    auto* dictionary = new (std::nothrow) __Dictionary();
    if (dictionary) dictionary->autorelease();
    return dictionary;
}

__Dictionary::~__Dictionary() {
    // No null check is needed, as store turns null objects away.
    for (DictElement& element : elements_) element.object_->release();
}

template <class Key>
void __Dictionary::store(std::unordered_map<Key, size_t>& index, const Key& key, Ref* object) {
    if (!object) return;
    // Retained before the old object's release: storing the same object again under its key could
    // otherwise destroy it.
    object->retain();
    auto found = index.find(key);
    if (found != index.end()) {
        // In place before the old one goes, whose release may reach back here.
        std::exchange(elements_[found->second].object_, object)->release();
        return;
    }
    // The size before the append is the new entry's position: 0 for the first, 1 for the second.
    index.emplace(key, elements_.size());
    elements_.emplace_back(key, object);
}

void __Dictionary::setObject(Ref* object, const std::string& key) {
    store(stringIndex_, key, object);
}

void __Dictionary::setObject(Ref* object, intptr_t key) {
    store(intIndex_, key, object);
}

Ref* __Dictionary::objectForKey(const std::string& key) const {
    return findObject(stringIndex_, elements_, key);
}

Ref* __Dictionary::objectForKey(intptr_t key) const {
    return findObject(intIndex_, elements_, key);
}

} // namespace cocos2d
