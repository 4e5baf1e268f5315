#include "2d/Node.h"

#include "2d/Camera.h"
#include "2d/ClipVerdicts.h"
#include "2d/Scene.h"
#include "2d/ShownDrawing.h"
#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "app/Director.h"
#include "2d/Component.h"
#include "2d/ComponentContainer.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "events/EventDispatcher.h"
#include "events/EventListener.h"
#include "math/Angles.h"
#include "physics/PhysicsBody.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "base/Scheduler.h"
#include "events/Touch.h"
#include "script/ScriptEvents.h"

#include <re2/re2.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace cocos2d {

namespace {

int nextOrderOfArrival = 1;


AffineTransform affineOf(const Mat4& m) {
    AffineTransform t;
    GLToCGAffine(m.m, &t);
    return t;
}

Vec2 applied(const Mat4& m, const Vec2& point) {
    const Vec3 result = m.transformPoint(Vec3(point.x, point.y, 0.0f));
    return Vec2(result.x, result.y);
}

// Longer name patterns are refused: they match nothing.
constexpr size_t maxNamePatternLength = 4096;

// One level of a search path, matched against whole names in time linear in
// the name. A pattern that is too long or that does not compile matches
// nothing, with one log line.
std::shared_ptr<const RE2> compileLevel(const std::string& pattern) {
    if (pattern.size() > maxNamePatternLength) {
        log("Node::enumerateChildren: a name pattern of %zu characters is longer than %zu; it matches nothing",
            pattern.size(), maxNamePatternLength);
        return nullptr;
    }
    RE2::Options options;
    options.set_log_errors(false);
    auto compiled = std::make_shared<const RE2>(pattern, options);
    if (compiled->ok()) return compiled;
    log("Node::enumerateChildren: the name pattern \"%.200s\" is not valid (%s); it matches nothing",
        pattern.c_str(), compiled->error().c_str());
    return nullptr;
}

bool nameMatches(const std::shared_ptr<const RE2>& pattern, const std::string& name) {
    return pattern && RE2::FullMatch(name, *pattern);
}

using NamePath = std::vector<std::shared_ptr<const RE2>>;

NamePath splitLevels(const std::string& path) {
    NamePath levels;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        levels.push_back(compileLevel(path.substr(start, end - start)));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return levels;
}

// Calls back each child on the path of patterns from the level on (at any
// depth below when anyDepth) until the callback answers true.
bool matchChildren(const Node* parent, const NamePath& levels, size_t level, bool anyDepth,
                   const std::function<bool(Node*)>& callback) {
    const Vector<Node*> snapshot = parent->getChildren();
    for (Node* child : snapshot) {
        if (nameMatches(levels[level], child->getName())) {
            const bool last = level + 1 == levels.size();
            if (last ? callback(child) : matchChildren(child, levels, level + 1, false, callback)) return true;
        }
        if (anyDepth && matchChildren(child, levels, level, true, callback)) return true;
    }
    return false;
}

// Releases that destructors of nodes make are run one after the other by the
// outermost of them, so that freeing a long chain of nodes (children, user
// objects) takes no stack in proportion to its length.
class DeferredReleases {
public:
    static void release(Ref* object) {
        pending_.push_back(object);
        if (draining_) return;
        draining_ = true;
        while (!pending_.empty()) {
            Ref* next = pending_.back();
            pending_.pop_back();
            next->release();
        }
        draining_ = false;
    }

private:
    static thread_local std::vector<Ref*> pending_;
    static thread_local bool draining_;
};
thread_local std::vector<Ref*> DeferredReleases::pending_;
thread_local bool DeferredReleases::draining_ = false;

} // namespace

void Node::releaseLater(Ref* object) { DeferredReleases::release(object); }

Node* Node::create() {
    auto* node = new Node();
    node->autorelease();
    return node;
}

Node::Node() {
    scheduler_ = Director::getInstance()->getScheduler();
    scheduler_->retain();
    actionManager_ = Director::getInstance()->getActionManager();
    actionManager_->retain();
    eventDispatcher_ = Director::getInstance()->getEventDispatcher();
    if (eventDispatcher_) eventDispatcher_->retain();
}

// Weak links read null from here on: what this node releases below (its
// children, its links, its user object) may look for it through one. The
// parent it names (which does not hold it) lets go of it first: what it
// releases may hold that parent and free it, and nothing after reads it.
// A verdict kept for this node must not pass to one made where it was.
Node::~Node() {
    ClipVerdicts::forget();
    if (lifeCell_) NodeLink::closeCell(lifeCell_);
    lifeCell_ = nullptr;
    if (parent_) moveParentLink(nullptr);
    for (Node* foster : fosterChildren_) foster->loseParent();
    children_.forEach([this](Node* child) {
        if (child->parent_ == this) child->loseParent();
    });
    Vector<Node*> children;
    children_.takeAll(children);
    releaseAllLater(children);
    for (const Link& link : links_) {
        if (link.role == LinkRole::kOwnDrawing) ShownDrawing::holderGone(this, link.node);
        dropHolder(link.node);
    }
    for (const Link& link : links_) DeferredReleases::release(link.node);
    links_.clear();
    if (userObject_) DeferredReleases::release(userObject_);
    EventDispatcher::dropListenersOfNode(this);
    scheduler_->unscheduleAllForTarget(this);
    releaseServices();
    scheduler_->release();
    actionManager_->release();
}

std::string Node::getDescription() const { return "<Node | Tag = " + std::to_string(tag_) + ">"; }

// ---- tree ----

// A node that is this one or holds it (is an ancestor or a link holder of
// it, or lists it or one of its holders) would make a cycle; one whose
// subtree would reach below the deepest level would make the walks too deep.
Node::Placement Node::placementOf(const Node* node) const {
    const size_t above = levelsFrom(this, node, kMaxTreeDepth, Direction::kUp);
    if (above == 0) return Placement::kCycle;
    const size_t below = levelsFrom(node, nullptr, kMaxTreeDepth, Direction::kDown);
    return above + below > kMaxTreeDepth ? Placement::kTooDeep : Placement::kFits;
}

