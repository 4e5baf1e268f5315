#pragma once

#include <cstddef>
#include <cstdint>

namespace cocos2d {

// A sequence whose members each know their rank: the sum of the weights of
// the members before them (their place, when every weight is 1). A member
// joins next to another, leaves, changes its weight or reads its rank in
// time logarithmic in the length of the sequence, reading a few cache
// lines: the members hang from a tree of wide nodes (up to kWidth members
// or nodes each) that keeps the total of the weights below each, so that a
// tree of 20,000 members is three levels deep, as one of 2,000 is. A member
// is a handle inside the object it stands for; the nodes come from one pool
// apart from those objects. A sequence lets go of all its members when it
// goes. For the engine's thread only.
class RankedSequence {
public:
    // A node of the tree (kept by the sequence).
    struct Node;
    static constexpr uint32_t kWidth = 32;

    class Member {
    public:
        Member() = default;
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;
        ~Member() { leave(); }

        bool inSequence() const { return sequence_ != nullptr; }
        RankedSequence* sequence() const { return sequence_; }
        // Takes the member out of the sequence it is in, if any.
        void leave();

    private:
        friend class RankedSequence;
        RankedSequence* sequence_ = nullptr;
        Node* leaf_ = nullptr;
    };

    RankedSequence() = default;
    RankedSequence(const RankedSequence&) = delete;
    RankedSequence& operator=(const RankedSequence&) = delete;
    ~RankedSequence() { clear(); }

    // Puts a member that is in no sequence right after `before` (a member
    // of this one), or first when `before` is null.
    void insertAfter(const Member* before, Member* member, size_t weight = 1);
    // Puts a member that is in no sequence right before `after`, or last
    // when `after` is null.
    void insertBefore(const Member* after, Member* member, size_t weight = 1);
    // Takes a member of this sequence out.
    void erase(Member* member);
    void setWeight(const Member* member, size_t weight);
    // The sum of the weights of the members before `member`.
    size_t rank(const Member* member) const;
    // The member before `member`, null for the first.
    Member* previous(const Member* member) const;
    // The sum of all the weights.
    size_t total() const;
    bool empty() const { return root_ == nullptr; }
    // Lets go of every member, in time linear in their number.
    void clear();

private:
    void insertAt(Node* leaf, uint32_t place, Member* member, size_t weight);
    void split(Node* node);
    void adopt(Node* parent, uint32_t place, Node* child);
    void shrink(Node* node);
    void mergeInto(Node* node, Node* sibling, bool sideLeft);
    void drop(Node* node);
    static void own(Node* node, uint32_t from);
    static void release(Node* node);

    Node* root_ = nullptr;
};

} // namespace cocos2d
