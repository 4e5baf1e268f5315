// Registers N targets in each per-target registry of the engine and removes
// them again, at N = 10,000 and N = 100,000, and prints the time a target
// costs at each size (the best of five rounds, the sizes taking turns) and
// the ratio of the two. A registry that finds a target's entries at the
// same cost however many there are gives about 1; one that searches its
// entries gives about 10. The target: at most 1.5 for every registry.
// Some rows time an operation among N items held in one place (listeners
// that hear a touch, the actions of one node, the holders of one action)
// rather than N targets; their figure is the time an operation costs.
//
// The rows that a script reaches run through the script host, as a game's
// scripts call them; each row sets up its targets (nodes, listeners'
// functions, textures) outside the time it measures. Nodes sit in layers of
// a hundred under one running stage: a parent's children are an ordered
// list, whose removal costs in the number of siblings, which is no registry.
#include "BenchMode.h"
#include "BestOfRounds.h"
#include "ScriptingCore.h"
#include "TargetVerdict.h"

#include "2d/Node.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInterval.h"
#include "actions/ActionManager.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "AllocatorTuning.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "auto/jsb_cocos2dx_extension_auto.h"
#include "auto/jsb_cocos2dx_studio_auto.h"
#include "auto/jsb_cocos2dx_ui_auto.h"
#include "base/AutoreleasePool.h"
#include "base/Scheduler.h"
#include "chipmunk/js_bindings_chipmunk_registration.h"
#include "cocos2d_specifics.h"
#include "extension/jsb_cocos2dx_extension_manual.h"
#include "renderer/Texture2D.h"
#include "resources/Image.h"
#include "resources/TextureCache.h"
#include "script/ScriptSupport.h"

#include "app/ViewInput.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

ScriptingCore* host() { return ScriptingCore::getInstance(); }

// Lets go of what the round made: the stage's layers, the engine objects
// that only the autorelease pool still held, and then the script objects,
// which their natives let go as they died.
void endRound() {
    host()->evalString("clearStage();");
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    host()->evalString("forceGC();");
}

// A script round: `setUp` runs first with COUNT set, then `work` is timed.
double scriptRound(const char* setUp, const char* work, int count) {
    host()->evalString(("var COUNT = " + std::to_string(count) + ";" + setUp).c_str());
    const double seconds = secondsOf([&] { host()->evalString(work); });
    endRound();
    return seconds;
}

// A round of operations among `count` items held: `setUp` runs first with
// COUNT set, then `operations` operations of `work` are timed, then
// `tearDown` runs; the seconds an operation took.
double operationRound(const char* setUp, const std::function<void(int)>& work, const char* tearDown, int count,
                      int operations) {
    host()->evalString(("var COUNT = " + std::to_string(count) + ";" + setUp).c_str());
    work(1); // what a change left to do before its first use does not count
    const double seconds = secondsOf([&] { work(operations); });
    host()->evalString(tearDown);
    endRound();
    return seconds / operations;
}

// The same with a script as the work, run with OPS set.
double scriptOperationRound(const char* setUp, const char* work, const char* tearDown, int count, int operations) {
    const std::string script = std::string("(function () {") + work + "})();";
    return operationRound(
        setUp,
        [&script](int times) { host()->evalString(("var OPS = " + std::to_string(times) + ";" + script).c_str()); },
        tearDown, count, operations);
}

// Operations a round of the rows that time them.
int operations(int full) { return benchmode::count(full, 2); }

// What every script round may use: a running stage, nodes on it in layers
// of a hundred, and a function that many targets share.
const char* const scriptHelpers =
    "var stage = new cc.Node(); stage.retain(); stage.onEnter();"
    "var director = cc.Director.getInstance();"
    "function tick(dt) {}"
    "function layered(nodes) {"
    "  var layer = null;"
    "  for (var i = 0; i < nodes.length; i++) {"
    "    if (i % 100 === 0) { layer = new cc.Node(); stage.addChild(layer); }"
    "    layer.addChild(nodes[i]);"
    "  }"
    "  return nodes;"
    "}"
    "function newNodes(count) { var nodes = []; for (var i = 0; i < count; i++) nodes.push(new cc.Node()); return nodes; }"
    "function runningNodes(count) { return layered(newNodes(count)); }"
    "function clearStage() { stage.removeAllChildren(); }";

// ---- the rows: seconds to register and remove `count` targets ----

