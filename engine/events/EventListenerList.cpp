/*
 * Keeps listeners in a hearing order that is brought up to date when an event asks for it. Added
 * and unplaced listeners go to waiting_, and order() inserts them one by one or, when many
 * changed, sorts all members in one pass. Each listener's Listing holds its place in members_, its
 * place in waiting_ and a placing number that tells whether it stands in order_. unplace must run
 * before the change that moves a listener, while order_ can still find it where it stands.
 */
#include "events/EventListenerList.h"

#include "events/ChildrenLeftOut.h"
#include "events/EventListener.h"

#include <limits>

namespace cocos2d {

namespace {

constexpr size_t kNoPlace = EventListener::Listing::kNoPlace;
// The placing of a listener set aside as left out: no placing of an order.
constexpr uint64_t kAside = std::numeric_limits<uint64_t>::max();

// Takes the listener at `place` out of `listeners`, the last one taking its
// place; `placeOf` gives where a listener keeps its place.
template <class PlaceOf>
void takeOut(std::vector<EventListener*>& listeners, size_t place, PlaceOf placeOf) {
    // With [A, B, C] and place 0 the result is [C, B], and C notes place 0. Taking out the last
    // listener writes its old place back to it, so a caller that needs it cleared does so
    // afterwards.
    EventListener* last = listeners.back();
    listeners[place] = last;
    placeOf(last) = place;
    listeners.pop_back();
}

size_t& placeAmongMembers(EventListener* listener) { return listener->listing().place; }

size_t& placeAmongWaiting(EventListener* listener) { return listener->listing().waitingPlace; }

EventListenerList& listOf(EventListener* listener) { return listener->listing().entry->second; }

} // namespace

bool EventListenerList::stands(const EventListener* listener) const {
    // placing_ starts at 1 and grows, so a placing of 0 stands nowhere, and raising placing_
    // unseats the whole order without visiting a listener.
    return listener->listing().placing == placing_;
}

bool EventListenerList::leavesOutUndrawnOf(const EventListener* listener) {
    return listener->listing().entry && listOf(const_cast<EventListener*>(listener)).leavesOutUndrawn_;
}

bool EventListenerList::isLeftOut(const EventListener* listener) const {
    const Node* node = listener->listing().node;
    return leavesOutUndrawn_ && node && ChildrenLeftOut::isLeftOut(node);
}

bool EventListenerList::isAside(const EventListener* listener) { return listener->listing().placing == kAside; }

void EventListenerList::setAside(EventListener* listener) {
    EventListener::Listing& listing = listener->listing();
    listing.placing = kAside;
    listing.waitingPlace = kNoPlace;
}

void EventListenerList::add(EventListener* listener) {
    EventListener::Listing& listing = listener->listing();
    listing.place = members_.size();
    // A leftover placing must not survive: a listener removed from a list awaiting a full pass can
    // still carry 1, which in a fresh list, whose placing_ is also 1, would read as standing.
    listing.placing = 0;
    listing.waitingPlace = kNoPlace;
    members_.push_back(listener);
    wait(listener);
}

void EventListenerList::remove(EventListener* listener) {
    EventListener::Listing& listing = listener->listing();
    takeOut(members_, listing.place, placeAmongMembers);
    stopWaiting(listener);
    // A waiting or aside listener, or one whose list awaits a full pass, is not in order_, so
    // there is nothing to erase.
    if (!stands(listener)) return;
    listing.placing = 0;
    if (!order_.erase(listener)) placeAllAnew();
}

// A listener not found at its place (which nothing should leave it without)
// has the whole list placed anew rather than stay in the order.
void EventListenerList::unplace(EventListener* listener) {
    // An aside listener is in neither order_ nor waiting_; making it wait has order() ask again
    // whether it is left out.
    if (isAside(listener)) {
        listener->listing().placing = 0;
        wait(listener);
        return;
    }
    if (!stands(listener)) return;
    listener->listing().placing = 0;
    if (!order_.erase(listener)) {
        placeAllAnew();
        return;
    }
    wait(listener);
}

// Each listener is read once: a list placed anew leaves its own unread.
void EventListenerList::unplaceAll(const std::vector<EventListener*>& listeners) {
    std::vector<EventListenerList*> lists;
    lists.reserve(listeners.size());
    for (EventListener* listener : listeners) lists.push_back(&listOf(listener));
    // Counting comes before any unplacing, so the choice rests on the full number: 20 moving out
    // of 80 have the list placed anew (20 * 4 >= 80), while 20 out of 100 are unplaced singly.
    for (EventListenerList* list : lists) ++list->moving_;
    for (size_t i = 0; i < listeners.size(); ++i) {
        EventListenerList& list = *lists[i];
        if (!list.allAnew_ && list.worthPlacingAnew(list.moving_)) list.placeAllAnew();
        if (!list.allAnew_) list.unplace(listeners[i]);
    }
    for (EventListenerList* list : lists) list->moving_ = 0;
}

void EventListenerList::wait(EventListener* listener) {
    EventListener::Listing& listing = listener->listing();
    // A list due for a full pass reads members_ instead of waiting_, so nobody needs to wait
    // there.
    if (allAnew_ || listing.waitingPlace != kNoPlace) return;
    listing.waitingPlace = waiting_.size();
    waiting_.push_back(listener);
}

void EventListenerList::stopWaiting(EventListener* listener) {
    EventListener::Listing& listing = listener->listing();
    if (listing.waitingPlace == kNoPlace) return;
    takeOut(waiting_, listing.waitingPlace, placeAmongWaiting);
    listing.waitingPlace = kNoPlace;
}

void EventListenerList::placeAllAnew() {
    allAnew_ = true;
    ++placing_;
    order_.clear();
    // A stale waiting place would make wait() take the listener for one already waiting and skip
    // it.
    for (EventListener* listener : waiting_) listener->listing().waitingPlace = kNoPlace;
    waiting_.clear();
}

// The holders that leave nodes out tell what they draw first.
ListenerOrder::Snapshot EventListenerList::order() {
    // Settled before any placing, since isLeftOut is asked below for the listeners being placed.
    if (leavesOutUndrawn_ && ChildrenLeftOut::anyHolder()) ChildrenLeftOut::settleAll();
    if (!allAnew_ && worthPlacingAnew(waiting_.size()) && !waiting_.empty()) placeAllAnew();
    if (allAnew_) {
        std::vector<EventListener*> placed;
        placed.reserve(members_.size());
        for (EventListener* listener : members_) {
            if (isLeftOut(listener)) {
                setAside(listener);
                continue;
            }
            listener->listing().placing = placing_;
            placed.push_back(listener);
        }
        order_.assign(inHearingOrder(placed));
        allAnew_ = false;
        return order_.snapshot();
    }
    for (EventListener* listener : waiting_) {
        EventListener::Listing& listing = listener->listing();
        if (isLeftOut(listener)) {
            setAside(listener);
            continue;
        }
        order_.insert(listener);
        listing.placing = placing_;
        listing.waitingPlace = kNoPlace;
    }
    waiting_.clear();
    return order_.snapshot();
}

} // namespace cocos2d
