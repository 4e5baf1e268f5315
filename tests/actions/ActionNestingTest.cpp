// Every kind of action that holds another counts in one nesting limit: a
// chain grown past it stops there with the refusal, runs and stops within
// the stack, and is freed without recursion; an action never holds itself.
#include "ActionsFixture.h"
#include "actions/ActionCreation.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr size_t kLimit = Action::kMaxNesting;

std::uintptr_t stackHere() { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); }

// A leaf of kind Base that counts its updates and notes where the stack
// stood when it was freed.
template <class Base>
class Probe : public Base {
public:
    static Probe* create(std::uintptr_t* freedAt) {
        return createAction<Probe>([freedAt](Probe* made) {
            made->freedAt_ = freedAt;
            return made->initWithDuration(1, 0);
        });
    }
    ~Probe() override {
        if (freedAt_) *freedAt_ = stackHere();
    }
    void update(float) override { ++updates; }

    int updates = 0;

private:
    std::uintptr_t* freedAt_ = nullptr;
};
using LeafProbe = Probe<FadeTo>;

// Freed by recursion, a leaf under a thousand holders would be freed
// thousands of frames down the stack.
constexpr std::uintptr_t kFewFrames = 16 * 1024;

using Wrap = std::function<ActionInterval*(ActionInterval* inner)>;

struct HoldingKind {
    std::string name;
    Wrap wrap;
};

void PrintTo(const HoldingKind& kind, std::ostream* out) { *out << kind.name; }

template <class Ease>
HoldingKind ease(const char* name) {
    return {name, [](ActionInterval* inner) -> ActionInterval* { return Ease::create(inner); }};
}

Node* forcedTarget() {
    static Node* node = [] {
        auto* made = Node::create();
        made->retain();
        return made;
    }();
    return node;
}

// Every kind that holds an interval action and is one: each wraps the chain
// grown so far.
std::vector<HoldingKind> holdingKinds() {
    std::vector<HoldingKind> kinds = {
        {"Sequence", [](ActionInterval* inner) -> ActionInterval* {
             return Sequence::createWithTwoActions(inner, DelayTime::create(1));
         }},
        {"Sequence_second", [](ActionInterval* inner) -> ActionInterval* {
             return Sequence::createWithTwoActions(DelayTime::create(1), inner);
         }},
        {"Spawn", [](ActionInterval* inner) -> ActionInterval* {
             return Spawn::createWithTwoActions(inner, DelayTime::create(1));
         }},
        // The shorter side runs over a share of the spawn's time, which
        // counts no level of its own.
        {"Spawn_longer_second", [](ActionInterval* inner) -> ActionInterval* {
             return Spawn::createWithTwoActions(inner, DelayTime::create(inner->getDuration() + 1));
         }},
        {"Spawn_longer_first", [](ActionInterval* inner) -> ActionInterval* {
             return Spawn::createWithTwoActions(DelayTime::create(inner->getDuration() + 1), inner);
         }},
        {"Repeat", [](ActionInterval* inner) -> ActionInterval* { return Repeat::create(inner, 2); }},
        {"RepeatForever", [](ActionInterval* inner) -> ActionInterval* { return RepeatForever::create(inner); }},
        {"ReverseTime", [](ActionInterval* inner) -> ActionInterval* { return ReverseTime::create(inner); }},
        {"TargetedAction", [](ActionInterval* inner) -> ActionInterval* {
             return TargetedAction::create(forcedTarget(), inner);
         }},
        {"EaseBezierAction", [](ActionInterval* inner) -> ActionInterval* { return EaseBezierAction::create(inner); }},
    };
#define ENGINE_TEST_EASE_ROW(Name, Parent, Curve, Partner) kinds.push_back(ease<Name>(#Name));
    ENGINE_EASE_CLASSES(ENGINE_TEST_EASE_ROW, ENGINE_TEST_EASE_ROW)
#undef ENGINE_TEST_EASE_ROW
    return kinds;
}

struct Chain {
    ActionInterval* top = nullptr;
    LeafProbe* leaf = nullptr;
    size_t taken = 0;
};

// Wraps a probe `attempts` times, each around the chain so far as far as the
// wraps are taken.
Chain grow(const Wrap& wrap, size_t attempts, std::uintptr_t* freedAt = nullptr) {
    Chain chain;
    chain.leaf = LeafProbe::create(freedAt);
    chain.top = chain.leaf;
    for (size_t i = 0; i < attempts; ++i) {
        if (ActionInterval* next = wrap(chain.top)) {
            chain.top = next;
            ++chain.taken;
        }
    }
    return chain;
}

class HoldingKindNesting : public ActionsFixture, public ::testing::WithParamInterface<HoldingKind> {};