double perFrameUpdates(int count) {
    return scriptRound("var nodes = runningNodes(COUNT);",
                       "for (var i = 0; i < nodes.length; i++) nodes[i].scheduleUpdate();"
                       "for (var i = 0; i < nodes.length; i++) nodes[i].unscheduleUpdate();",
                       count);
}

double timers(int count) {
    return scriptRound("var nodes = runningNodes(COUNT);",
                       "for (var i = 0; i < nodes.length; i++) nodes[i].schedule(tick, 0.5);"
                       "for (var i = 0; i < nodes.length; i++) nodes[i].unscheduleAllCallbacks();",
                       count);
}

double keyedTimers(int count) {
    return scriptRound("var targets = []; for (var i = 0; i < COUNT; i++) targets.push({});"
                       "var scheduler = director.getScheduler();",
                       "for (var i = 0; i < targets.length; i++) scheduler.schedule(tick, targets[i], 0.5, 4294967294, 0, false, 'tick');"
                       "for (var i = 0; i < targets.length; i++) scheduler.unschedule('tick', targets[i]);",
                       count);
}

double actions(int count) {
    return scriptRound("var nodes = runningNodes(COUNT);",
                       "for (var i = 0; i < nodes.length; i++) nodes[i].runAction(cc.MoveBy.create(1, {x: 1, y: 1}));"
                       "for (var i = 0; i < nodes.length; i++) nodes[i].stopAllActions();",
                       count);
}

double listenersByName(int count) {
    return scriptRound("var names = []; for (var i = 0; i < COUNT; i++) names.push('event ' + i);"
                       "var dispatcher = director.getEventDispatcher();",
                       "var listeners = [];"
                       "for (var i = 0; i < names.length; i++) listeners.push(dispatcher.addCustomListener(names[i], tick));"
                       "for (var i = 0; i < listeners.length; i++) dispatcher.removeListener(listeners[i]);",
                       count);
}

double listenersByNode(int count) {
    return scriptRound("var nodes = runningNodes(COUNT); var dispatcher = director.getEventDispatcher();",
                       "for (var i = 0; i < nodes.length; i++)"
                       "  dispatcher.addEventListenerWithSceneGraphPriority(cc.EventListenerTouchOneByOne.create(), nodes[i]);"
                       "for (var i = 0; i < nodes.length; i++) dispatcher.removeListeners(nodes[i]);",
                       count);
}

// Each root holds a chain of three render components, whose nodes join the
// tree as the root runs.
double renderComponents(int count) {
    return scriptRound("var roots = newNodes(COUNT), chains = [];"
                       "for (var i = 0; i < COUNT; i++) chains.push(newNodes(3));",
                       "for (var i = 0; i < roots.length; i++) {"
                       "  var owner = roots[i];"
                       "  for (var level = 0; level < 3; level++) {"
                       "    owner.addComponent(ccs.ComRender.create(chains[i][level], 'render'));"
                       "    owner = chains[i][level];"
                       "  }"
                       "}"
                       "layered(roots);"
                       "for (var i = 0; i < roots.length; i++) roots[i].removeFromParent();",
                       count);
}

// One handler for every control, the usual case (a prototype's method), and
// a target of each control's own.
double controlTargets(int count) {
    return scriptRound("var controls = [], targets = [];"
                       "for (var i = 0; i < COUNT; i++) { controls.push(cc.Control.create()); targets.push({}); }",
                       "for (var i = 0; i < controls.length; i++)"
                       "  controls[i].addTargetWithActionForControlEvents(targets[i], tick, 32);"
                       "for (var i = 0; i < controls.length; i++)"
                       "  controls[i].removeTargetWithActionForControlEvents(targets[i], tick, 32);",
                       count);
}

// Targets scheduled paused, resumed, then unscheduled, in the engine.
double pausedTargets(int count) {
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
    std::vector<int> targets(static_cast<size_t>(count));
    const auto callback = [](float) {};
    return secondsOf([&] {
        for (int& target : targets) scheduler->schedule(callback, &target, 0.5f, true, "tick");
        for (int& target : targets) scheduler->resumeTarget(&target);
        for (int& target : targets) scheduler->unscheduleAllForTarget(&target);
    });
}

// A sequence of one action named `count` times, made, run a frame and
// freed: each pair of the sequence holds the one action.
double sequenceOfOneAction(int count) {
    cocos2d::Vector<cocos2d::FiniteTimeAction*> actions;
    cocos2d::DelayTime* delay = cocos2d::DelayTime::create(1.0f);
    for (int i = 0; i < count; ++i) actions.pushBack(delay);
    cocos2d::RefPtr<cocos2d::Node> node(new cocos2d::Node());
    node->release();
    node->onEnter();
    cocos2d::ActionManager* manager = cocos2d::Director::getInstance()->getActionManager();
    const double seconds = secondsOf([&] {
        node->runAction(cocos2d::Sequence::create(actions));
        manager->update(1.0f / 60);
        node->stopAllActions();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    });
    node->onExit();
    return seconds;
}

