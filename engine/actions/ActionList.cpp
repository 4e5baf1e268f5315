/*
 * Keeps one target's actions in order, with a null slot where a removed one was, so that places
 * stay valid during a walk. Short lists are searched slot by slot; the append that takes the count
 * past kLookedThrough builds an index of places and tags, which then stays for the list's life.
 * From then on append, vacate, closeUp and retagged keep slots and index in step.
 */
#include "actions/ActionList.h"

#include "actions/Action.h"

namespace cocos2d {

namespace {

// Lists of up to this many actions are looked through, without an index.
constexpr size_t kLookedThrough = 8;

} // namespace

void ActionList::append(Action* action) {
    slots_.push_back(action);
    ++count_;
    if (index_) {
        file(action, slots_.size() - 1);
    } else if (count_ > kLookedThrough) {
        // The new action is already in slots_, so this files it too; with a limit of 8, the ninth
        // live action brings the index.
        buildIndex();
    }
}

size_t ActionList::placeOf(const Action* action) const {
    if (index_) {
        const Entry* entry = index_->entries.find(action);
        return entry ? entry->place : npos;
    }
    for (size_t place = 0; place < slots_.size(); ++place) {
        if (slots_[place] == action) return place;
    }
    return npos;
}

size_t ActionList::firstPlaceWithTag(int tag) const {
    if (index_) {
        const auto found = index_->tags.find(tag);
        // unfile erases a tag together with its last action, so a tag found here has an action,
        // and begin() is the earliest arrival.
        return found == index_->tags.end() ? npos : placeOf(found->second.begin()->second);
    }
    for (size_t place = 0; place < slots_.size(); ++place) {
        if (slots_[place] && slots_[place]->getTag() == tag) return place;
    }
    return npos;
}

std::vector<Action*> ActionList::withTagLastFirst(int tag) const {
    std::vector<Action*> tagged;
    if (index_) {
        const auto found = index_->tags.find(tag);
        if (found == index_->tags.end()) return tagged;
        for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) tagged.push_back(it->second);
        return tagged;
    }
    for (size_t place = slots_.size(); place-- > 0;) {
        if (slots_[place] && slots_[place]->getTag() == tag) tagged.push_back(slots_[place]);
    }
    return tagged;
}

std::vector<Action*> ActionList::allLastFirst() const {
    std::vector<Action*> all;
    all.reserve(count_);
    for (size_t place = slots_.size(); place-- > 0;) {
        if (slots_[place]) all.push_back(slots_[place]);
    }
    return all;
}

void ActionList::vacate(size_t place) {
    Action* action = slots_[place];
    slots_[place] = nullptr;
    --count_;
    if (index_) unfile(action);
}

void ActionList::closeUp() {
    // kept never passes the slot being read, so writing in place loses nothing: a, null, b becomes
    // a, b, and b's place goes from 2 to 1.
    size_t kept = 0;
    for (Action* action : slots_) {
        if (!action) continue;
        if (index_) index_->entries.find(action)->place = kept;
        slots_[kept++] = action;
    }
    slots_.resize(kept);
}

void ActionList::retagged(const Action* action) {
    if (!index_) return;
    Entry* entry = index_->entries.find(action);
    if (!entry || entry->tag == action->getTag()) return;
    const size_t place = entry->place;
    // unfile erases the entry, so place and arrival are read first. The old arrival number keeps
    // the action's order among those of its new tag.
    const unsigned long arrival = entry->filed->first;
    unfile(action);
    fileAt(slots_[place], place, arrival);
}

void ActionList::buildIndex() {
    index_ = std::make_unique<Index>();
    for (size_t place = 0; place < slots_.size(); ++place) {
        if (slots_[place]) file(slots_[place], place);
    }
}

void ActionList::file(Action* action, size_t place) { fileAt(action, place, index_->nextArrival++); }

// Under its tag by its arrival: the newest arrivals go last, where the
// search for their place begins.
void ActionList::fileAt(Action* action, size_t place, unsigned long arrival) {
    ByArrival& byArrival = index_->tags[action->getTag()];
    const auto filed = byArrival.emplace_hint(byArrival.end(), arrival, action);
    index_->entries[action] = Entry{place, action->getTag(), filed};
}

void ActionList::unfile(const Action* action) {
    // A copy, since the entry is erased below. Its tag is used because the action may already
    // carry a new one.
    const Entry entry = *index_->entries.find(action);
    const auto tag = index_->tags.find(entry.tag);
    tag->second.erase(entry.filed);
    if (tag->second.empty()) index_->tags.erase(tag);
    index_->entries.erase(action);
}

} // namespace cocos2d
