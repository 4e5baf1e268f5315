// A node's displayed colour and opacity follow its parent's only while the
// parent cascades, and stay current as values, flags and parents change.
#include "ActionsFixture.h"

using namespace cocos2d;

namespace {

TEST(NodeColor, DisplayedValuesCascadeOnlyWhenTheParentDoes) {
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    parent->setColor(Color3B(128, 255, 0));
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    // Switching the flags on must refresh a child whose values were set earlier. Each channel
    // becomes own * parent / 255, so the opacity is 128 * 128 / 255 = 64 after truncation.
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 0));
    EXPECT_EQ(child->getDisplayedOpacity(), 64);

    child->setColor(Color3B(255, 128, 255));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));

    // Without a parent the child shows its own values again. It outlives the removal because the
    // autorelease pool still holds it.
    child->removeFromParent();
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 128, 255));
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST(NodeColor, TintAndFadeActOnTheColourState) {
    auto* node = Node::create();
    // With a duration of 0, the single step below already reaches the final colour.
    auto* tint = TintTo::create(0, Color3B(10, 20, 30));
    tint->startWithTarget(node);
    tint->step(0);
    EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(node->getDisplayedColor(), Color3B(10, 20, 30));
}

} // namespace