// A frame's cost of timers that do nothing in it: N targets paused with a
// timer each and N running whose timers are not due, a frame of the
// scheduler timed (the best of a few), each entry counted once a pair.
double idleTimers(int count) {
    cocos2d::RefPtr<cocos2d::Scheduler> scheduler(new cocos2d::Scheduler());
    scheduler->release();
    std::vector<int> paused(static_cast<size_t>(count)), waiting(static_cast<size_t>(count));
    const auto callback = [](float) {};
    for (size_t i = 0; i < paused.size(); ++i) {
        scheduler->schedule(callback, &paused[i], 0.5f, true, "paused");
        scheduler->schedule(callback, &waiting[i], 1000.0f, false, "waiting");
    }
    scheduler->update(1.0f / 60); // the frame they were scheduled in does not count
    double best = 1e9;
    for (int frame = 0; frame < 5; ++frame) best = std::min(best, secondsOf([&] { scheduler->update(1.0f / 60); }));
    return best;
}

// The same through the script host, as a game's nodes schedule: N nodes
// off the stage (paused until they run) and N running, whose timers are not
// due; a frame of the director's scheduler timed (the best of a few).
double idleNodeTimers(int count) {
    host()->evalString(("var COUNT = " + std::to_string(count) + ";"
                        "var waiting = runningNodes(COUNT), idle = newNodes(COUNT);"
                        "for (var i = 0; i < COUNT; i++) { idle[i].schedule(tick, 0.5); waiting[i].schedule(tick, 1000); }")
                           .c_str());
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
    scheduler->update(1.0f / 60); // the frame they were scheduled in does not count
    double best = 1e9;
    for (int frame = 0; frame < 5; ++frame) best = std::min(best, secondsOf([&] { scheduler->update(1.0f / 60); }));
    host()->evalString("for (var i = 0; i < COUNT; i++) idle[i].unscheduleAllCallbacks(); idle = waiting = null;");
    endRound();
    return best;
}

cocos2d::Image& onePixel() {
    static cocos2d::Image* image = [] {
        static const unsigned char pixel[4] = {255, 255, 255, 255};
        auto* made = new cocos2d::Image();
        made->initWithRawData(pixel, 4, 1, 1, 8);
        return made;
    }();
    return *image;
}

double textures(int count) {
    cocos2d::TextureCache* cache = cocos2d::Director::getInstance()->getTextureCache();
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("registry bench texture " + std::to_string(i));
    std::vector<cocos2d::Texture2D*> made;
    return secondsOf([&] {
        for (const std::string& key : keys) made.push_back(cache->addImage(&onePixel(), key));
        for (cocos2d::Texture2D* texture : made) cache->removeTexture(texture);
    });
}

// A sheet of a hundred frames a texture, as a game loads its frames; the
// frames go texture by texture.
std::string sheetOf(int first, int count) {
    std::string frames;
    for (int i = first; i < first + count; ++i) {
        frames += "<key>registry bench frame " + std::to_string(i) +
                  "</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>";
    }
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>";
}

double spriteFrames(int count) {
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    std::vector<cocos2d::RefPtr<cocos2d::Texture2D>> textures;
    std::vector<std::string> sheets;
    for (int first = 0; first < count; first += 100) {
        auto* texture = new cocos2d::Texture2D();
        texture->initWithImage(&onePixel());
        textures.emplace_back(texture);
        texture->release();
        sheets.push_back(sheetOf(first, std::min(100, count - first)));
    }
    return secondsOf([&] {
        for (size_t i = 0; i < sheets.size(); ++i) cache->addSpriteFramesWithFileContent(sheets[i], textures[i].get());
        for (const auto& texture : textures) cache->removeSpriteFramesFromTexture(texture.get());
    });
}

// A space of bodies in a grid, each with a shape touching its neighbours',
// stepped once so that the pairs are in contact, freed at once.
double spaceBodies(int count) {
    return scriptRound("var space = new cp.Space();"
                       "for (var i = 0; i < COUNT; i++) {"
                       "  var body = space.addBody(new cp.Body(1, 1));"
                       "  body.setPos({x: (i % 1000) * 3, y: Math.floor(i / 1000) * 3});"
                       "  space.addShape(new cp.CircleShape(body, 2, {x: 0, y: 0}));"
                       "}"
                       "space.step(1 / 60);",
                       "space.destroy();", count);
}