// Follows a line of nodes one pointer at a time while each has one
// neighbour that way; where the line branches, walks a layer of nodes at a
// time (`stop` found there is found for the whole walk). Either way without
// recursion.
size_t Node::levelsFrom(const Node* node, const Node* stop, size_t limit, Direction direction) {
    size_t levels = 0;
    for (const Node* step = node; step;) {
        if (step == stop) return 0;
        if (++levels > limit) return levels;
        bool branches = false;
        const Node* next = step->soleNeighbour(direction, branches);
        if (branches) {
            const size_t layers = layersFrom(step, stop, limit - (levels - 1), direction);
            return layers == 0 ? 0 : levels - 1 + layers;
        }
        step = next;
    }
    return levels;
}

// A node met through several paths counts at the longest, as the walks over
// the tree would reach it there, and is walked from once per layer.
size_t Node::layersFrom(const Node* node, const Node* stop, size_t limit, Direction direction) {
    std::vector<const Node*> layer{node};
    std::vector<const Node*> next;
    size_t levels = 0;
    while (!layer.empty() && levels <= limit) {
        ++levels;
        next.clear();
        for (const Node* step : layer) {
            if (step == stop) return 0;
            step->appendNeighbours(next, direction);
        }
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        layer.swap(next);
    }
    return levels;
}

template <class Visit>
void Node::forEachNeighbour(Direction direction, Visit visit) const {
    if (direction == Direction::kDown) {
        children_.forEach(visit);
        for (const Link& link : links_) visit(link.node);
        return;
    }
    const bool anyHolder = direction == Direction::kUp;
    if (parent_ && anyHolder) visit(parent_);
    if (listedIn_) visit(listedIn_->owner());
    for (const Holder& holder : linkHolders_) {
        if (anyHolder || entersWith(holder)) visit(holder.node);
    }
}

const Node* Node::soleNeighbour(Direction direction, bool& branches) const {
    const Node* sole = nullptr;
    const auto meet = [&](const Node* neighbour) {
        if (!sole) sole = neighbour;
        else if (neighbour != sole) branches = true;
    };
    forEachNeighbour(direction, meet);
    return sole;
}

void Node::appendNeighbours(std::vector<const Node*>& nodes, Direction direction) const {
    forEachNeighbour(direction, [&nodes](const Node* neighbour) { nodes.push_back(neighbour); });
}

bool Node::holdsOnStage(const Node* node) const {
    return levelsFrom(node, this, kMaxTreeDepth, Direction::kStageUp) == 0;
}

bool Node::acceptsChild(const Node* child, const char* caller) const {
    if (child->parent_) {
        log("%s: the node has a parent already; remove it from there first", caller);
        return false;
    }
    if (!isUnlisted(child, caller)) return false;
    switch (placementOf(child)) {
    case Placement::kCycle:
        log("%s: a node cannot be added to itself or to one of its descendants", caller);
        return false;
    case Placement::kTooDeep:
        log("%s: the tree would be deeper than %zu levels; the child is not added", caller, kMaxTreeDepth);
        return false;
    case Placement::kFits: break;
    }
    return true;
}

bool Node::isUnlisted(const Node* node, const char* caller) {
    if (!node->listedIn_) return true;
    log("%s: the node is listed by another node already (as a child or a protected child); remove it from there first",
        caller);
    return false;
}

// ---- links ----

bool Node::linkNode(Node* node, LinkRole role, const LinkSite& site, LinkStage stage) {
    if (!node) return false;
    switch (placementOf(node)) {
    case Placement::kCycle:
        log("%s: the %s holds this node; it is not set", site.caller, site.what);
        return false;
    case Placement::kTooDeep:
        log("%s: the tree would be deeper than %zu levels; the %s is not set", site.caller, kMaxTreeDepth, site.what);
        return false;
    case Placement::kFits: break;
    }
    ClipVerdicts::forget();
    node->retain();
    node->linkHolders_.push_back(Holder{this, links_.size()});
    links_.push_back(Link{node, role, stage});
    if (role == LinkRole::kOwnDrawing) ShownDrawing::rendererJoined(this, node);
    if (role != LinkRole::kHeld) node->setCameraMask(cameraMask_, true);
    return true;
}

// The linked node names this holder and the link's place (it has few
// holders); the last link takes the place of the one leaving.
void Node::unlinkNode(Node* node) {
    auto& holders = node->linkHolders_;
    const auto found = std::find_if(holders.begin(), holders.end(), [this](const Holder& h) { return h.node == this; });
    if (found == holders.end()) return;
    ClipVerdicts::forget();
    const size_t place = found->place;
    holders.erase(found);
    if (links_[place].role == LinkRole::kOwnDrawing) ShownDrawing::rendererLeft(this, node);
    const Link moved = links_.back();
    links_.pop_back();
    if (place < links_.size()) {
        links_[place] = moved;
        for (Holder& holder : moved.node->linkHolders_) {
            if (holder.node == this && holder.place == links_.size()) {
                holder.place = place;
                break;
            }
        }
    }
    DeferredReleases::release(node);
}

void Node::dropHolder(Node* node) const {
    auto& holders = node->linkHolders_;
    holders.erase(std::find_if(holders.begin(), holders.end(), [this](const Holder& h) { return h.node == this; }));
}

void Node::insertChild(Node* child, int localZOrder) {
    // The script calls below may drop either node; both stay until the end.
    const RefPtr<Node> keepParent(this);
    const RefPtr<Node> keepChild(child);
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.add(child);
    child->setParent(this);
    enterJoined(child);
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZOrder_, child->name_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->name_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child->parent_ || !acceptsChild(child, "Node::addChild")) return;
    child->Node::setTag(tag);
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || child->parent_ || !acceptsChild(child, "Node::addChild")) return;
    child->Node::setName(name);
    insertChild(child, localZOrder);
}