// Grown to the limit and past it: the last wraps are refused, the chain is
// run, stopped and freed.
TEST_P(HoldingKindNesting, StopsAtTheLimitRunsAndIsFreedWithoutRecursion) {
    std::uintptr_t freedAt = 0;
    Chain chain = grow(GetParam().wrap, kLimit + 20, &freedAt);
    EXPECT_EQ(chain.top->getNestingLevels(), kLimit);
    EXPECT_LT(chain.taken, kLimit);

    chain.top->retain();
    run(chain.top, {0, 0.25f, 5000});
    EXPECT_GT(chain.leaf->updates, 0) << "the leaf runs under " << kLimit - 1 << " holders";
    manager->removeAction(chain.top);
    drainPool();

    const std::uintptr_t base = stackHere();
    chain.top->release();
    ASSERT_NE(freedAt, 0u);
    EXPECT_LT(base - freedAt, kFewFrames);
}

INSTANTIATE_TEST_SUITE_P(EveryHoldingKind, HoldingKindNesting, ::testing::ValuesIn(holdingKinds()),
                         [](const ::testing::TestParamInfo<HoldingKind>& info) { return info.param.name; });

class ActionNesting : public ActionsFixture {};

// A Speed holds an interval action but is none: it sits on top of a chain.
TEST_F(ActionNesting, SpeedCountsAboveItsInnerAction) {
    const Wrap repeat = [](ActionInterval* inner) -> ActionInterval* { return Repeat::create(inner, 1); };
    Chain full = grow(repeat, kLimit - 1);
    EXPECT_EQ(Speed::create(full.top, 2), nullptr);
    Chain fits = grow(repeat, kLimit - 2);
    Speed* speed = Speed::create(fits.top, 2);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->getNestingLevels(), kLimit);
    speed->setInnerAction(full.top);
    EXPECT_EQ(speed->getInnerAction(), fits.top);
}

// A fade's reverse action is held too: chains of them stop at the limit and
// are freed one after the other.
TEST_F(ActionNesting, FadesHoldingReverseActionsStopAtTheLimit) {
    std::uintptr_t freedAt = 0;
    FadeTo* tip = LeafProbe::create(&freedAt);
    size_t taken = 0;
    for (size_t i = 0; i < kLimit + 20; ++i) {
        FadeTo* next = i % 2 ? static_cast<FadeTo*>(FadeIn::create(1)) : FadeOut::create(1);
        if (auto* in = dynamic_cast<FadeIn*>(next)) in->setReverseAction(tip);
        if (auto* out = dynamic_cast<FadeOut*>(next)) out->setReverseAction(tip);
        if (next->getNestingLevels() == 1) continue;
        tip = next;
        ++taken;
    }
    EXPECT_EQ(taken, kLimit - 1);
    EXPECT_EQ(tip->getNestingLevels(), kLimit);
    tip->retain();
    drainPool();
    const std::uintptr_t base = stackHere();
    tip->release();
    ASSERT_NE(freedAt, 0u);
    EXPECT_LT(base - freedAt, kFewFrames);
}

// An action that is, or holds, the one being set up is refused in every
// setter and init that takes one; nothing is changed and all is freed.
TEST_F(ActionNesting, NoActionHoldsItself) {
    auto* delay = DelayTime::create(1);
    auto* sequence = Sequence::createWithTwoActions(delay, DelayTime::create(1));
    auto* spawn = Spawn::createWithTwoActions(delay, DelayTime::create(1));
    auto* repeat = Repeat::create(delay, 2);
    auto* forever = RepeatForever::create(delay);
    auto* reverse = ReverseTime::create(delay);
    auto* targeted = TargetedAction::create(forcedTarget(), delay);
    auto* eased = EaseSineIn::create(delay);
    auto* fadeIn = FadeIn::create(1);
    auto* fadeOut = FadeOut::create(1);
    auto* outer = Sequence::createWithTwoActions(
        Spawn::createWithTwoActions(EaseIn::create(Repeat::create(sequence, 1), 2), spawn),
        Sequence::createWithTwoActions(repeat, ReverseTime::create(TargetedAction::create(forcedTarget(), reverse))));
    auto* outerFade = FadeIn::create(1);
    outerFade->setReverseAction(fadeOut);

    EXPECT_FALSE(sequence->initWithTwoActions(sequence, delay));
    EXPECT_FALSE(sequence->initWithTwoActions(delay, outer));
    EXPECT_FALSE(spawn->initWithTwoActions(outer, delay));
    EXPECT_FALSE(spawn->initWithTwoActions(spawn, delay));
    EXPECT_FALSE(repeat->initWithAction(outer, 2));
    repeat->setInnerAction(repeat);
    EXPECT_EQ(repeat->getInnerAction(), delay);
    forever->setInnerAction(forever);
    EXPECT_EQ(forever->getInnerAction(), delay);
    EXPECT_FALSE(forever->initWithAction(RepeatForever::create(forever)));
    EXPECT_FALSE(reverse->initWithAction(outer));
    EXPECT_FALSE(targeted->initWithTarget(forcedTarget(), targeted));
    EXPECT_FALSE(eased->initWithAction(eased));
    fadeIn->setReverseAction(fadeIn);
    fadeOut->setReverseAction(outerFade);
    EXPECT_EQ(fadeIn->getNestingLevels(), 1u);
    EXPECT_EQ(fadeOut->getNestingLevels(), 1u);

    // What stays set still runs: the outer chain as it was.
    run(outer, {0, 0.5f});
    EXPECT_FALSE(outer->isDone());
}