// ---- the rows of what one more operation costs among N items held ----

// Taps (a touch began and ended) through the window's input.
void taps(int times) {
    cocos2d::ViewInput& input = cocos2d::Director::getInstance()->getOpenGLView()->getInput();
    const int id = 1;
    const float x = 10, y = 20;
    for (int i = 0; i < times; ++i) {
        input.touchesBegan(1, &id, &x, &y);
        input.touchesEnded(1, &id, &x, &y);
    }
}

// A script's one-by-one touch listener that swallows what it claims; the
// one that claims counts what it heard.
const char* const touchListeners =
    "var dispatcher = director.getEventDispatcher(), heardTouches = 0;"
    "function touchListener(claims) {"
    "  var listener = cc.EventListenerTouchOneByOne.create();"
    "  listener.setSwallowTouches(true);"
    "  listener.onTouchBegan = function () { heardTouches++; return claims; };"
    "  listener.onTouchEnded = function () { heardTouches++; };"
    "  return listener;"
    "}";

// N listeners at fixed priorities 1 to N; the first claims and swallows
// every touch, so that no other hears one.
double touchFirstOfFixed(int count) {
    return operationRound("var fixed = [];"
                          "for (var i = 0; i < COUNT; i++) {"
                          "  fixed.push(touchListener(i === 0));"
                          "  dispatcher.addEventListenerWithFixedPriority(fixed[i], i + 1);"
                          "}",
                          taps, "for (var i = 0; i < fixed.length; i++) dispatcher.removeListener(fixed[i]); fixed = null;",
                          count, operations(1000));
}

// A listener on each of N running nodes; the front-most node's (the last
// drawn) claims and swallows every touch.
double touchFrontOfNodes(int count) {
    return operationRound("var nodes = runningNodes(COUNT);"
                          "for (var i = 0; i < COUNT; i++)"
                          "  dispatcher.addEventListenerWithSceneGraphPriority(touchListener(i === COUNT - 1), nodes[i]);",
                          taps, "nodes = null;", count, operations(1000));
}

// One running node with N tagged actions; an operation runs one more,
// finds it by its tag and stops the oldest by its tag.
double actionsOfOneNode(int count) {
    return scriptOperationRound("var node = runningNodes(1)[0];"
                                "function tagged(tag) { var a = cc.MoveBy.create(1, {x: 1, y: 1}); a.setTag(tag); return a; }"
                                "for (var i = 0; i < COUNT; i++) node.runAction(tagged(i));"
                                "var newest = COUNT, oldest = 0;",
                                "for (var i = 0; i < OPS; i++) {"
                                "  var action = node.runAction(tagged(newest));"
                                "  if (node.getActionByTag(newest++) !== action) throw new Error('not found by its tag');"
                                "  node.stopActionByTag(oldest++);"
                                "}",
                                "node = null;", count, operations(1000));
}

// One action run on N running nodes, then stopped on each.
double oneActionOnNodes(int count) {
    return scriptRound("var nodes = runningNodes(COUNT), shared = cc.MoveBy.create(1, {x: 1, y: 1});",
                       "for (var i = 0; i < nodes.length; i++) nodes[i].runAction(shared);"
                       "for (var i = 0; i < nodes.length; i++) nodes[i].stopAction(shared);",
                       count);
}

// A Repeat that N sequences hold; an operation gives it another inner
// action as deep as the one it had.
double innerOfSharedRepeat(int count) {
    return scriptOperationRound("var repeat = cc.Repeat.create(cc.MoveBy.create(1, {x: 1, y: 1}), 2), holders = [];"
                                "for (var i = 0; i < COUNT; i++) holders.push(cc.Sequence.create(repeat, cc.DelayTime.create(1)));"
                                "var inners = [cc.MoveBy.create(1, {x: 1, y: 1}), cc.MoveBy.create(1, {x: 2, y: 2})];",
                                "for (var i = 0; i < OPS; i++) repeat.setInnerAction(inners[i & 1]);",
                                "holders = null; repeat = null;", count, operations(1000));
}

// N children of one running parent, removed together.
double childrenOfOneParent(int count) {
    return scriptRound("var parent = new cc.Node(); stage.addChild(parent);"
                       "var kids = newNodes(COUNT); for (var i = 0; i < COUNT; i++) parent.addChild(kids[i]);",
                       "parent.removeAllChildren();", count);
}