void Node::setTag(int tag) {
    if (listedIn_) listedIn_->tagChanging(this, tag);
    tag_ = tag;
}

void Node::setName(const std::string& name) {
    if (listedIn_) listedIn_->nameChanging(this, name);
    name_ = name;
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child exits while it still names this node, which no longer holds
    // it on the stage. The scripts that hear of the exit may drop either
    // node, or detach the child themselves: both stay until the end, and a
    // child detached meanwhile is not detached again. One that they brought
    // back onto the stage while it was still here leaves it once more as it
    // leaves the list. A child that another holder keeps on the stage runs
    // on there, uncleaned.
    const RefPtr<Node> keepParent(this);
    const RefPtr<Node> keepChild(child);
    exitLeaving(child, &children_);
    if (cleanup && children_.lists(child) && !keptOnStage(child, &children_)) child->cleanup();
    if (!children_.lists(child)) return;
    child->setParent(nullptr);
    children_.remove(child);
    exitLeaving(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (children_.lists(child)) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    const Vector<Node*> leaving = children_.held();
    for (Node* child : leaving) removeChild(child, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (!parent_) return;
    const RefPtr<Node> keepParent(parent_);
    parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    return children_.firstWithTag(tag);
}

Node* Node::getChildByName(const std::string& name) const {
    return children_.firstWithName(name);
}

void Node::enumerateChildren(const std::string& name, std::function<bool(Node*)> callback) const {
    if (name.empty() || !callback) return;
    const bool anyDepth = name.compare(0, 2, "//") == 0;
    const NamePath levels = splitLevels(anyDepth ? name.substr(2) : name);
    matchChildren(this, levels, 0, anyDepth, callback);
}

void Node::setParent(Node* parent) {
    // A node listed among its parent's children has that parent alone, so
    // that the tree's walks and its depth follow the parent links.
    if (parent && ((parent_ && parent != parent_ && !fostered_) || (listedIn_ && parent != listedIn_->owner()))) {
        log("Node::setParent: a child of another node takes no other parent; remove it from its parent first");
        return;
    }
    // The loop check of every link; the list that holds the node passed it.
    if (parent && parent != parent_ && !listedIn_) {
        switch (parent->placementOf(this)) {
        case Placement::kCycle:
            log("Node::setParent: a node cannot be its own parent or the child of a node it holds");
            return;
        case Placement::kTooDeep:
            log("Node::setParent: the tree would be deeper than %zu levels; the parent is not set", kMaxTreeDepth);
            return;
        case Placement::kFits: break;
        }
    }
    moveParentLink(parent);
    markTransformDirty();
    refreshDisplayedColor();
    refreshDisplayedOpacity();
}

void Node::moveParentLink(Node* parent) {
    if (parent != parent_ && drawnAsOwnByParent_) {
        ShownDrawing::rendererLeft(parent_, this);
        drawnAsOwnByParent_ = false;
    }
    leaveFosterParent();
    Node* const formerParent = parent_;
    if (parent != formerParent) listenersWillMove();
    if (formerParent && listenersBelow_ > 0) formerParent->listenedChildChanged(this, false);
    moveListenersBelow(formerParent, parent);
    parent_ = parent;
    if (parent && listenersBelow_ > 0) parent->listenedChildChanged(this, true);
    if (parent && !isListedChildOf(parent)) {
        fosterPlace_ = parent->fosterChildren_.size();
        parent->fosterChildren_.push_back(this);
        fostered_ = true;
    }
    if (parent != formerParent) refreshListenedDepths();
}

bool Node::isListedChildOf(const Node* parent) const { return parent->children_.lists(this); }

void Node::loseParent() {
    ClipVerdicts::forget();
    if (drawnAsOwnByParent_) ShownDrawing::holderGone(parent_, this);
    drawnAsOwnByParent_ = false;
    listenersWillMove();
    if (listenersBelow_ > 0) parent_->listenedChildChanged(this, false);
    moveListenersBelow(parent_, nullptr);
    parent_ = nullptr;
    fostered_ = false;
    refreshListenedDepths();
}

// The last of the parent's fostered nodes takes this one's place.
void Node::leaveFosterParent() {
    if (!fostered_) return;
    auto& fosters = parent_->fosterChildren_;
    Node* last = fosters.back();
    fosters[fosterPlace_] = last;
    last->fosterPlace_ = fosterPlace_;
    fosters.pop_back();
    fostered_ = false;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (children_.lists(child)) relistChild(child, localZOrder, nextOrderOfArrival++);
}

void Node::reorderListedChild(Node* child, int localZOrder) { reorderChild(child, localZOrder); }

void Node::relistChild(Node* child, int localZOrder, int orderOfArrival) {
    child->listenersWillMove();
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = orderOfArrival;
    child->listedIn_->placeAgain(child, true);
}

// A listed child is reordered by the node whose list holds it.
void Node::setLocalZOrder(int localZOrder) {
    if (listedIn_) {
        listedIn_->owner()->reorderListedChild(this, localZOrder);
        return;
    }
    listenersWillMove();
    localZOrder_ = localZOrder;
}

// A group's global z places all it draws; a node's own, where it shows
// and the nodes it draws for.
void Node::setGlobalZOrder(float globalZOrder) {
    if (globalZOrder == globalZOrder_) return;
    ShownDrawing::nodeWillChange(this, drawingGroup_, globalZOrder);
    globalZOrder_ = globalZOrder;
    ShownDrawing::nodeChanged(this);
}

void Node::setVisible(bool visible) {
    if (visible == visible_) return;
    ClipVerdicts::forget();
    ShownDrawing::nodeWillShow(this, visible);
    visible_ = visible;
    ShownDrawing::nodeShown(this);
}

void Node::setDrawingGroup(DrawingGroup group) {
    if (group == drawingGroup_) return;
    ShownDrawing::nodeWillChange(this, group, globalZOrder_);
    drawingGroup_ = group;
    ShownDrawing::nodeChanged(this);
}

void Node::setOrderOfArrival(int order) {
    listenersWillMove();
    orderOfArrival_ = order;
    if (listedIn_) listedIn_->placeAgain(this, false);
}

// ---- listeners at or below ----

void Node::tieListener(EventListener* listener) {
    listener->listing().nodePlace = tiedListeners_.size();
    tiedListeners_.push_back(listener);
    countListenersBelow(1);
}

// The last of the node's listeners takes the place of the one leaving.
void Node::untieListener(size_t place) {
    EventListener* last = tiedListeners_.back();
    tiedListeners_[place] = last;
    last->listing().nodePlace = place;
    tiedListeners_.pop_back();
    countListenersBelow(-1);
}

// The nodes that had none and now have some are this one and those above
// it up to the first that had some: their depths are set from the top.
void Node::countListenersBelow(ptrdiff_t change) {
    Node* highestNew = nullptr;
    size_t levels = 0;
    for (Node* node = this; node; node = node->parent_) {
        const bool had = node->listenersBelow_ > 0;
        node->listenersBelow_ += change;
        const bool has = node->listenersBelow_ > 0;
        if (had == has) continue;
        if (node->parent_) node->parent_->listenedChildChanged(node, has);
        if (!has) continue;
        highestNew = node;
        ++levels;
    }
    if (!highestNew) return;
    size_t depth = (highestNew->parent_ ? highestNew->parent_->listenedDepth_ + 1 : 0) + levels - 1;
    for (Node* node = this; levels > 0; node = node->parent_, --levels) node->listenedDepth_ = depth--;
}

void Node::listenedChildChanged(Node* child, bool listened) {
    if (listened) {
        child->listenedPlace_ = listenedChildren_.size();
        listenedChildren_.push_back(child);
        return;
    }
    Node* last = listenedChildren_.back();
    listenedChildren_[child->listenedPlace_] = last;
    last->listenedPlace_ = child->listenedPlace_;
    listenedChildren_.pop_back();
}

void Node::refreshListenedDepths() {
    forEachListenedNode([](Node* node) { node->listenedDepth_ = node->parent_ ? node->parent_->listenedDepth_ + 1 : 0; });
}

void Node::moveListenersBelow(Node* from, Node* to) {
    if (listenersBelow_ == 0 || from == to) return;
    const auto count = static_cast<ptrdiff_t>(listenersBelow_);
    if (from) from->countListenersBelow(-count);
    if (to) to->countListenersBelow(count);
}

void Node::listenersWillMove() {
    if (listenersBelow_ > 0) EventDispatcher::listenersBelowWillMove(this);
}

// Without recursion: a tree may be as deep as the deepest level allows.
void Node::forEachListenedNode(const std::function<void(Node*)>& visit) {
    if (listenersBelow_ == 0) return;
    std::vector<Node*> pending{this};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        visit(node);
        pending.insert(pending.end(), node->listenedChildren_.begin(), node->listenedChildren_.end());
    }
}

int Node::drawSlotOf(const Node* child) const {
    if (childrenAfterItself_) return 1;
    const bool apart = child->listedIn_ && child->listedIn_->owner() == this && child->listedIn_ != &children_;
    if (child->localZOrder_ < 0) return apart ? -1 : -2;
    return apart ? 1 : 2;
}

bool Node::drawsChildBefore(const Node* a, const Node* b) const {
    const int slotA = drawSlotOf(a);
    const int slotB = drawSlotOf(b);
    if (slotA != slotB) return slotA < slotB;
    return ownChildOrder_ ? drawsOwnChildBefore(a, b) : drawsInSiblingOrder(a, b);
}

bool Node::drawsInSiblingOrder(const Node* a, const Node* b) {
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    if (a->orderOfArrival_ != b->orderOfArrival_) return a->orderOfArrival_ < b->orderOfArrival_;
    if (a->placement_ != b->placement_) return a->placement_ < b->placement_;
    return std::less<const Node*>()(a, b);
}

bool Node::clipsAwayAt(const Vec2& worldPoint) const {
    return clipsItsDrawing() && ClipVerdicts::clipsAwayAt(this, worldPoint);
}

bool Node::isShownThroughClippingAt(const Vec2& worldPoint) const {
    for (const Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (ancestor->clipsAwayAt(worldPoint)) return false;
    }
    return true;
}

void Node::sortAllChildren() { children_.inOrder(); }

Scene* Node::getScene() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (auto* scene = dynamic_cast<const Scene*>(node)) return const_cast<Scene*>(scene);
    }
    return nullptr;
}

