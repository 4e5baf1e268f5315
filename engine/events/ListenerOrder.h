#pragma once

#include "events/HearingOrder.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cocos2d {

class EventListener;
class Node;

// The listeners of one list in the order they hear an event (see
// HearsBefore), as balanced trees (treaps) that copies share: a dispatch
// holds the order it began with while a change made meanwhile copies only
// the few tree nodes on its path, so that neither copies the rest.
//
// What a drawing group holds hears together (see HearingEntry): its
// listeners, and the groups inside it, are a tree of their own, held by the
// group's one entry in the tree of the group around it (the top tree for a
// group no other holds). A group whose global z changes, or a render
// texture whose pass stands elsewhere, has its entry set aside in every
// order that has one, and placed again as one entry, whatever it holds.
// A listener is found by its place, through the entries of the groups that
// hold it, so it is taken out before what places it changes.
class ListenerOrder {
private:
    struct TreeNode;

public:
    // The order as it stood, shared with the list: what a dispatch reads.
    class Snapshot {
    public:
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;
        ~Snapshot() { letGo(root_); }

        // Calls `visit` with each listener in order while it answers true.
        template <class Visit>
        void forEach(Visit visit) const {
            Path pending;
            for (const TreeNode* node = root_; node || !pending.empty();) {
                for (; node; node = node->left) pending.push(node);
                const TreeNode* top = pending.pop();
                if (isResumption(top)) {
                    node = resumed(top)->right;
                } else if (top->inner) {
                    pending.push(resumption(top)); // what the group holds, then what follows it
                    node = top->inner;
                } else {
                    if (!visit(top->listener)) return;
                    node = top->right;
                }
            }
        }

    private:
        friend ListenerOrder;
        explicit Snapshot(TreeNode* root) : root_(root) {}
        TreeNode* root_;
    };

    ListenerOrder() = default;
    ListenerOrder(const ListenerOrder&) = delete;
    ListenerOrder& operator=(const ListenerOrder&) = delete;
    ~ListenerOrder();

    void insert(EventListener* listener);
    // False when the listener is not at its place in the order.
    bool erase(EventListener* listener);
    // The order made anew from listeners already in it.
    void assign(const std::vector<EventListener*>& inOrder);
    void clear();
    // The order as it stands, the groups set aside placed again first.
    Snapshot snapshot();

    // What `group` holds is about to stand elsewhere among the drawing
    // around it: its entry leaves its place in each order that has one.
    static void groupWillMove(const Node* group);

private:
    struct TreeNode {
        // A listener, or a group's node when `inner` holds what it holds.
        union {
            EventListener* listener;
            const Node* group;
        };
        TreeNode* left;
        TreeNode* right;
        TreeNode* inner;
        uint32_t priority;
        uint32_t holders;
    };
    // The nodes above a walk's place: on the stack as deep as a balanced
    // tree goes, on the heap beyond.
    class Path {
    public:
        bool empty() const { return size_ == 0; }
        void push(const TreeNode* node) {
            if (size_ < kNear) {
                near_[size_++] = node;
                return;
            }
            far_.push_back(node);
            ++size_;
        }
        const TreeNode* pop() {
            if (--size_ < kNear) return near_[size_];
            const TreeNode* node = far_.back();
            far_.pop_back();
            return node;
        }

    private:
        static constexpr size_t kNear = 64;
        const TreeNode* near_[kNear];
        std::vector<const TreeNode*> far_;
        size_t size_ = 0;
    };
    // A group's entry on a walk's path, marked as walked into: what follows
    // it comes next.
    static const TreeNode* resumption(const TreeNode* node) {
        return reinterpret_cast<const TreeNode*>(reinterpret_cast<uintptr_t>(node) | 1u);
    }
    static bool isResumption(const TreeNode* node) { return (reinterpret_cast<uintptr_t>(node) & 1u) != 0; }
    static const TreeNode* resumed(const TreeNode* node) {
        return reinterpret_cast<const TreeNode*>(reinterpret_cast<uintptr_t>(node) & ~uintptr_t{1});
    }

    static HearingEntry entryOf(const TreeNode* node);
    static TreeNode* fresh(EventListener* listener);
    static TreeNode* freshGroup(const Node* group, TreeNode* inner);
    static TreeNode* unshared(TreeNode* node);
    static TreeNode* inserted(TreeNode* tree, TreeNode* fresh);
    static void split(TreeNode* tree, const HearingEntry& key, TreeNode*& before, TreeNode*& after);
    // Without the entry `key`; `found` set when it was there, and `inner`
    // given what a group's entry held.
    static TreeNode* erased(TreeNode* tree, const HearingEntry& key, bool& found, TreeNode*& inner);
    static TreeNode* merged(TreeNode* before, TreeNode* after);
    static void letGo(TreeNode* tree);

    // The tree of the level that chain_ leads to, from `level` on in `tree`
    // (the groups entered found with `key`, a place they hold, in the tree
    // or set aside), changed by `change`: a group's entry left empty goes,
    // and one missing is made when the change gives it something.
    template <class Change>
    TreeNode* changedAt(TreeNode* tree, const HearingEntry& key, size_t level, Change& change);
    // The same in the tree a group's entry in `tree` holds, when found.
    template <class Change>
    TreeNode* changedInGroup(TreeNode* tree, const HearingEntry& key, size_t level, Change& change, bool& found);
    // The listener's groups, from the outermost, in chain_.
    void chainOf(const EventListener* listener);
    void setAside(const Node* group);
    void placeSetAside();
    // The orders that hold an entry of a group know it, and each group's
    // orders are known by the group.
    void remember(const Node* group);
    void forget(const Node* group);

    TreeNode* root_ = nullptr;
    // The groups with an entry here, placed or set aside.
    std::unordered_set<const Node*> groups_;
    // What the groups set aside hold.
    std::unordered_map<const Node*, TreeNode*> setAside_;
    std::vector<const Node*> chain_;
};

} // namespace cocos2d