// What a row's round gives: the seconds of `count` targets, or the seconds
// of one operation among `count` items held.
enum class Cost { kTargets, kOperation };

struct Row {
    const char* registry;
    double (*round)(int count);
    Cost cost = Cost::kTargets;
};

const Row rows[] = {
    {"scheduler, per-frame updates", perFrameUpdates},
    {"scheduler, timers", timers},
    {"scheduler, keyed timers", keyedTimers},
    {"scheduler, paused targets", pausedTargets},
    {"scheduler, idle timers (frame)", idleTimers},
    {"scheduler, idle node timers (frame)", idleNodeTimers},
    {"actions", actions},
    {"actions, one in a sequence", sequenceOfOneAction},
    {"event listeners by name", listenersByName},
    {"event listeners by node", listenersByNode},
    {"render components, 3 deep", renderComponents},
    {"control targets, one handler", controlTargets},
    {"texture cache", textures},
    {"sprite-frame cache", spriteFrames},
    {"a physics space's bodies", spaceBodies},
    {"touch, first of fixed swallows (op)", touchFirstOfFixed, Cost::kOperation},
    {"touch, front node swallows (op)", touchFrontOfNodes, Cost::kOperation},
    {"actions of one node, by tag (op)", actionsOfOneNode, Cost::kOperation},
    {"one action on many nodes", oneActionOnNodes},
    {"inner of a shared repeat (op)", innerOfSharedRepeat, Cost::kOperation},
    {"children of one parent, all removed", childrenOfOneParent},
};

// Microseconds a target (or an operation) at each size, the best of the rounds; the sizes
// take turns, so that each meets the heap as the other left it.
BestCosts microsecondsPerTarget(const Row& row, int small, int large, int rounds) {
    return bestTakingTurns(
        [&row](int count) { return row.round(count) / (row.cost == Cost::kTargets ? count : 1) * 1e6; }, small, large,
        rounds);
}

// As the client does: freed memory is kept for reuse, and the host is the
// engine's script engine, so that a native that dies unties its script
// object (else every script object would stay rooted).
void startHost() {
    platform::keepFreedMemoryForReuse();
    setenv("ENGINE_HEADLESS", "1", 1);
    cocos2d::Director::getInstance()->setOpenGLView(
        cocos2d::GLViewImpl::createWithRect("bench_registries", cocos2d::Rect(0, 0, 64, 64)));
    host()->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
    host()->addRegisterFunction(cocos2d_specifics_registerAll);
    host()->addRegisterFunction(jsb_cocos2dx_ui_auto_registerAll);
    host()->addRegisterFunction(jsb_cocos2dx_studio_auto_registerAll);
    host()->addRegisterFunction(jsb_cocos2dx_extension_auto_registerAll);
    host()->addRegisterFunction(jsb_cocos2dx_extension_manual_registerAll);
    host()->addRegisterFunction(cp_registerAll);
    host()->startHost();
    cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(host());
    host()->evalString(scriptHelpers);
    host()->evalString(touchListeners);
}

} // namespace

// The two sizes may be given, and a word that picks the registries whose
// names hold it: bench_registries [SMALL LARGE [WORD]].
int main(int argc, char** argv) {
    const int small = argc > 2 ? std::atoi(argv[1]) : benchmode::count(10000, 20);
    const int large = argc > 2 ? std::atoi(argv[2]) : benchmode::count(100000, 200);
    const char* word = argc > 3 ? argv[3] : "";
    const int rounds = benchmode::count(5, 1);
    if (small <= 0 || large <= 0) {
        std::fprintf(stderr, "usage: bench_registries [SMALL LARGE [WORD]]\n");
        return 2;
    }
    startHost();
    TargetVerdict verdict;
    std::printf("%-36s %14s %14s\n", "registry (op: an operation)", "us/target at", "us/target at");
    std::printf("%-36s %14d %14d\n", "", small, large);
    for (const Row& row : rows) {
        if (!std::strstr(row.registry, word)) continue;
        const BestCosts cost = microsecondsPerTarget(row, small, large, rounds);
        const double ratio = cost.many / cost.few;
        std::printf("%-36s %14.3f %14.3f   ratio %6.2f (target <= 1.5)\n", row.registry, cost.few, cost.many,
                    ratio);
        std::fflush(stdout);
        verdict.atMost(ratio, 1.5);
    }
    host()->evalString("stage.onExit(); stage.cleanup(); stage.release();");
    cocos2d::ScriptEngineManager::destroyInstance(); // ends the host
    verdict.print();
    return 0;
}
