/*
 * Keeps one owner's children in a sorted set, which decides the order, beside a vector that
 * carries the references and is rearranged only when read. Changes to the set go through insert
 * and erase, which also keep up the tag and name indexes once a lookup has built them. Each child
 * stores its place and its list, so finding a listed child needs no search. Adding, removing and
 * placing again then report to the owner through childListChanged; takeAll does not.
 */
#include "2d/ChildList.h"

#include "2d/Node.h"

#include <iterator>

namespace cocos2d {

namespace {

// Shared by all lists and only ever counted up, so two placements never tie and the set never
// refuses an entry as a duplicate.
uint64_t nextPlacement = 1;

} // namespace

template <class Child>
bool ChildListOf<Child>::Before::operator()(const Entry& a, const Entry& b) const {
    if (a.localZOrder != b.localZOrder) return a.localZOrder < b.localZOrder;
    if (a.orderOfArrival != b.orderOfArrival) return a.orderOfArrival < b.orderOfArrival;
    return a.placement < b.placement;
}


template <class Child>
bool ChildListOf<Child>::lists(const Child* child) const { return child && child->listedIn_ == this; }

template <class Child>
typename ChildListOf<Child>::Place ChildListOf<Child>::insert(Child* child) {
    // The entry copies the sort keys, so a later change on the child leaves the set sorted until
    // placeAgain runs. Set iterators survive other insertions and removals, which lets the child
    // keep its place.
    const Place place = order_.insert(Entry{child->localZOrder_, child->orderOfArrival_, child->placement_, child}).first;
    child->place_ = place;
    child->listedIn_ = this;
    if (byTag_) byTag_->file(child->tag_, *place);
    if (byName_) byName_->file(child->name_, *place);
    return place;
}

template <class Child>
void ChildListOf<Child>::erase(Place place) {
    // The indexes come first because they need the entry, which order_.erase destroys. They look
    // under the child's current tag and name, so those must still be the ones it was filed under.
    if (byTag_) byTag_->unfile(place->node->tag_, *place);
    if (byName_) byName_->unfile(place->node->name_, *place);
    order_.erase(place);
}

template <class Child>
void ChildListOf<Child>::add(Child* child) {
    child->placement_ = nextPlacement++;
    const Place place = insert(child);
    vector_.pushBack(child);
    // The newest child last in order leaves the vector in order.
    if (std::next(place) != order_.end()) unordered_ = true;
    owner_->childListChanged(child, Child::ListChange::kJoined);
}

// A child still naming the owner as its parent moves in the drawing order
// as it leaves the list.
template <class Child>
void ChildListOf<Child>::remove(Child* child) {
    if (!lists(child)) return;
    if (child->parent_ == owner_) child->listenersWillMove();
    erase(child->place_);
    child->listedIn_ = nullptr;
    owner_->childListChanged(child, Child::ListChange::kLeft);
    // Only a vector in order can be trusted at its ends; otherwise an end may be the place of a
    // child already released. The owner has been told by now, while the list still held the child.
    if (!unordered_ && vector_.back() == child) {
        vector_.popBack();
    } else if (!unordered_ && vector_.front() == child) {
        vector_.erase(0);
    } else {
        leave(child);
    }
}

// The child's place in the vector stays until the vector is put in order,
// which drops it; the list lets go of the child now.
template <class Child>
void ChildListOf<Child>::leave(Child* child) {
    unordered_ = true;
    ++gone_;
    // Rearranging once half the places are dead keeps an unread vector from growing without end:
    // of 10 places, the fifth removal brings it down to 5. It runs before the release, and arrange
    // must not release the dropped children itself.
    if (gone_ * 2 >= vector_.size()) inOrder();
    child->release();
}

template <class Child>
void ChildListOf<Child>::placeAgain(Child* child, bool newest) {
    const Place old = child->place_;
    const Child* before = old == order_.begin() ? nullptr : std::prev(old)->node;
    const Child* after = std::next(old) == order_.end() ? nullptr : std::next(old)->node;
    erase(old);
    if (newest) child->placement_ = nextPlacement++;
    const Place place = insert(child);
    // With the same neighbours the vector is still right. If z orders -1, 0, 2 become -1, 1, 2,
    // the middle child has not moved and no rearranging is due.
    const bool sameNeighbours = (place == order_.begin() ? nullptr : std::prev(place)->node) == before &&
                                (std::next(place) == order_.end() ? nullptr : std::next(place)->node) == after;
    if (!sameNeighbours) unordered_ = true;
    owner_->childListChanged(child, Child::ListChange::kMoved);
}

template <class Child>
void ChildListOf<Child>::takeAll(Vector<Child*>& held) {
    // Drops the places of released children first, so that the swap hands over only listed ones,
    // along with their references.
    inOrder();
    for (const Entry& entry : order_) entry.node->listedIn_ = nullptr;
    order_.clear();
    byTag_.reset();
    byName_.reset();
    held.swap(vector_);
    vector_.clear();
    unordered_ = false;
}

template <class Child>
const Vector<Child*>& ChildListOf<Child>::inOrder() const {
    if (unordered_) {
        std::vector<Child*> nodes;
        nodes.reserve(order_.size());
        for (const Entry& entry : order_) nodes.push_back(entry.node);
        vector_.arrange(nodes);
        unordered_ = false;
        gone_ = 0;
    }
    return vector_;
}

template <class Child>
Vector<Child*>& ChildListOf<Child>::inOrder() {
    // The cast picks the const overload; without it this method would call itself forever.
    static_cast<const ChildListOf*>(this)->inOrder();
    return vector_;
}

template <class Child>
Child* ChildListOf<Child>::before(const Child* child) const {
    if (!lists(child) || child->place_ == order_.begin()) return nullptr;
    return std::prev(child->place_)->node;
}

template <class Child>
Child* ChildListOf<Child>::after(const Child* child) const {
    if (!lists(child)) return nullptr;
    const Place next = std::next(child->place_);
    return next == order_.end() ? nullptr : next->node;
}

template <class Child>
Vector<Child*> ChildListOf<Child>::held() const {
    Vector<Child*> copy(order_.size());
    for (const Entry& entry : order_) copy.pushBack(entry.node);
    return copy;
}

template <class Child>
template <class Key>
void ChildListOf<Child>::Index<Key>::file(const Key& key, const Entry& entry) {
    const std::pmr::polymorphic_allocator<Entry> entries(entryPool<ChildListOf<Child>>());
    groups.try_emplace(key, entries).first->second.insert(entry);
}

template <class Child>
template <class Key>
void ChildListOf<Child>::Index<Key>::unfile(const Key& key, const Entry& entry) {
    // The key must have been filed, as the group is used unchecked. Dropping empty groups is what
    // lets first take a group's begin without a test.
    const auto group = groups.find(key);
    group->second.erase(entry);
    if (group->second.empty()) groups.erase(group);
}

template <class Child>
template <class Key>
void ChildListOf<Child>::Index<Key>::move(const Key& from, const Key& to, const Entry& entry) {
    unfile(from, entry);
    file(to, entry);
}

template <class Child>
template <class Key>
Child* ChildListOf<Child>::Index<Key>::first(const Key& key) const {
    const auto group = groups.find(key);
    return group == groups.end() ? nullptr : group->second.begin()->node;
}

template <class Child>
template <class Key, class KeyOf>
typename ChildListOf<Child>::template Index<Key>& ChildListOf<Child>::indexed(std::unique_ptr<Index<Key>>& index,
                                                                               KeyOf keyOf) const {
    if (!index) {
        index = std::make_unique<Index<Key>>();
        index->groups.reserve(order_.size());
        // Files every listed child once; insert, erase and the changing calls keep the index
        // current afterwards.
        for (const Entry& entry : order_) index->file(keyOf(entry.node), entry);
    }
    return *index;
}

template <class Child>
Child* ChildListOf<Child>::firstWithTag(int tag) const {
    return indexed(byTag_, [](const Child* child) { return child->tag_; }).first(tag);
}

template <class Child>
Child* ChildListOf<Child>::firstWithName(const std::string& name) const {
    return indexed(byName_, [](const Child* child) -> const std::string& { return child->name_; }).first(name);
}

template <class Child>
void ChildListOf<Child>::tagChanging(Child* child, int tag) {
    // Must run before the child takes the new tag, since the old one finds its group. Without an
    // index there is nothing to move.
    if (byTag_) byTag_->move(child->tag_, tag, *child->place_);
}

template <class Child>
void ChildListOf<Child>::nameChanging(Child* child, const std::string& name) {
    if (byName_) byName_->move(child->name_, name, *child->place_);
}

// The member definitions are in this source file, so a list of another child type needs its own
// instantiation here.
template class ChildListOf<Node>;

} // namespace cocos2d