// The levels follow changes below an action that is held: a change that
// would take the top past the limit is refused, a shallower inner action
// makes room above.
TEST_F(ActionNesting, LevelsFollowChangesBelowHeldActions) {
    std::vector<Repeat*> repeats;
    ActionInterval* top = DelayTime::create(1);
    for (size_t i = 1; i < kLimit; ++i) {
        repeats.push_back(Repeat::create(top, 1));
        top = repeats.back();
    }
    ASSERT_EQ(top->getNestingLevels(), kLimit);
    Repeat* bottom = repeats.front();
    bottom->setInnerAction(Repeat::create(DelayTime::create(1), 1));
    EXPECT_EQ(top->getNestingLevels(), kLimit) << "the deeper inner action is refused";

    Repeat* middle = repeats[kLimit / 2];
    middle->setInnerAction(DelayTime::create(1));
    EXPECT_EQ(top->getNestingLevels(), kLimit - kLimit / 2);
    size_t more = 0;
    while (Repeat* next = Repeat::create(top, 1)) {
        top = next;
        ++more;
    }
    EXPECT_EQ(more, kLimit / 2);
}

// Lists of any length make sequences and spawns: they nest by halves, and
// keep their order.
TEST_F(ActionNesting, LongListsNestByHalvesInOrder) {
    constexpr int count = 20000;
    std::vector<int> order;
    Vector<FiniteTimeAction*> calls;
    for (int i = 0; i < count; ++i) calls.pushBack(CallFunc::create([&order, i] { order.push_back(i); }));
    Sequence* sequence = Sequence::create(calls);
    ASSERT_NE(sequence, nullptr);
    EXPECT_LE(sequence->getNestingLevels(), 16u);
    run(sequence, {0});
    ASSERT_EQ(order.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) ASSERT_EQ(order[static_cast<size_t>(i)], i);

    Vector<FiniteTimeAction*> moves;
    for (int i = 0; i < count; ++i) moves.pushBack(MoveBy::create(static_cast<float>(1 + i % 3), Vec2(1, 0)));
    Spawn* spawn = Spawn::create(moves);
    ASSERT_NE(spawn, nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 3.0f);
    run(spawn, {0, 3});
    EXPECT_FLOAT_EQ(node->getPositionX(), static_cast<float>(count));
}

// A repeat that many sequences hold, one of them at the bottom of a chain
// that reaches the limit: an inner action as deep as the one it has, or
// shallower, is taken; a deeper one only once that chain is gone, and then
// every holder counts one level more; a holder of it never.
TEST_F(ActionNesting, AnActionHeldByManyTakesInnerActionsWithinTheLimit) {
    Repeat* shared = Repeat::create(DelayTime::create(1), 2);
    Vector<Sequence*> holders;
    for (int i = 0; i < 50; ++i) holders.pushBack(Sequence::createWithTwoActions(shared, DelayTime::create(1)));
    ActionInterval* top = holders.at(20);
    for (size_t i = 0; i < kLimit; ++i) {
        if (ActionInterval* next = Repeat::create(top, 1)) top = next;
    }
    ASSERT_EQ(top->getNestingLevels(), kLimit);
    top->retain();
    auto* asDeep = DelayTime::create(1);
    shared->setInnerAction(asDeep);
    EXPECT_EQ(shared->getInnerAction(), asDeep);
    shared->setInnerAction(Repeat::create(DelayTime::create(1), 1));
    EXPECT_EQ(shared->getInnerAction(), asDeep) << "the deeper inner action is refused";
    shared->setInnerAction(holders.at(3));
    EXPECT_EQ(shared->getInnerAction(), asDeep) << "a holder is refused";
    top->release();
    drainPool();
    auto* deeper = Repeat::create(DelayTime::create(1), 1);
    shared->setInnerAction(deeper);
    EXPECT_EQ(shared->getInnerAction(), deeper);
    for (Sequence* holder : holders) EXPECT_EQ(holder->getNestingLevels(), 4u);
}

} // namespace
