#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cocos2d {

class EventListener;

// Whether listener `a` hears an event before listener `b` of the same
// dispatcher and id: listeners of a negative fixed priority (lower first),
// then the listeners tied to nodes, the front-most node first (the later
// drawn, as the renderer orders the frame: in the innermost drawing group
// that holds both nodes (see Node::getDrawingGroup), what stands there for
// each, the node or the highest group below that holds it, by the global z
// where it shows (see ShownDrawing), higher first, but in a batch; then in
// the tree's drawing order:
// each node draws the children its kind draws before itself, then itself,
// then the others, siblings in local z order, order of arrival and then the
// order they took their places in; see Node::drawSlotOf), then listeners of
// a fixed priority of 0 or more (lower first); equal places in the order
// they were added. Nodes of trees apart come in an order that holds while
// the trees stay apart.
//
// A listener's place follows the node it was added with and its fixed
// priority; what is about to change either has its list take it out first
// (see EventListenerList), so that the places in an order stay comparable.
struct HearsBefore {
    bool operator()(const EventListener* a, const EventListener* b) const;
};

// Listeners of one list in the order HearsBefore gives, found for many at
// once: their nodes are numbered in one walk of the drawing order of the
// nodes on their ways up, with no comparison climbing the tree.
std::vector<EventListener*> inHearingOrder(const std::vector<EventListener*>& listeners);

// The listeners of one list in the order they hear an event, as a balanced
// tree (a treap) that copies share: a dispatch holds the order it began
// with while a change made meanwhile copies only the few tree nodes on its
// path, so that neither copies the rest. A listener is found by its place,
// so it is taken out before what places it changes.
class ListenerOrder {
public:
    ListenerOrder() = default;
    ListenerOrder(const ListenerOrder& other);
    ListenerOrder& operator=(const ListenerOrder& other);
    ~ListenerOrder();

    bool empty() const { return root_ == nullptr; }
    void insert(EventListener* listener);
    // False when the listener is not at its place in the order.
    bool erase(EventListener* listener);
    // The order made anew from listeners already in it.
    void assign(const std::vector<EventListener*>& inOrder);
    void clear();

    // Calls `visit` with each listener in order while it answers true.
    template <class Visit>
    void forEach(Visit visit) const {
        Path pending;
        for (const TreeNode* node = root_; node || !pending.empty();) {
            for (; node; node = node->left) pending.push(node);
            node = pending.pop();
            if (!visit(node->listener)) return;
            node = node->right;
        }
    }

private:
    struct TreeNode {
        EventListener* listener;
        TreeNode* left;
        TreeNode* right;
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
    static TreeNode* unshared(TreeNode* node);
    static TreeNode* inserted(TreeNode* tree, TreeNode* fresh);
    static void split(TreeNode* tree, const EventListener* key, TreeNode*& before, TreeNode*& after);
    static TreeNode* erased(TreeNode* tree, const EventListener* key, bool& found);
    static TreeNode* merged(TreeNode* before, TreeNode* after);
    static void letGo(TreeNode* tree);

    TreeNode* root_ = nullptr;
};

} // namespace cocos2d
