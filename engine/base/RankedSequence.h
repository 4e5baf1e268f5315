#pragma once

#include <cstddef>
#include <cstdint>

namespace cocos2d {

// A sequence whose members each know their rank: the sum of the weights of
// the members before them (their place, when every weight is 1). A member
// joins next to another, leaves, changes its weight or reads its rank in
// time logarithmic in the length of the sequence (expected: the members
// form a tree balanced by priorities drawn from a fixed series, so that
// runs repeat). A member is a handle inside the object it stands for; the
// tree's entries come from one pool apart from those objects, so that the
// walk a rank takes reads few cache lines. A sequence lets go of all its
// members when it goes. For the engine's thread only.
class RankedSequence {
public:
    // A member's place in the tree (kept by the sequence).
    struct Entry;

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
        Entry* entry_ = nullptr;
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
    Entry* adopt(Member* member, size_t weight);
    void hang(Entry* parent, Entry* entry, bool onLeft);
    void rotateUp(Entry* entry);
    void replace(Entry* old, Entry* replacement);

    Entry* root_ = nullptr;
    uint64_t drawn_ = 0;
};

} // namespace cocos2d
