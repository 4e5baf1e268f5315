#pragma once

#include <cstddef>
#include <cstdint>

namespace cocos2d {

// A sequence whose members each know their rank: the sum of the weights of
// the members before them (their place, when every weight is 1). A member
// joins next to another, leaves, changes its weight or reads its rank in
// time logarithmic in the length of the sequence (expected: the members
// form a tree balanced by priorities drawn from a fixed series, so that
// runs repeat). Members live inside the objects they stand for; a sequence
// lets go of all its members when it goes.
class RankedSequence {
public:
    class Member {
    public:
        Member() = default;
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;
        ~Member() { leave(); }

        bool inSequence() const { return sequence_ != nullptr; }
        RankedSequence* sequence() const { return sequence_; }
        size_t weight() const { return weight_; }
        // Takes the member out of the sequence it is in, if any.
        void leave();

    private:
        friend class RankedSequence;
        RankedSequence* sequence_ = nullptr;
        Member* parent_ = nullptr;
        Member* left_ = nullptr;
        Member* right_ = nullptr;
        uint64_t priority_ = 0;
        size_t weight_ = 1;
        size_t total_ = 0; // of the member and everything below it
    };

    RankedSequence() = default;
    RankedSequence(const RankedSequence&) = delete;
    RankedSequence& operator=(const RankedSequence&) = delete;
    ~RankedSequence() { clear(); }

    // Puts a member that is in no sequence right after `before` (a member
    // of this one), or first when `before` is null.
    void insertAfter(Member* before, Member* member, size_t weight = 1);
    // Puts a member that is in no sequence right before `after`, or last
    // when `after` is null.
    void insertBefore(Member* after, Member* member, size_t weight = 1);
    // Takes a member of this sequence out.
    void erase(Member* member);
    void setWeight(Member* member, size_t weight);
    // The sum of the weights of the members before `member`.
    size_t rank(const Member* member) const;
    // The member before `member`, null for the first.
    Member* previous(const Member* member) const;
    // The sum of all the weights.
    size_t total() const { return root_ ? root_->total_ : 0; }
    bool empty() const { return root_ == nullptr; }
    // Lets go of every member, in time linear in their number.
    void clear();

private:
    static size_t totalOf(const Member* member) { return member ? member->total_ : 0; }
    static void recount(Member* member);
    static Member* firstBelow(Member* member);
    static Member* lastBelow(Member* member);
    void adopt(Member* member, size_t weight);
    void hang(Member* parent, Member* member, bool onLeft);
    void addUpward(Member* from, size_t weight, bool add);
    void rotateUp(Member* member);
    void replace(Member* old, Member* replacement);

    Member* root_ = nullptr;
    uint64_t drawn_ = 0;
};

} // namespace cocos2d