// ---- lifecycle ----

bool Node::sendScriptEvent(NodeScriptAction action) { return sendActionEventToScript(kNodeEvent, this, action); }

// The lifecycle walks below hold the node: a script that hears of a child's
// change may drop the node itself. The enter and exit walks go on only while
// the node's mark still says where it goes (see takesStageCall): a call out
// of them that took the node the other way (its parent removed, the node
// moved) ends them, and one that brought it back leaves them to finish what
// is left, each step once.
void Node::onEnter() {
    const RefPtr<Node> keep(this);
    if (sendScriptEvent(kNodeOnEnter)) return;
    const bool ownCall = markedStageCalls_ == 0;
    if (!takesStageCall(true)) return;
    if (!enterCallbackHeard_ || ownCall) {
        enterCallbackHeard_ = true;
        if (onEnterCallback_) onEnterCallback_();
        if (!onStage_) return;
    }
    entersJoined_ = true;
    walkChildren(true);
    if (!onStage_) return;
    resume();
    running_ = true;
    if (!componentsEntered_) {
        componentsEntered_ = true;
        if (components_) components_->onEnter();
        if (!onStage_) return;
    }
    scheduler_->resumeTarget(components_);
}

void Node::onExit() {
    const RefPtr<Node> keep(this);
    if (sendScriptEvent(kNodeOnExit)) return;
    const bool ownCall = markedStageCalls_ == 0;
    if (!takesStageCall(false)) return;
    entersJoined_ = false;
    if (enterCallbackHeard_ || ownCall) {
        enterCallbackHeard_ = false;
        if (onExitCallback_) onExitCallback_();
        if (onStage_) return;
    }
    pause();
    scheduler_->pauseTarget(components_);
    if (componentsEntered_) {
        componentsEntered_ = false;
        if (components_) components_->onExit();
        if (onStage_) return;
    }
    running_ = false;
    walkChildren(false);
}

