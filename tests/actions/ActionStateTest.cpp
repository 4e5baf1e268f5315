// Each action family drives the node state its formula gives, stepped frame
// by frame through an action manager.
#include "ActionsFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// One row of the table. The test calls prepare, make and read in that order, feeding steps to the
// manager before read, and compares the single float from read with want. Because make is a
// function, the action is created inside the running test and not while the table is built during
// static initialisation.
struct StateCase {
    std::string name;
    std::function<Action*()> make;
    std::vector<float> steps;
    std::function<float(Node*)> read;
    float want;
    // The empty default lets a row leave prepare out, since the test calls it without checking
    // that it is set.
    std::function<void(Node*)> prepare = [](Node*) {};
};

float x(Node* n) { return n->getPositionX(); }
float y(Node* n) { return n->getPositionY(); }

// The list's size only reserves room; the points themselves are added one by one, in path order.
PointArray* points(std::initializer_list<Vec2> list) {
    auto* array = PointArray::create(list.size());
    for (const Vec2& p : list) array->addControlPoint(p);
    return array;
}

class ActionState : public ActionsFixture, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ActionState, NodeStateFollowsTheFormula) {
    const StateCase& c = GetParam();
    // This has to come before the action is added, because an action reads its start values from
    // the node when it starts. MoveTo from 40 to 10 gives 40 - 30 * 0.25 = 32.5 only if the node
    // already stands at 40.
    c.prepare(node);
    Action* action = c.make();
    ASSERT_NE(action, nullptr);
    // The empty list only adds the action. The steps are in a vector, which cannot be passed as an
    // initializer_list, so the next line feeds them to the manager.
    run(action, {});
    for (float dt : c.steps) manager->update(dt);
    EXPECT_NEAR(c.read(node), c.want, 1e-3) << c.name;
}

