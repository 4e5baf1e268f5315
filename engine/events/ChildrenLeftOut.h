#pragma once

#include <vector>

namespace cocos2d {

class EventListener;
class Node;

// A holder whose drawing leaves some of its children out of the frame (a
// list view's container its items out of view, a clipping page view its
// pages out of view): what it leaves out hears no touch, as it shows
// nothing. The touch listeners of nodes left out do not even stand in the
// order a touch is heard in (see EventListenerList): before a touch order is
// read, each holder with listeners below it tells which of its children it
// draws as it stands (a cost of what it draws, not of what it holds; a
// holder with none costs a look), and the listeners below the children
// whose lot changed since it last told leave their places, to be placed, or
// left out, again.
class ChildrenLeftOut {
public:
    ChildrenLeftOut(const ChildrenLeftOut&) = delete;
    ChildrenLeftOut& operator=(const ChildrenLeftOut&) = delete;

    // Whether a holder above `node` leaves out the node or the node on the
    // way down to it that it holds.
    static bool isLeftOut(const Node* node);
    // Whether touch listeners of nodes left out are to be left out of an
    // order: while any holder is.
    static bool anyHolder();
    // Every holder tells what it draws now (see above).
    static void settleAll();

protected:
    explicit ChildrenLeftOut(const Node* holder);
    virtual ~ChildrenLeftOut();

    // Whether the holder's drawing, as it stands, leaves out its child, and
    // whether it may leave out any (when not, it tells nothing more).
    virtual bool leavesOut(const Node* child) const = 0;
    virtual bool leavesOutAny() const { return true; }
    // The children it draws now of those it may leave out.
    virtual void drawnNow(std::vector<const Node*>& drawn) = 0;
    // The child is no longer one the holder may leave out; none is.
    void forgetChild(const Node* child);
    void forgetChildren() { told_.clear(); }

private:
    void settle();
    // The listeners at or below `node` that a touch order may leave out
    // leave their places.
    static void unplaceBelow(const Node* node);

    const Node* holder_;
    // Whether it told since it last had no listener below it, whether it
    // left any out then, and the children it drew then, in address order.
    bool known_ = false;
    bool toldAny_ = false;
    std::vector<const Node*> told_;
    std::vector<const Node*> now_;
};

} // namespace cocos2d