// A call that a holder marked follows the mark; any other call sets it.
bool Node::takesStageCall(bool entering) {
    if (markedStageCalls_ == 0 && onStage_ != entering) turnOnStage(entering);
    return onStage_ == entering;
}

namespace {

// The stamps of entries onto the stage and of the walks of transition calls.
uint64_t lastStageStamp = 0;

} // namespace

void Node::turnOnStage(bool on) {
    onStage_ = on;
    ++stageTurns_;
    if (on) enteredAt_ = ++lastStageStamp;
}

// Children that left meanwhile are passed over (on the way out, they had
// their exit as they left), and those given meanwhile on the way in entered
// as they came (see enterJoined). On the way out, a child that another
// holder keeps on the stage stays there.
void Node::walkChildren(bool entering) {
    const Vector<Node*> snapshot = children_.held();
    for (Node* child : snapshot) {
        if (onStage_ != entering) return;
        if (children_.lists(child)) settle(child);
    }
    if (onStage_ == entering) passToOtherChildren(entering ? kNodeOnEnter : kNodeOnExit);
}

bool Node::belongsOnStage(const ChildList* leaving, uint64_t exitWalk) const {
    if (stageRoot_) return true;
    const auto keeps = [exitWalk](const Node* holder) {
        return holder->onStage_ && (exitWalk == 0 || holder->exitStartWalk_.walk != exitWalk);
    };
    if (listedIn_ && listedIn_ != leaving && keeps(listedIn_->owner())) return true;
    for (const Holder& holder : linkHolders_) {
        if (entersWith(holder) && keeps(holder.node)) return true;
    }
    return false;
}

bool Node::entersWith(const Holder& holder) {
    return holder.node->links_[holder.place].stage == LinkStage::kWithHolder;
}

void Node::settle(Node* node) {
    if (node->onStage_ != node->belongsOnStage()) markedStageCall(node, !node->onStage_);
}

void Node::markedStageCall(Node* node, bool entering) {
    const RefPtr<Node> keep(node);
    node->turnOnStage(entering);
    ++node->markedStageCalls_;
    if (entering) {
        node->onEnter();
    } else {
        node->onExit();
    }
    --node->markedStageCalls_;
}

// A node that left and came back during its enter had its transition's end
// from the holder that brought it back. One on the stage already (another
// holder keeps it there, or the walk that takes it off has not come to it
// yet) stays there: that walk asks the question anew.
void Node::enterJoined(Node* node) {
    if (!entersJoined_) return;
    const RefPtr<Node> keep(node);
    const unsigned turns = node->stageTurns_;
    settle(node);
    if (node->stageTurns_ == turns + 1) node->onEnterTransitionDidFinish();
}

// A node that left, or left and came back, or that a node taken onto the
// stage meanwhile took in, while it heard that its exit starts is where
// that put it.
void Node::exitLeaving(Node* node, const ChildList* leaving) {
    if (!node->onStage_ || node->belongsOnStage(leaving)) return;
    const RefPtr<Node> keep(node);
    const unsigned turns = node->stageTurns_;
    node->onExitTransitionDidStart();
    if (node->stageTurns_ == turns && !node->belongsOnStage(leaving)) markedStageCall(node, false);
}

void Node::runLifecycle(Node* node, NodeScriptAction action) {
    switch (action) {
    case kNodeOnEnter:
    case kNodeOnExit:
        if (onStage_ == (action == kNodeOnEnter)) settle(node);
        break;
    case kNodeOnEnterTransitionDidFinish:
    case kNodeOnExitTransitionDidStart: passTransition(node, action); break;
    case kNodeOnCleanup:
        if (cleanupReaches(node)) node->cleanup();
        break;
    }
}

Node::TransitionWalk& Node::transitionWalk(NodeScriptAction action) {
    return action == kNodeOnExitTransitionDidStart ? exitStartWalk_ : enterFinishWalk_;
}

void Node::hearTransition(NodeScriptAction action) {
    TransitionWalk& heard = transitionWalk(action);
    if (heard.passed == 0) heard.walk = ++lastStageStamp;
}

// A node that another holder keeps on the stage, or that was there before
// this node came, hears nothing of this node's transition, nor the nodes
// below it from this node's walk.
void Node::passTransition(Node* node, NodeScriptAction action) {
    const bool exitStarts = action == kNodeOnExitTransitionDidStart;
    const uint64_t walk = transitionWalk(action).walk;
    TransitionWalk& heard = node->transitionWalk(action);
    if (heard.walk == walk) return;
    if (exitStarts ? node->belongsOnStage(nullptr, walk) : !node->enteredWith(this)) return;
    const RefPtr<Node> keep(node);
    heard.walk = walk;
    ++heard.passed;
    if (exitStarts) {
        node->onExitTransitionDidStart();
    } else {
        node->onEnterTransitionDidFinish();
    }
    --heard.passed;
}