// The starting step counts no time: {0, a, b} is the state after a + b seconds.
const StateCase stateCases[] = {
    {"MoveBy halfway", [] { return MoveBy::create(2, Vec2(100, 40)); }, {0, 1}, x, 50},
    {"MoveBy clamps past its end", [] { return MoveBy::create(2, Vec2(100, 40)); }, {0, 5}, y, 40},
    {"MoveTo from a start", [] { return MoveTo::create(1, Vec2(10, 0)); }, {0, 0.25f}, x, 32.5f,
     [](Node* n) { n->setPosition(40, 0); }},
    {"MoveBy in 3D", [] { return MoveBy::create(1, Vec3(0, 0, 8)); }, {0, 0.5f},
     [](Node* n) { return n->getPositionZ(); }, 4},
    {"JumpBy at the top of its one jump", [] { return JumpBy::create(1, Vec2(100, 0), 50, 1); }, {0, 0.5f}, y, 50},
    {"JumpTo lands", [] { return JumpTo::create(1, Vec2(7, 9), 50, 3); }, {0, 1}, y, 9},
    {"BezierBy at half", [] {
         // The order is end point, first control point, second control point. At t = 0.5 both
         // control points weigh 0.375, so y is 0.375 * 100 + 0.375 * 100 = 75, and the end adds
         // nothing.
         ccBezierConfig c{Vec2(200, 0), Vec2(0, 100), Vec2(200, 100)};
         return BezierBy::create(1, c);
     }, {0, 0.5f}, y, 75},
    {"CatmullRomTo passes its middle point", [] {
         // Three points make two segments of one second each, so after 1 s the curve stands
         // exactly on the second point.
         return CatmullRomTo::create(2, points({Vec2(0, 0), Vec2(100, 50), Vec2(200, 0)}));
     }, {0, 1}, y, 50},
    {"CardinalSplineBy ends at its last offset", [] {
         // The points are offsets from where the node starts: 10 + 60 = 70.
         return CardinalSplineBy::create(1, points({Vec2(0, 0), Vec2(30, 30), Vec2(60, 0)}), 0);
     }, {0, 1}, x, 70, [](Node* n) { n->setPosition(10, 0); }},
    {"RotateBy a quarter", [] { return RotateBy::create(1, 90); }, {0, 0.25f},
     [](Node* n) { return n->getRotation(); }, 22.5f},
    {"RotateTo the shorter way", [] { return RotateTo::create(1, 10); }, {0, 0.5f},
     [](Node* n) { return n->getRotation(); }, 360, [](Node* n) { n->setRotation(350); }},
    {"ScaleTo", [] { return ScaleTo::create(1, 3); }, {0, 0.5f}, [](Node* n) { return n->getScaleX(); }, 2},
    {"ScaleBy multiplies", [] { return ScaleBy::create(1, 2, 3); }, {0, 1},
     [](Node* n) { return n->getScaleY(); }, 6, [](Node* n) { n->setScale(2); }},
    {"SkewTo", [] { return SkewTo::create(1, 30, 0); }, {0, 0.5f}, [](Node* n) { return n->getSkewX(); }, 15},
    {"SkewBy", [] { return SkewBy::create(1, 0, 20); }, {0, 1}, [](Node* n) { return n->getSkewY(); }, 25,
     [](Node* n) { n->setSkewY(5); }},
    {"TintTo", [] { return TintTo::create(1, 55, 0, 0); }, {0, 0.5f},
     [](Node* n) { return float(n->getColor().r); }, 155},
    {"TintBy stays within 0..255", [] { return TintBy::create(1, -300, 0, 0); }, {0, 1},
     [](Node* n) { return float(n->getColor().r); }, 0},
    {"FadeTo", [] { return FadeTo::create(1, 55); }, {0, 0.5f}, [](Node* n) { return float(n->getOpacity()); },
     155},
    {"FadeOut", [] { return FadeOut::create(1); }, {0, 1}, [](Node* n) { return float(n->getOpacity()); }, 0},
    {"FadeIn", [] { return FadeIn::create(1); }, {0, 1}, [](Node* n) { return float(n->getOpacity()); }, 255,
     [](Node* n) { n->setOpacity(0); }},
    {"Blink shows in the second half of a blink", [] { return Blink::create(1, 2); }, {0, 0.4f},
     [](Node* n) { return float(n->isVisible()); }, 1},
    {"Blink restores visibility at stop", [] { return Blink::create(1, 2); }, {0, 0.2f, 0.8f},
     [](Node* n) { return float(n->isVisible()); }, 0, [](Node* n) { n->setVisible(false); }},
    {"Place", [] { return Place::create(Vec2(3, 4)); }, {0}, y, 4},
    {"Hide", [] { return Hide::create(); }, {0}, [](Node* n) { return float(n->isVisible()); }, 0},
    {"Show", [] { return Show::create(); }, {0}, [](Node* n) { return float(n->isVisible()); }, 1,
     [](Node* n) { n->setVisible(false); }},
    {"Sequence before its boundary", [] {
         // The whole lasts 2 s, and after 0.5 s only the first move has run, to half of its 100.
         return Sequence::create(actionList({MoveBy::create(1, Vec2(100, 0)), MoveBy::create(1, Vec2(0, 100))}));
     }, {0, 0.5f}, x, 50},
    {"Sequence past its boundary finishes the first", [] {
         // The steps add up to 1.25 s and no step lands on the boundary at 1 s. The first move
         // must still be brought to its end, or x would stay at 50.
         return Sequence::create(actionList({MoveBy::create(1, Vec2(100, 0)), MoveBy::create(1, Vec2(0, 100))}));
     }, {0, 0.5f, 0.75f}, x, 100},
    {"Sequence past its boundary runs the second", [] {
         // Of the 1.25 s, 0.25 s belongs to the second move, so y is 100 * 0.25 = 25.
         return Sequence::create(actionList({MoveBy::create(1, Vec2(100, 0)), MoveBy::create(1, Vec2(0, 100))}));
     }, {0, 0.5f, 0.75f}, y, 25},
    {"a big step jumps a whole Sequence", [] {
         // The reader packs two results into one number: x * 1000 + rotation = 5 * 1000 + 90. An x
         // of 5 also shows that Place ran after the move, which had taken the node to 100.
         return Sequence::create(actionList({MoveBy::create(1, Vec2(100, 0)), Place::create(Vec2(5, 5)),
                                       RotateBy::create(1, 90)}));
     }, {0, 10}, [](Node* n) { return n->getPositionX() * 1000 + n->getRotation(); }, 5090},
    {"Spawn pads the shorter", [] {
         return Spawn::create(actionList({MoveBy::create(1, Vec2(100, 0)), RotateBy::create(2, 90)}));
     }, {0, 1.5f}, x, 100},
    {"Spawn runs the longer", [] {
         // The rotation has the full 2 s: 90 * 1.5 / 2 = 67.5.
         return Spawn::create(actionList({MoveBy::create(1, Vec2(100, 0)), RotateBy::create(2, 90)}));
     }, {0, 1.5f}, [](Node* n) { return n->getRotation(); }, 67.5f},
    {"a reversed Spawn runs the shorter last", [] {
         // Reversing puts the padding before the shorter action, so the move back waits for 1 s.
         // At 1.5 s it is halfway, at -50.
         return Spawn::create(actionList({MoveBy::create(1, Vec2(100, 0)), RotateBy::create(2, 90)}))->reverse();
     }, {0, 0.5f, 1}, x, -50},
    {"a copy of a reversed Spawn runs the shorter last", [] {
         // The shorter action is now the second child, and the clone has to keep its padding in
         // front. With the padding behind, the move would already be finished at -100.
         return Spawn::create(actionList({RotateBy::create(2, 90), MoveBy::create(1, Vec2(100, 0))}))
             ->reverse()->clone();
     }, {0, 0.5f, 1}, x, -50},
    {"Speed doubles", [] { return Speed::create(MoveBy::create(2, Vec2(100, 0)), 2); }, {0, 0.5f}, x, 50},
    {"Speed NaN holds still", [] { return Speed::create(MoveBy::create(2, Vec2(100, 0)), NAN); }, {0, 0.5f}, x, 0},
    {"ReverseTime", [] { return ReverseTime::create(MoveBy::create(1, Vec2(100, 0))); }, {0, 0.25f}, x, 75},
    {"Repeat of an interval", [] { return Repeat::create(MoveBy::create(1, Vec2(10, 0)), 3); }, {0, 2.5f}, x, 25},
    {"two MoveBy add up", [] {
         // Both moves write the same position, so each has to build on what the other left: 5 + 15
         // = 20. If one overwrote the other, x would be 5 or 15.
         return Spawn::create(actionList({MoveBy::create(1, Vec2(10, 0)), MoveBy::create(1, Vec2(30, 0))}));
     }, {0, 0.5f}, x, 20},
    {"DelayTime changes nothing", [] { return DelayTime::create(1); }, {0, 0.5f}, x, 0},
    {"a zero duration ends on its first step", [] { return MoveBy::create(0, Vec2(8, 0)); }, {0}, x, 8},
    {"an eased move", [] { return EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 2); }, {0, 0.5f}, x, 25},
    {"the reverse of an ease swaps In and Out", [] {
         // At half time the Out curve gives sin(pi / 4), about 0.707, so x is near -70.7. An In
         // curve would give about -29.3.
         return EaseSineIn::create(MoveBy::create(1, Vec2(100, 0)))->reverse();
     }, {0, 0.5f}, x, -100 * std::sin(0.25f * 3.14159265f)},
};

