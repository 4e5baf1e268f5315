// What a touch where clipping nodes hide N things that take touches costs
// each of them, at two sizes (10,000 and 100,000 by default): every one's
// box holds the point, so the touch looks at every one's listener, and
// each asks whether the clips above it hide the point. The things stand
// inside eight clipping nodes nested one in another, each with a stencil of
// 1,000 triangles that misses the point ("heavy"), or of one rectangle
// ("light", the reference, measured in the same run). A clip's verdict at a
// point is judged once a dispatch and shared by everything under it, so the
// heavy stencils cost each what the light ones do. Targets: at most 1.5 for
// each row's large size over its small one, and for each kind's heavy row
// over its light one at the large size.
//
// In the engine, without the script host: a running stage, a finger. The
// kinds, each with the operation timed:
// - the items of one menu: a touch begun on the front item where the clips
//   show it (its listener, first heard, claims it), moved to where they
//   hide every item, and ended there;
// - touch-enabled widgets, and controls: a touch begun where the clips hide
//   them all (each one's listener hears it and lets it go), and ended.
// The figure is the operation's time over N, the best of the rounds a size,
// the sizes taking turns. Command line: bench_clip_verdicts [SMALL LARGE
// [WORD]] (rows whose names hold WORD). BENCH_SMOKE=1: 20 and 200 of each,
// one round.
#include "BenchMode.h"
#include "BestOfRounds.h"
#include "TargetVerdict.h"
#include "TwoSizes.h"

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "2d/Node.h"
#include "AllocatorTuning.h"
#include "app/Director.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "events/EventDispatcher.h"
#include "events/EventTouch.h"
#include "events/Touch.h"
#include "extension/Control.h"
#include "ui/Widget.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using namespace cocos2d;
using Clock = std::chrono::steady_clock;

constexpr int nestedClips = 8;
// Where the touch begins (every stencil covers it) and where it moves to
// (no stencil covers it), each inside every box.
const Vec2 shownPoint(5, 2);
const Vec2 hiddenPoint(5, 7);

int operations() { return benchmode::count(20, 2); }

// A stencil covering (0, 0) to (10, 5), its two triangles last behind
// `far` triangles away from the items.
DrawNode* stencil(int far) {
    DrawNode* shape = DrawNode::create();
    for (int i = 0; i < far; ++i) {
        const float x = 100.0f + static_cast<float>(i % 100);
        const float y = 100.0f + static_cast<float>(i / 100);
        shape->drawTriangle(Vec2(x, y), Vec2(x + 1, y), Vec2(x, y + 1), Color4F(1, 1, 1, 1));
    }
    shape->drawSolidRect(Vec2(0, 0), Vec2(10, 5), Color4F(1, 1, 1, 1));
    return shape;
}

void send(Touch* finger, EventTouch::EventCode code, const Vec2& at) {
    finger->setTouchInfo(0, at.x, at.y);
    EventTouch event;
    event.setEventCode(code);
    event.setTouches({finger});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// What the touches are taken by: N 10 x 10 boxes at the origin, under
// `holder`.
enum class Kind { ITEMS, WIDGETS, CONTROLS };

void addMenuItems(Node* holder, int count) {
    Menu* menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    holder->addChild(menu);
    for (int i = 0; i < count; ++i) {
        MenuItem* item = MenuItem::create();
        item->setContentSize(Size(10, 10));
        item->setPosition(Vec2(5, 5));
        menu->addChild(item);
    }
}

void placeBox(Node* holder, Node* box) {
    box->setContentSize(Size(10, 10));
    box->setAnchorPoint(Vec2::ZERO);
    box->setPosition(Vec2::ZERO);
    holder->addChild(box);
}

void addTakers(Kind kind, Node* holder, int count) {
    if (kind == Kind::ITEMS) return addMenuItems(holder, count);
    for (int i = 0; i < count; ++i) {
        if (kind == Kind::CONTROLS) {
            placeBox(holder, extension::Control::create());
            continue;
        }
        ui::Widget* widget = ui::Widget::create();
        widget->setTouchEnabled(true);
        placeBox(holder, widget);
    }
}

// The touch: for items, begun where they show, moved and ended where they
// are hidden; for the others, begun and ended where they are hidden.
void touchAcross(Kind kind, Touch* finger) {
    if (kind == Kind::ITEMS) {
        send(finger, EventTouch::EventCode::BEGAN, shownPoint);
        send(finger, EventTouch::EventCode::MOVED, hiddenPoint);
    } else {
        send(finger, EventTouch::EventCode::BEGAN, hiddenPoint);
    }
    send(finger, EventTouch::EventCode::ENDED, hiddenPoint);
}

// Seconds an operation, on N of the kind inside the nested clipping nodes,
// whose stencils have `triangles` triangles each.
double touchOverMany(Kind kind, int count, int triangles) {
    const RefPtr<Node> stage(Node::create());
    stage->onEnter();
    Node* holder = stage.get();
    for (int level = 0; level < nestedClips; ++level) {
        ClippingNode* clip = ClippingNode::create(stencil(triangles - 2));
        holder->addChild(clip);
        holder = clip;
    }
    addTakers(kind, holder, count);
    const RefPtr<Touch> finger(new Touch());
    finger->release();
    const auto operation = [kind, &finger] { touchAcross(kind, finger.get()); };
    operation();
    const auto start = Clock::now();
    for (int i = 0; i < operations(); ++i) operation();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / operations();
    Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    stage->onExit();
    stage->cleanup();
    PoolManager::getInstance()->getCurrentPool()->clear();
    return seconds;
}

struct Row {
    const char* name;
    Kind kind;
    int triangles;
};

// Each kind's heavy row, then its light one.
const Row rows[] = {
    {"a move where 8 clips of 1,000 triangles hide N items", Kind::ITEMS, 1000},
    {"the same, clips of one rectangle (reference)", Kind::ITEMS, 2},
    {"a touch where 8 clips of 1,000 triangles hide N widgets", Kind::WIDGETS, 1000},
    {"widgets under clips of one rectangle (reference)", Kind::WIDGETS, 2},
    {"a touch where 8 clips of 1,000 triangles hide N controls", Kind::CONTROLS, 1000},
    {"controls under clips of one rectangle (reference)", Kind::CONTROLS, 2},
};

} // namespace

int main(int argc, char** argv) {
    TwoSizes sizes;
    if (!readTwoSizes(argc, argv, sizes)) return 2;
    platform::keepFreedMemoryForReuse(); // as the client does
    TargetVerdict verdict;
    std::printf("%-58s %10s %10s\n", "us each", "at", "at");
    std::printf("%-58s %10d %10d\n", "", sizes.small, sizes.large);
    double heavy = 0;
    for (const Row& row : rows) {
        if (!std::strstr(row.name, sizes.word)) continue;
        const BestCosts cost = bestTakingTurns(
            [&row](int count) { return touchOverMany(row.kind, count, row.triangles) * 1e6 / count; }, sizes.small,
            sizes.large, sizes.rounds);
        const double ratio = cost.many / cost.few;
        std::printf("%-58s %10.4f %10.4f   ratio %6.2f (target <= 1.5)\n", row.name, cost.few, cost.many, ratio);
        verdict.atMost(ratio, 1.5);
        if (row.triangles > 2) {
            heavy = cost.many;
        } else if (heavy > 0) {
            const double over = heavy / cost.many;
            std::printf("heavy clips over light ones at %d: %.2f (target <= 1.5)\n", sizes.large, over);
            verdict.atMost(over, 1.5);
            heavy = 0;
        }
        std::fflush(stdout);
    }
    verdict.print();
    return 0;
}