void Node::onEnterTransitionDidFinish() {
    hearTransition(kNodeOnEnterTransitionDidFinish);
    if (sendScriptEvent(kNodeOnEnterTransitionDidFinish)) return;
    if (onEnterTransitionDidFinishCallback_) onEnterTransitionDidFinishCallback_();
    const Vector<Node*> snapshot = children_.held();
    for (Node* child : snapshot) passTransition(child, kNodeOnEnterTransitionDidFinish);
    passToOtherChildren(kNodeOnEnterTransitionDidFinish);
}

void Node::onExitTransitionDidStart() {
    hearTransition(kNodeOnExitTransitionDidStart);
    if (sendScriptEvent(kNodeOnExitTransitionDidStart)) return;
    if (onExitTransitionDidStartCallback_) onExitTransitionDidStartCallback_();
    const Vector<Node*> snapshot = children_.held();
    for (Node* child : snapshot) passTransition(child, kNodeOnExitTransitionDidStart);
    passToOtherChildren(kNodeOnExitTransitionDidStart);
}

void Node::cleanup() {
    const RefPtr<Node> keep(this);
    scheduler_->unscheduleAllForTarget(this);
    stopAllActions();
    EventDispatcher::dropListenersOfNode(this);
    sendScriptEvent(kNodeOnCleanup);
    const Vector<Node*> snapshot = children_.held();
    for (Node* child : snapshot) {
        if (cleanupReaches(child)) child->cleanup();
    }
    passToOtherChildren(kNodeOnCleanup);
}

// The new object is held and in place before the old one goes: releasing the
// old one may free objects that hold this node, and even this node.
void Node::setUserObject(Ref* object) {
    const RefPtr<Node> keep(this);
    if (object) object->retain();
    Ref* old = userObject_;
    userObject_ = object;
    if (old) old->release();
}

void Node::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == scheduler_) return;
    const RefPtr<Node> keep(this);
    sendActionEventToScript(kNodeEvent, this, kNodeOnSchedulerChange);
    scheduler_->unscheduleAllForTarget(this);
    if (components_) scheduler_->unscheduleAllForTarget(components_);
    scheduler->retain();
    Scheduler* old = scheduler_;
    scheduler_ = scheduler;
    if (components_) scheduleComponents();
    old->release();
}

void Node::pause() {
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
    EventDispatcher::pauseListenersOfNode(this);
}

void Node::resume() {
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
    EventDispatcher::resumeListenersOfNode(this);
}

// ---- geometry ----

// Whatever moves a node may move a clip (see ClipVerdicts).
void Node::markTransformDirty() {
    transformDirty_ = true;
    ClipVerdicts::forget();
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
    usingNormalizedPosition_ = false;
    markTransformDirty();
}

const Vec2& Node::getPosition() const {
    if (usingNormalizedPosition_ && parent_) {
        const Size& size = parent_->getContentSize();
        position_ = Vec2(normalizedPosition_.x * size.width, normalizedPosition_.y * size.height);
    }
    return position_;
}

void Node::getPosition(float* x, float* y) const {
    const Vec2& position = getPosition();
    if (x) *x = position.x;
    if (y) *y = position.y;
}

void Node::setPosition3D(const Vec3& position) {
    setPosition(Vec2(position.x, position.y));
    setPositionZ(position.z);
}

Vec3 Node::getPosition3D() const {
    const Vec2& position = getPosition();
    return Vec3(position.x, position.y, positionZ_);
}

void Node::setPositionZ(float z) {
    positionZ_ = z;
    markTransformDirty();
}