INSTANTIATE_TEST_SUITE_P(Families, ActionState, ::testing::ValuesIn(stateCases),
                         [](const auto& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so
                             // "MoveBy in 3D" becomes "MoveBy_in_3D". Two rows must not end up
                             // with the same name after this. The cast is needed because isalnum
                             // is undefined for negative char values.
                             for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// The action is added for the fixture's node but moves the other one: 40 * 0.5 = 20, while the
// fixture's node stays at 0.
TEST_F(ActionsFixture, TargetedActionMovesItsOwnNode) {
    auto* other = Node::create();
    run(TargetedAction::create(other, MoveBy::create(1, Vec2(40, 0))), {0, 0.5f});
    EXPECT_FLOAT_EQ(other->getPositionX(), 20);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
}

TEST_F(ActionsFixture, FollowCentresTheFollowedNode) {
    auto* leader = Node::create();
    leader->setPosition(30, 40);
    // Follow is done as soon as its leader is not running, so the leader is entered by hand. The
    // matching onExit comes before the node is destroyed, which must not happen while it is
    // running.
    leader->onEnter();
    auto* follow = Follow::create(leader);
    run(follow, {0});
    const Size window = Director::getInstance()->getWinSize();
    EXPECT_FLOAT_EQ(node->getPositionX(), window.width / 2 - 30);
    EXPECT_FLOAT_EQ(node->getPositionY(), window.height / 2 - 40);
    leader->onExit();
}

TEST_F(ActionsFixture, FollowKeepsWithinItsBoundary) {
    auto* leader = Node::create();
    leader->setPosition(-500, 0);
    leader->onEnter();
    const Size window = Director::getInstance()->getWinSize();
    // The world is 100 larger than the window each way, so x may only lie between -100 and 0.
    // Centring a leader at -500 would ask for width / 2 + 500, which is cut to 0.
    run(Follow::create(leader, Rect(0, 0, window.width + 100, window.height + 100)), {0});
    EXPECT_FLOAT_EQ(node->getPositionX(), 0); // -left of the world
    leader->onExit();
}

TEST_F(ActionsFixture, CountedInstantInARepeatRunsExactlyItsCount) {
    int calls = 0;
    auto* counted = CallFuncN::create([&calls](Node*) { ++calls; });
    // The running time goes 0.3, 0.6, 1.2, 2.2. The repeat begins within the third of these steps,
    // and the last step comes after the end, where a further call would push the count past 5.
    run(Sequence::create(actionList({MoveBy::create(1, Vec2(1, 0)), Repeat::create(counted, 5)})), {0, 0.3f, 0.3f, 0.6f, 1});
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionsFixture, RepeatForeverCarriesTheExcess) {
    run(RepeatForever::create(MoveBy::create(1, Vec2(100, 0))), {0});
    // 600 steps make 10 s, which is ten loops of 100 points. Time left over at the end of a loop
    // must pass into the next one; each step is worth about 1.67 points, so dropping it would soon
    // exceed the tolerance.
    for (int i = 0; i < 600; ++i) manager->update(1.0f / 60);
    EXPECT_NEAR(node->getPositionX(), 1000, 1e-3);
}

// A spline has one segment fewer than it has points, so a single point gives none. Both that and a
// null array make create return null instead of an action.
TEST_F(ActionsFixture, SplinesRefuseFewerThanTwoPoints) {
    EXPECT_EQ(CatmullRomTo::create(1, points({Vec2(1, 1)})), nullptr);
    EXPECT_EQ(CardinalSplineTo::create(1, nullptr, 0), nullptr);
}

// An easing made of bad parameters can hand an action a NaN time.
TEST_F(ActionsFixture, FadesAndTintsAtANaNTimeSetDefinedChannels) {
    auto* fade = FadeTo::create(1, 55);
    auto* tint = TintTo::create(1, 55, 0, 0);
    // The element type is spelled out because the two pointers differ in type and could not be
    // deduced. Calling update directly hands over the NaN without a manager or a duration in
    // between.
    for (ActionInterval* action : std::initializer_list<ActionInterval*>{fade, tint}) {
        action->startWithTarget(node);
        action->update(NAN);
    }
    // Converting NaN to an integer is undefined in C++, so the channels are pinned to a fixed
    // value, 0.
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor().r, 0);
}

TEST_F(ActionsFixture, DurationsAreNeverNaN) {
    auto* move = MoveBy::create(NAN, Vec2(5, 0));
    // This comparison would fail for a NaN, which equals nothing. With a duration of 0 the move
    // completes on its first step, at x = 5.
    EXPECT_EQ(move->getDuration(), 0);
    run(move, {0});
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
}

} // namespace
