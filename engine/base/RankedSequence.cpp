#include "base/RankedSequence.h"

namespace cocos2d {

namespace {

// The next of a fixed series of well-mixed numbers (SplitMix64).
uint64_t mixed(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}


} // namespace

RankedSequence::Member* RankedSequence::firstBelow(Member* member) {
    while (member->left_) member = member->left_;
    return member;
}

RankedSequence::Member* RankedSequence::lastBelow(Member* member) {
    while (member->right_) member = member->right_;
    return member;
}

void RankedSequence::Member::leave() {
    if (sequence_) sequence_->erase(this);
}

void RankedSequence::recount(Member* member) {
    member->total_ = totalOf(member->left_) + totalOf(member->right_) + member->weight_;
}

void RankedSequence::adopt(Member* member, size_t weight) {
    member->sequence_ = this;
    member->parent_ = member->left_ = member->right_ = nullptr;
    member->priority_ = mixed(drawn_);
    member->weight_ = weight;
    member->total_ = weight;
}

// Hangs a new leaf below `parent` (or as the root), counts it in every
// member above it and lifts it to its priority's height.
void RankedSequence::hang(Member* parent, Member* member, bool onLeft) {
    member->parent_ = parent;
    if (!parent) {
        root_ = member;
        return;
    }
    (onLeft ? parent->left_ : parent->right_) = member;
    addUpward(parent, member->weight_, true);
    while (member->parent_ && member->parent_->priority_ < member->priority_) rotateUp(member);
}

void RankedSequence::insertAfter(Member* before, Member* member, size_t weight) {
    adopt(member, weight);
    if (!before) {
        Member* first = root_ ? firstBelow(root_) : nullptr;
        hang(first, member, true);
    } else if (!before->right_) {
        hang(before, member, false);
    } else {
        hang(firstBelow(before->right_), member, true);
    }
}

void RankedSequence::insertBefore(Member* after, Member* member, size_t weight) {
    adopt(member, weight);
    if (!after) {
        Member* last = root_ ? lastBelow(root_) : nullptr;
        hang(last, member, false);
    } else if (!after->left_) {
        hang(after, member, true);
    } else {
        hang(lastBelow(after->left_), member, false);
    }
}

void RankedSequence::addUpward(Member* from, size_t weight, bool add) {
    for (Member* at = from; at; at = at->parent_) {
        if (add) {
            at->total_ += weight;
        } else {
            at->total_ -= weight;
        }
    }
}

void RankedSequence::replace(Member* old, Member* replacement) {
    Member* parent = old->parent_;
    if (replacement) replacement->parent_ = parent;
    if (!parent) {
        root_ = replacement;
    } else if (parent->left_ == old) {
        parent->left_ = replacement;
    } else {
        parent->right_ = replacement;
    }
}

// Puts `member` in its parent's place, the parent below it on the other side.
void RankedSequence::rotateUp(Member* member) {
    Member* parent = member->parent_;
    replace(parent, member);
    if (parent->left_ == member) {
        parent->left_ = member->right_;
        if (member->right_) member->right_->parent_ = parent;
        member->right_ = parent;
    } else {
        parent->right_ = member->left_;
        if (member->left_) member->left_->parent_ = parent;
        member->left_ = parent;
    }
    parent->parent_ = member;
    recount(parent);
    recount(member);
}

void RankedSequence::erase(Member* member) {
    while (member->left_ && member->right_) {
        rotateUp(member->left_->priority_ > member->right_->priority_ ? member->left_ : member->right_);
    }
    Member* parent = member->parent_;
    replace(member, member->left_ ? member->left_ : member->right_);
    addUpward(parent, member->weight_, false);
    member->sequence_ = nullptr;
    member->parent_ = member->left_ = member->right_ = nullptr;
}

void RankedSequence::setWeight(Member* member, size_t weight) {
    addUpward(member, member->weight_, false);
    member->weight_ = weight;
    addUpward(member, weight, true);
}

size_t RankedSequence::rank(const Member* member) const {
    size_t before = totalOf(member->left_);
    for (const Member* at = member; at->parent_; at = at->parent_) {
        if (at->parent_->right_ == at) before += totalOf(at->parent_->left_) + at->parent_->weight_;
    }
    return before;
}

RankedSequence::Member* RankedSequence::previous(const Member* member) const {
    if (member->left_) return lastBelow(member->left_);
    const Member* at = member;
    while (at->parent_ && at->parent_->left_ == at) at = at->parent_;
    return at->parent_;
}

// Walks the tree by its parent links, letting go of each member as it
// leaves it for good.
void RankedSequence::clear() {
    Member* at = root_;
    root_ = nullptr;
    while (at) {
        if (at->left_) {
            at = at->left_;
        } else if (at->right_) {
            at = at->right_;
        } else {
            Member* parent = at->parent_;
            if (parent) (parent->left_ == at ? parent->left_ : parent->right_) = nullptr;
            at->sequence_ = nullptr;
            at->parent_ = nullptr;
            at = parent;
        }
    }
}

} // namespace cocos2d