void Node::setNormalizedPosition(const Vec2& position) {
    normalizedPosition_ = position;
    usingNormalizedPosition_ = true;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    anchorPointInPoints_ = Vec2(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    anchorPointInPoints_ = Vec2(size.width * anchorPoint_.x, size.height * anchorPoint_.y);
    markTransformDirty();
}

Rect Node::getBoundingBox() const {
    return RectApplyAffineTransform(Rect(0, 0, contentSize_.width, contentSize_.height),
                                    getNodeToParentAffineTransform());
}

void Node::setRotation(float degrees) {
    rotationZ_X_ = rotationZ_Y_ = degrees;
    rotationQuatStale_ = true;
    markTransformDirty();
}

void Node::setRotationSkewX(float degrees) {
    rotationZ_X_ = degrees;
    rotationQuatStale_ = true;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    rotationZ_Y_ = degrees;
    rotationQuatStale_ = true;
    markTransformDirty();
}

void Node::setRotation3D(const Vec3& rotation) {
    rotationX_ = rotation.x;
    rotationY_ = rotation.y;
    rotationZ_X_ = rotationZ_Y_ = rotation.z;
    rotationQuatStale_ = true;
    markTransformDirty();
}

// Worked out from the angles when first asked for after they change.
const Quaternion& Node::rotationQuat() const {
    if (rotationQuatStale_) {
        rotationQuatStale_ = false;
        updateRotationQuat();
    }
    return rotationQuat_;
}

void Node::updateRotationQuat() const {
    // Rotations in degrees, clockwise about z as the scene graph turns.
    const float halfX = radiansOf(rotationX_) / 2.0f, halfY = radiansOf(rotationY_) / 2.0f;
    const float halfZ = -radiansOf(rotationZ_X_) / 2.0f;
    const float cx = std::cos(halfX), sx = std::sin(halfX), cy = std::cos(halfY), sy = std::sin(halfY);
    const float cz = std::cos(halfZ), sz = std::sin(halfZ);
    rotationQuat_ = Quaternion(sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz,
                               cx * cy * sz - sx * sy * cz, cx * cy * cz + sx * sy * sz);
}

void Node::setRotationQuat(const Quaternion& quat) {
    rotationQuat_ = quat;
    rotationQuatStale_ = false;
    const float x = quat.x, y = quat.y, z = quat.z, w = quat.w;
    rotationX_ = std::atan2(2.0f * (w * x + y * z), 1.0f - 2.0f * (x * x + y * y)) * 180.0f / static_cast<float>(M_PI);
    const float sinY = std::fmax(-1.0f, std::fmin(1.0f, 2.0f * (w * y - z * x)));
    rotationY_ = std::asin(sinY) * 180.0f / static_cast<float>(M_PI);
    rotationZ_X_ = rotationZ_Y_ =
        -std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)) * 180.0f / static_cast<float>(M_PI);
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleZ_ = scale;
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
    markTransformDirty();
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleZ(float scale) {
    scaleZ_ = scale;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

// ---- transforms ----

// Position, then rotation and scale about the anchor point, then skew:
// parent = T(position) * R * S * K * T(-anchor), where a node that ignores
// its anchor point for its position keeps its corner at the position.
Mat4 Node::computeNodeToParent() const {
    const Vec2& position = getPosition();
    Vec2 origin = position;
    if (ignoreAnchorPointForPosition_) origin += anchorPointInPoints_;

    Mat4 rotationScale;
    if (rotationX_ != 0.0f || rotationY_ != 0.0f) {
        rotationScale = Mat4::createRotation(rotationQuat()) * Mat4::createScale(scaleX_, scaleY_, scaleZ_);
    } else {
        const float cx = std::cos(-radiansOf(rotationZ_X_)), sx = std::sin(-radiansOf(rotationZ_X_));
        const float cy = std::cos(-radiansOf(rotationZ_Y_)), sy = std::sin(-radiansOf(rotationZ_Y_));
        rotationScale.m[0] = cy * scaleX_;
        rotationScale.m[1] = sy * scaleX_;
        rotationScale.m[4] = -sx * scaleY_;
        rotationScale.m[5] = cx * scaleY_;
        rotationScale.m[10] = scaleZ_;
    }
    Mat4 skew;
    skew.m[1] = std::tan(radiansOf(skewY_));
    skew.m[4] = std::tan(radiansOf(skewX_));
    return Mat4::createTranslation(origin.x, origin.y, positionZ_) * rotationScale * skew *
           Mat4::createTranslation(-anchorPointInPoints_.x, -anchorPointInPoints_.y, 0.0f);
}

const Mat4& Node::getNodeToParentTransform() const {
    if (transformDirty_ || usingNormalizedPosition_) {
        transform_ = computeNodeToParent();
        if (additionalTransformSet_) transform_ = transform_ * additionalTransform_;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getNodeToParentAffineTransform() const { return affineOf(getNodeToParentTransform()); }

void Node::setNodeToParentTransform(const Mat4& transform) {
    ClipVerdicts::forget();
    transform_ = transform;
    transformDirty_ = false;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 transform = getNodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        transform = ancestor->getNodeToParentTransform() * transform;
    }
    return transform;
}

AffineTransform Node::getNodeToWorldAffineTransform() const { return affineOf(getNodeToWorldTransform()); }

Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }

AffineTransform Node::getParentToNodeAffineTransform() const { return affineOf(getParentToNodeTransform()); }

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

AffineTransform Node::getWorldToNodeAffineTransform() const { return affineOf(getWorldToNodeTransform()); }

void Node::updateTransform() {
    getNodeToParentTransform();
    const Vector<Node*> snapshot = children_.held();
    for (Node* child : snapshot) child->updateTransform();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return applied(getWorldToNodeTransform(), worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return applied(getNodeToWorldTransform(), nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

namespace {

// How many visits are under way, one inside the other.
size_t visitDepth = 0;

} // namespace

Node::VisitGuard::VisitGuard(Node* node) {
    if (node->visiting_) {
        static bool told = false;
        if (!told) log("Node::visit: a node is drawn inside itself; the inner drawing is left out");
        told = true;
        return;
    }
    if (visitDepth >= kMaxVisitDepth) {
        static bool told = false;
        if (!told) {
            log("Node::visit: drawing nests deeper than %zu nodes; the deeper ones are not drawn", kMaxVisitDepth);
        }
        told = true;
        return;
    }
    node_ = node;
    node_->visiting_ = true;
    ++visitDepth;
}

Node::VisitGuard::~VisitGuard() {
    if (!node_) return;
    node_->visiting_ = false;
    --visitDepth;
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const VisitGuard guard(this);
    if (guard.entered()) visitSubtree(renderer, parentTransform, parentFlags);
}

void Node::visitSubtree(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    const Mat4 modelView = parentTransform * getNodeToParentTransform();
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, modelView);
    // Holds the children for the walk: a draw that changes the tree cannot
    // pull a node from under it.
    const Vector<Node*> children(children_.held());
    size_t next = 0;
    for (; next < children.size() && children.at(next)->getLocalZOrder() < 0; ++next) {
        children.at(next)->visit(renderer, modelView, parentFlags);
    }
    drawSeen(renderer, modelView, parentFlags);
    for (; next < children.size(); ++next) children.at(next)->visit(renderer, modelView, parentFlags);
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

int Node::everyCameraSees_ = 0;

// A scene's camera pass draws only the nodes its flag sees.
bool Node::isSeenByVisitingCamera() const {
    const Camera* camera = Camera::getVisitingCamera();
    return !camera || everyCameraSees_ > 0 || camera->sees(cameraMask_);
}

void Node::drawSeen(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (isSeenByVisitingCamera()) drawHeld(renderer, transform, flags);
}

void Node::drawHeld(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer) {
        draw(renderer, transform, flags);
        return;
    }
    const size_t queuedBefore = renderer->getQueuedCommandCount();
    draw(renderer, transform, flags);
    if (renderer->getQueuedCommandCount() != queuedBefore) renderer->holdUntilRendered(this);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (action) actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager_->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager_->removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager_->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actionManager_->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) { return actionManager_->getActionByTag(tag, this); }

ssize_t Node::getNumberOfRunningActions() const {
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

void Node::setActionManager(ActionManager* manager) {
    if (!manager || manager == actionManager_) return;
    actionManager_->removeAllActionsFromTarget(this);
    manager->retain();
    std::exchange(actionManager_, manager)->release();
}

NodeLink::Cell* Node::getLifeCell() {
    if (!lifeCell_) lifeCell_ = NodeLink::openCell(this);
    return lifeCell_;
}

// ---- colour and opacity ----

namespace {

uint8_t blend(uint8_t own, uint8_t parent) { return static_cast<uint8_t>(own * parent / 255); }

} // namespace

void Node::setColor(const Color3B& color) {
    color_ = color;
    refreshDisplayedColor();
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(blend(color_.r, parentColor.r), blend(color_.g, parentColor.g),
                              blend(color_.b, parentColor.b));
    if (!cascadeColorEnabled_) return;
    children_.forEach([this](Node* child) { child->updateDisplayedColor(displayedColor_); });
}

void Node::refreshDisplayedColor() {
    const bool inherits = parent_ && parent_->cascadeColorEnabled_;
    updateDisplayedColor(inherits ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColorEnabled_ == enabled) return;
    cascadeColorEnabled_ = enabled;
    children_.forEach([](Node* child) { child->refreshDisplayedColor(); });
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    refreshDisplayedOpacity();
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = blend(opacity_, parentOpacity);
    if (!cascadeOpacityEnabled_) return;
    children_.forEach([this](Node* child) { child->updateDisplayedOpacity(displayedOpacity_); });
}

void Node::refreshDisplayedOpacity() {
    const bool inherits = parent_ && parent_->cascadeOpacityEnabled_;
    updateDisplayedOpacity(inherits ? parent_->displayedOpacity_ : 255);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacityEnabled_ == enabled) return;
    cascadeOpacityEnabled_ = enabled;
    children_.forEach([](Node* child) { child->refreshDisplayedOpacity(); });
}

// ---- services: drawing alone, dispatcher, components, camera, physics, shaders ----

void Node::draw() {
    Director* director = Director::getInstance();
    drawHeld(director->getRenderer(), director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), 0);
}

void Node::visit() {
    Director* director = Director::getInstance();
    visit(director->getRenderer(), director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), 0);
}

bool Node::isScheduled(const std::string& key) const { return scheduler_->isScheduled(key, const_cast<Node*>(this)); }

void Node::setEventDispatcher(EventDispatcher* dispatcher) {
    if (!dispatcher || dispatcher == eventDispatcher_) return;
    dispatcher->retain();
    if (EventDispatcher* old = std::exchange(eventDispatcher_, dispatcher)) old->release();
}

bool Node::addComponent(Component* component) {
    if (!components_) {
        components_ = new ComponentContainer(this);
        scheduleComponents();
    }
    return components_->add(component);
}

// The components update on every frame of the node's scheduler while it runs.
void Node::scheduleComponents() {
    ComponentContainer* components = components_;
    scheduler_->schedulePerFrame([components](float delta) { components->visit(delta); }, components, 0, !running_);
}

Component* Node::getComponent(const std::string& name) { return components_ ? components_->get(name) : nullptr; }

bool Node::removeComponent(const std::string& name) { return components_ && components_->remove(name); }

bool Node::removeComponent(Component* component) { return components_ && components_->remove(component); }

void Node::removeAllComponents() {
    if (components_) components_->removeAll();
}

void Node::setCameraMask(unsigned short mask, bool applyChildren) {
    cameraMask_ = mask;
    // Held for the walk: a script's override may unlink them.
    std::vector<RefPtr<Node>> ownDrawing;
    for (const Link& link : links_) {
        if (link.role != LinkRole::kHeld) ownDrawing.emplace_back(link.node);
    }
    for (const RefPtr<Node>& node : ownDrawing) node->setCameraMask(mask, true);
    children_.forEach([mask, applyChildren](Node* child) {
        if (applyChildren || child->drawnAsOwnByParent_) child->setCameraMask(mask, true);
    });
}

void Node::drawAsOwn(Node* child) {
    if (!child || child->parent_ != this) return;
    if (!child->drawnAsOwnByParent_) ShownDrawing::rendererJoined(this, child);
    child->drawnAsOwnByParent_ = true;
    child->setCameraMask(cameraMask_, true);
}

void Node::setPhysicsBody(PhysicsBody* body) {
    if (body) body->retain();
    if (PhysicsBody* old = std::exchange(physicsBody_, body)) old->release();
}

GLProgram* Node::getGLProgram() const { return glProgramState_ ? glProgramState_->getGLProgram() : nullptr; }

void Node::setGLProgram(GLProgram* program) {
    if (program) setGLProgramState(GLProgramState::getOrCreateWithGLProgram(program));
}

void Node::setGLProgramState(GLProgramState* state) {
    if (state) state->retain();
    if (GLProgramState* old = std::exchange(glProgramState_, state)) old->release();
}

void Node::setAdditionalTransform(const Mat4* additionalTransform) {
    additionalTransformSet_ = additionalTransform != nullptr;
    if (additionalTransform) additionalTransform_ = *additionalTransform;
    markTransformDirty();
}

void Node::setAdditionalTransform(const AffineTransform& additionalTransform) {
    Mat4 matrix;
    CGAffineToGL(additionalTransform, matrix.m);
    setAdditionalTransform(&matrix);
}

void Node::releaseServices() {
    if (components_) {
        scheduler_->unscheduleAllForTarget(components_);
        delete components_;
        components_ = nullptr;
    }
    setPhysicsBody(nullptr);
    setGLProgramState(nullptr);
    if (eventDispatcher_) eventDispatcher_->release();
    eventDispatcher_ = nullptr;
}

} // namespace cocos2d
