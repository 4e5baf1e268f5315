// Loops through every link by which a node lists, draws, sizes or walks
// another: children, protected children, a stencil, a grid's target, a
// progress timer's or a render texture's sprite, a batch's sprites, the
// children of a widget scroll view or a list view (in their containers), a
// list view's items, a page view's pages, a scroll view's container and its
// children, a table view's cells. A link to a node that holds its holder is
// refused and changes nothing; a part that leaves its view (a container, a
// page, an item) is no longer used by it, or the view keeps it; a node that
// names no parent while a list holds it closes no loop either; and random
// programs of changes over every kind never close one. After each case the
// walks that recursed without end through such loops (sizes, camera masks,
// a frame, cleanup) run to their end. setParent passes the same check.
#include "NodeKinds.h"
#include "RenderFixture.h"

#include "2d/ClippingNode.h"
#include "2d/Layer.h"
#include "2d/LayerMultiplex.h"
#include "2d/NodeGrid.h"
#include "2d/ParticleExamples.h"
#include "2d/ProgressTimer.h"
#include "2d/ProtectedNode.h"
#include "2d/RenderTexture.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "2d/TransitionScene.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "extension/ScrollView.h"
#include "extension/TableView.h"
#include "ui/ListView.h"
#include "ui/PageView.h"
#include "ui/ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace cocos2d;

// Named: the test files of the target share a build unit.
namespace linkloops {

Node* plain() { return Node::create(); }
Node* sprite() { return Sprite::createWithTexture(getDefaultParticleTexture()); }
Node* layout() { return ui::Layout::create(); }
Node* cell() { return extension::TableViewCell::create(); }

bool lists(const Vector<Node*>& list, const Node* node) { return std::count(list.begin(), list.end(), node) == 1; }

// One row for the table view: the cell it is to show next.
class OneRow : public extension::TableViewDataSource {
public:
    Size cellSizeForTable(extension::TableView*) override { return Size(10, 10); }
    extension::TableViewCell* tableCellAtIndex(extension::TableView*, ssize_t) override { return next; }
    ssize_t numberOfCellsInTableView(extension::TableView*) override { return 1; }
    extension::TableViewCell* next = nullptr;
};

OneRow& oneRow() {
    static OneRow source;
    return source;
}

Node* table() { return extension::TableView::create(&oneRow(), Size(100, 100)); }

void showCell(Node* holder, Node* node) {
    oneRow().next = as<extension::TableViewCell>(node);
    as<extension::TableView>(holder)->reloadData();
    oneRow().next = nullptr;
}

// A kind of link: the holder, a node it may take, how it takes it, whether
// it holds it, and whether a node is of the kind it takes.
struct Link {
    const char* name;
    std::function<Node*()> holder;
    std::function<Node*()> node;
    std::function<void(Node* holder, Node* node)> take;
    std::function<bool(Node* holder, Node* node)> holds;
    std::function<bool(const Node* node)> fits;
};

const Link kLinks[] = {
    {"a child", plain, plain, [](Node* h, Node* n) { h->addChild(n); },
     [](Node* h, Node* n) { return n->getParent() == h && lists(h->getChildren(), n); }, isA<Node>},
    {"a protected child", [] { return ProtectedNode::create(); }, plain,
     [](Node* h, Node* n) { as<ProtectedNode>(h)->addProtectedChild(n); },
     [](Node* h, Node* n) { return lists(as<ProtectedNode>(h)->getProtectedChildren(), n); }, isA<Node>},
    {"a stencil", [] { return ClippingNode::create(); }, plain,
     [](Node* h, Node* n) { as<ClippingNode>(h)->setStencil(n); },
     [](Node* h, Node* n) { return as<ClippingNode>(h)->getStencil() == n; }, isA<Node>},
    {"a grid's target", [] { return NodeGrid::create(); }, plain, [](Node* h, Node* n) { as<NodeGrid>(h)->setTarget(n); },
     [](Node* h, Node* n) { return as<NodeGrid>(h)->getTarget() == n; }, isA<Node>},
    {"a progress timer's sprite", [] { return ProgressTimer::create(as<Sprite>(sprite())); }, sprite,
     [](Node* h, Node* n) { as<ProgressTimer>(h)->setSprite(as<Sprite>(n)); },
     [](Node* h, Node* n) { return as<ProgressTimer>(h)->getSprite() == n; }, isA<Sprite>},
    {"a render texture's sprite", [] { return RenderTexture::create(8, 8); }, sprite,
     [](Node* h, Node* n) { as<RenderTexture>(h)->setSprite(as<Sprite>(n)); },
     [](Node* h, Node* n) { return as<RenderTexture>(h)->getSprite() == n; }, isA<Sprite>},
    {"a batch's sprite", [] { return SpriteBatchNode::createWithTexture(getDefaultParticleTexture()); }, sprite,
     [](Node* h, Node* n) { h->addChild(n); }, [](Node* h, Node* n) { return n->getParent() == h; }, isA<Sprite>},
    {"a child of a widget scroll view", [] { return ui::ScrollView::create(); }, plain,
     [](Node* h, Node* n) { h->addChild(n); },
     [](Node* h, Node* n) { return n->getParent() == as<ui::ScrollView>(h)->getInnerContainer(); }, isA<Node>},
    {"a child of a list view", [] { return ui::ListView::create(); }, plain, [](Node* h, Node* n) { h->addChild(n); },
     [](Node* h, Node* n) { return n->getParent() == as<ui::ListView>(h)->getInnerContainer(); }, isA<Node>},
    {"an item of a list view", [] { return ui::ListView::create(); }, layout,
     [](Node* h, Node* n) { as<ui::ListView>(h)->pushBackCustomItem(as<ui::Widget>(n)); },
     [](Node* h, Node* n) { return as<ui::ListView>(h)->getIndex(as<ui::Widget>(n)) >= 0; }, isA<ui::Widget>},
    {"a page of a page view", [] { return ui::PageView::create(); }, layout,
     [](Node* h, Node* n) { as<ui::PageView>(h)->addPage(as<ui::Layout>(n)); },
     [](Node* h, Node* n) { return as<ui::PageView>(h)->getPages().contains(as<ui::Layout>(n)); }, isA<ui::Layout>},
    {"a scroll view's container", [] { return extension::ScrollView::create(); }, plain,
     [](Node* h, Node* n) { as<extension::ScrollView>(h)->setContainer(n); },
     [](Node* h, Node* n) { return as<extension::ScrollView>(h)->getContainer() == n; }, isA<Node>},
    {"a child of a scroll view", [] { return extension::ScrollView::create(); }, plain,
     [](Node* h, Node* n) { h->addChild(n); },
     [](Node* h, Node* n) { return n->getParent() == as<extension::ScrollView>(h)->getContainer(); }, isA<Node>},
    {"a table view's cell", table, cell, showCell,
     [](Node* h, Node* n) { return as<extension::TableView>(h)->cellAtIndex(0) == n; },
     isA<extension::TableViewCell>},
};

// A way for a node to hold another (the holder, found below it), and the
// node it holds it from.
struct Hold {
    const char* name;
    std::function<void(Node* node, Node* held)> hold;
};

const Hold kHolds[] = {
    {"as its child", [](Node* n, Node* h) { n->addChild(h); }},
    {"below a protected child",
     [](Node* n, Node* h) {
         auto* part = ProtectedNode::create();
         n->addChild(part);
         part->addProtectedChild(h);
     }},
    {"as a stencil below it",
     [](Node* n, Node* h) {
         auto* clip = ClippingNode::create();
         n->addChild(clip);
         clip->setStencil(h);
     }},
    // The walk up from the holder branches two levels above it, at a node
    // with a parent and a holder of its own.
    {"below a stencil that has a parent of its own",
     [](Node* n, Node* h) {
         auto* clip = ClippingNode::create();
         auto* other = Node::create();
         auto* stencil = Node::create();
         auto* middle = Node::create();
         n->addChild(clip);
         n->addChild(other);
         other->addChild(stencil);
         clip->setStencil(stencil);
         stencil->addChild(middle);
         middle->addChild(h);
     }},
    {"as a grid's target below it",
     [](Node* n, Node* h) {
         auto* grid = NodeGrid::create();
         n->addChild(grid);
         grid->setTarget(h);
     }},
    {"in a widget scroll view below it",
     [](Node* n, Node* h) {
         auto* view = ui::ScrollView::create();
         n->addChild(view);
         view->addChild(h);
     }},
    {"as a page below it",
     [](Node* n, Node* h) {
         auto* pages = ui::PageView::create();
         n->addChild(pages);
         auto* page = ui::Layout::create();
         pages->addPage(page);
         page->addChild(h);
     }},
    {"in a scroll view below it",
     [](Node* n, Node* h) {
         auto* view = extension::ScrollView::create();
         n->addChild(view);
         view->addChild(h);
     }},
};

class LinkLoops : public RenderFixture {
public:
    void SetUp() override {
        RenderFixture::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
        drawFrame();
    }

    // The walks over everything a node holds, from a node without a parent:
    // on the stage and off it, sized, given a camera mask, drawn, cleaned up.
    void walk(Node* top, Node* sized) {
        ASSERT_EQ(top->getParent(), nullptr);
        scene->addChild(top);
        sized->setContentSize(Size(60, 60));
        top->setCameraMask(2);
        drawFrame();
        top->removeFromParentAndCleanup(true);
    }

    Scene* scene = nullptr;
};

TEST_F(LinkLoops, ALinkToANodeThatHoldsItsHolderIsRefused) {
    for (const Link& link : kLinks) {
        SCOPED_TRACE(link.name);
        {
            SCOPED_TRACE("the holder itself");
            Node* holder = link.holder();
            if (link.fits(holder)) {
                link.take(holder, holder);
                EXPECT_FALSE(link.holds(holder, holder));
                walk(holder, holder);
            }
        }
        for (const Hold& way : kHolds) {
            SCOPED_TRACE(std::string("the holder ") + way.name);
            Node* holder = link.holder();
            Node* node = link.node();
            way.hold(node, holder);
            Node* const holderParent = holder->getParent();
            link.take(holder, node);
            EXPECT_FALSE(link.holds(holder, node));
            EXPECT_EQ(node->getParent(), nullptr);
            EXPECT_EQ(holder->getParent(), holderParent);
            walk(node, holder);
        }
    }
}

// A node taken holds nothing above its holder afterwards, whichever way.
TEST_F(LinkLoops, ANodeTakenHoldsNoNodeAboveItsHolder) {
    for (const Link& link : kLinks) {
        SCOPED_TRACE(link.name);
        for (const Hold& way : kHolds) {
            SCOPED_TRACE(std::string("the holder ") + way.name);
            Node* holder = link.holder();
            Node* node = link.node();
            link.take(holder, node);
            ASSERT_TRUE(link.holds(holder, node));
            way.hold(node, holder);
            EXPECT_EQ(holder->getParent(), nullptr);
            walk(holder, holder);
        }
    }
}

// ---- parts that leave their views ----

// A view, a part of it (the container it made, or one it took), a way the
// part leaves it, and whether the view keeps it (or takes it back) or no
// longer uses it.
struct Leaving {
    const char* name;
    std::function<Node*()> view;
    std::function<Node*(Node* view)> part;
    std::function<void(Node* view, Node* part)> leave;
    std::function<bool(Node* view, Node* part)> uses;
    bool kept;
};

Node* widgetContainer(Node* view) { return as<ui::ScrollView>(view)->getInnerContainer(); }
bool usesWidgetContainer(Node* view, Node* part) {
    return widgetContainer(view) == part && part->getParent() == view &&
           lists(as<ui::ScrollView>(view)->getProtectedChildren(), part);
}
void removeProtected(Node* view, Node*) { as<ui::ScrollView>(view)->removeAllProtectedChildren(); }
void removeOneProtected(Node* view, Node* part) { as<ui::ScrollView>(view)->removeProtectedChild(part); }
void removeFromParent(Node*, Node* part) { part->removeFromParent(); }
void removeChildOfParent(Node*, Node* part) { part->getParent()->removeChild(part); }
void removeAllOfParent(Node*, Node* part) { part->getParent()->removeAllChildren(); }

Node* newItem(Node* view) {
    auto* item = ui::Layout::create();
    as<ui::ListView>(view)->pushBackCustomItem(item);
    return item;
}
bool usesItem(Node* view, Node* part) { return as<ui::ListView>(view)->getIndex(as<ui::Widget>(part)) >= 0; }

Node* newPage(Node* view) {
    auto* page = ui::Layout::create();
    as<ui::PageView>(view)->addPage(page);
    return page;
}
bool usesPage(Node* view, Node* part) { return as<ui::PageView>(view)->getPages().contains(as<ui::Layout>(part)); }

Node* container(Node* view) { return as<extension::ScrollView>(view)->getContainer(); }
bool usesContainer(Node* view, Node* part) { return container(view) == part; }

Node* widgetView() { return ui::ScrollView::create(); }
Node* listView() { return ui::ListView::create(); }
Node* pageView() { return ui::PageView::create(); }
Node* scrollView() { return extension::ScrollView::create(); }

const Leaving kLeavings[] = {
    {"a widget scroll view's container, all protected children removed", widgetView, widgetContainer,
     removeProtected, usesWidgetContainer, true},
    {"a widget scroll view's container removed as a protected child", widgetView, widgetContainer,
     removeOneProtected, usesWidgetContainer, true},
    {"a list view's container, all protected children removed", listView, widgetContainer, removeProtected,
     usesWidgetContainer, true},
    {"a list view's item removed from its parent", listView, newItem, removeFromParent, usesItem, false},
    {"a list view's item removed by the container", listView, newItem, removeChildOfParent, usesItem, false},
    {"a list view's item, all the container's children removed", listView, newItem, removeAllOfParent, usesItem,
     false},
    {"a list view's item removed as an item", listView, newItem,
     [](Node* view, Node*) { as<ui::ListView>(view)->removeItem(0); }, usesItem, false},
    {"a page removed from its parent", pageView, newPage, removeFromParent, usesPage, false},
    {"a page removed as a child", pageView, newPage, removeChildOfParent, usesPage, false},
    {"a page, all the view's children removed", pageView, newPage, removeAllOfParent, usesPage, false},
    {"a page removed as a page", pageView, newPage,
     [](Node* view, Node* part) { as<ui::PageView>(view)->removePage(as<ui::Layout>(part)); }, usesPage, false},
    {"a scroll view's container removed from its parent", scrollView, container, removeFromParent, usesContainer,
     false},
    {"a scroll view's container removed as a child", scrollView, container, removeChildOfParent, usesContainer,
     false},
    {"a scroll view's container, all the view's children removed", scrollView, container, removeAllOfParent,
     usesContainer, false},
    {"a scroll view's container given in place of another", scrollView, container,
     [](Node* view, Node*) { as<extension::ScrollView>(view)->setContainer(Node::create()); }, usesContainer, false},
    {"a table view's container removed from its parent", table, container, removeFromParent, usesContainer, false},
};

// A part that left is free to hold the view; one the view keeps is not.
TEST_F(LinkLoops, APartThatLeavesItsViewIsNoLongerUsedOrStays) {
    for (const Leaving& row : kLeavings) {
        SCOPED_TRACE(row.name);
        Node* view = row.view();
        const RefPtr<Node> part(row.part(view));
        ASSERT_TRUE(row.uses(view, part.get()));
        row.leave(view, part.get());
        EXPECT_EQ(row.uses(view, part.get()), row.kept);
        part->addChild(view);
        EXPECT_EQ(view->getParent() == part.get(), !row.kept);
        view->addChild(ui::Layout::create());
        if (isA<extension::TableView>(view)) showCell(view, cell());
        walk(row.kept ? view : part.get(), view);
    }
}

// ---- nodes listed without naming their parent ----

// A child listed by a node, then named no parent: whichever way, it holds
// nothing above the node that lists it.
struct Unnamed {
    const char* name;
    std::function<void(Node* top, Node* child)> list;
};

const Unnamed kUnnamed[] = {
    {"a child named no parent",
     [](Node* top, Node* child) {
         top->addChild(child);
         child->setParent(nullptr);
     }},
    {"a protected child named no parent",
     [](Node* top, Node* child) {
         auto* keeper = ProtectedNode::create();
         top->addChild(keeper);
         keeper->addProtectedChild(child);
         child->setParent(nullptr);
     }},
    // The child, leaving a protected list, names no parent and joins another
    // node from its exit; the list's removal leaves that parent to it.
    {"a protected child given to another node as it leaves",
     [](Node* top, Node* child) {
         auto* keeper = ProtectedNode::create();
         top->addChild(keeper);
         keeper->onEnter();
         keeper->addProtectedChild(child);
         child->setOnExitCallback([top, child, first = true]() mutable {
             if (!std::exchange(first, false)) return;
             child->setParent(nullptr);
             top->addChild(child);
         });
         keeper->removeProtectedChild(child);
         keeper->onExit();
     }},
};

TEST_F(LinkLoops, ANodeListedWithoutNamingItsParentHoldsNothingAboveIt) {
    for (const Unnamed& row : kUnnamed) {
        SCOPED_TRACE(row.name);
        Node* top = Node::create();
        Node* child = Node::create();
        row.list(top, child);
        child->addChild(top);
        EXPECT_EQ(top->getParent(), nullptr);
        auto* clip = ClippingNode::create();
        child->addChild(clip);
        clip->setStencil(top);
        EXPECT_EQ(clip->getStencil(), nullptr);
        walk(top, top);
    }
}

// ---- parents named through links ----

// setParent passes the loop check of the links: a holder given as its
// parent the node it holds, or a node that this node holds below it
// (whichever way), is refused and names no parent.
TEST_F(LinkLoops, AParentThatTheNodeHoldsIsRefused) {
    for (const Link& link : kLinks) {
        SCOPED_TRACE(link.name);
        const auto refused = [&](const char* way, const std::function<Node*(Node* node)>& parentBelow) {
            SCOPED_TRACE(way);
            Node* holder = link.holder();
            Node* node = link.node();
            link.take(holder, node);
            ASSERT_TRUE(link.holds(holder, node));
            holder->setParent(parentBelow(node));
            EXPECT_EQ(holder->getParent(), nullptr);
            walk(holder, holder);
        };
        refused("the node itself", [](Node* node) { return node; });
        for (const Hold& way : kHolds) {
            refused(way.name, [&way](Node* node) {
                Node* below = Node::create();
                way.hold(node, below);
                return below;
            });
        }
    }
}

// A node that names as its parent a node it holds apart from the links (its
// user object: no loop) lets go of that parent before it releases what it
// holds: the listener tied to it leaves reading nothing freed.
TEST_F(LinkLoops, ANodeFreedWithTheParentItHoldsReadsNothingFreed) {
    auto* node = new Node();
    auto* parent = new Node();
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("ping", [](EventCustom*) {}), node);
    node->setParent(parent);
    node->setUserObject(parent);
    parent->release();
    ASSERT_EQ(node->getParent(), parent);
    node->release();
}

// ---- random programs ----

// Every node that `node` lists, draws, sizes or walks, by every link.
std::vector<Node*> linked(Node* node) {
    std::vector<Node*> out(node->Node::getChildren().begin(), node->Node::getChildren().end());
    out.insert(out.end(), node->getChildren().begin(), node->getChildren().end());
    if (auto* keeper = dynamic_cast<ProtectedNode*>(node)) {
        out.insert(out.end(), keeper->getProtectedChildren().begin(), keeper->getProtectedChildren().end());
    }
    if (auto* clip = dynamic_cast<ClippingNode*>(node)) out.push_back(clip->getStencil());
    if (auto* grid = dynamic_cast<NodeGrid*>(node)) out.push_back(grid->getTarget());
    if (auto* view = dynamic_cast<ui::ScrollView*>(node)) out.push_back(view->getInnerContainer());
    if (auto* list = dynamic_cast<ui::ListView*>(node)) out.insert(out.end(), list->getItems().begin(), list->getItems().end());
    if (auto* pages = dynamic_cast<ui::PageView*>(node)) {
        out.insert(out.end(), pages->getPages().begin(), pages->getPages().end());
    }
    if (auto* view = dynamic_cast<extension::ScrollView*>(node)) out.push_back(view->getContainer());
    out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
    return out;
}

// Whether a node reaches itself through the links from `from` (depth
// first, without recursion).
bool reachesALoop(Node* from) {
    enum Mark { kOpen, kDone };
    std::map<Node*, Mark> marks;
    std::vector<std::pair<Node*, size_t>> path{{from, 0}};
    std::vector<std::vector<Node*>> next{linked(from)};
    marks[from] = kOpen;
    while (!path.empty()) {
        auto& [node, at] = path.back();
        if (at == next.back().size()) {
            marks[node] = kDone;
            path.pop_back();
            next.pop_back();
            continue;
        }
        Node* step = next.back()[at++];
        const auto mark = marks.find(step);
        if (mark != marks.end() && mark->second == kOpen) return true;
        if (mark != marks.end()) continue;
        marks[step] = kOpen;
        path.emplace_back(step, 0);
        next.push_back(linked(step));
    }
    return false;
}

// Whether a node reaches `to` through the links from `from` (breadth first).
bool reaches(Node* from, const Node* to) {
    std::set<Node*> seen{from};
    std::vector<Node*> next{from};
    while (!next.empty()) {
        Node* node = next.back();
        next.pop_back();
        for (Node* step : linked(node)) {
            if (step == to) return true;
            if (seen.insert(step).second) next.push_back(step);
        }
    }
    return false;
}

// Whether a node names as its parent a node it reaches through the links:
// the walks up (transforms, listeners, the loop check) would meet it again.
bool namesAParentBelowIt(Node* node) { return node->getParent() && reaches(node, node->getParent()); }

// The scenes a program may run, and how the director runs one (through a
// transition that runs until the next change, or not).
struct Stage {
    std::vector<Scene*> scenes;
    std::function<void(Scene* scene, bool throughATransition)> run;
};

// Changes at random to a pool of nodes of every kind that holds another
// (and the containers of the views, scenes, a multiplex and its layers), as
// their calls allow them; the director runs one of the scenes now and then,
// through a transition or not.
class LinkProgram {
public:
    LinkProgram(unsigned seed, Node* stage, const Stage& scenes) : random_(seed), stage_(stage), scenes_(scenes) {
        for (int i = 0; i < 2; ++i) {
            for (Node* node : {plain(), static_cast<Node*>(ProtectedNode::create()), static_cast<Node*>(ClippingNode::create()),
                               static_cast<Node*>(NodeGrid::create()), layout(), widgetView(), listView(), pageView(),
                               scrollView(), static_cast<Node*>(Scene::create()), static_cast<Node*>(Layer::create())}) {
                pool_.emplace_back(node);
            }
        }
        for (size_t i = 0, made = pool_.size(); i < made; ++i) {
            if (auto* view = dynamic_cast<ui::ScrollView*>(pool_[i].get())) pool_.emplace_back(view->getInnerContainer());
            if (auto* view = dynamic_cast<extension::ScrollView*>(pool_[i].get())) pool_.emplace_back(view->getContainer());
            if (auto* scene = dynamic_cast<Scene*>(pool_[i].get())) scenes_.scenes.push_back(scene);
        }
        Vector<Layer*> layers;
        for (const RefPtr<Node>& node : pool_) {
            if (auto* layer = dynamic_cast<Layer*>(node.get())) layers.pushBack(layer);
        }
        multiplex_ = LayerMultiplex::createWithArray(layers);
        pool_.emplace_back(multiplex_);
    }

    void change() {
        Node* a = pick();
        Node* b = below(8) == 0 ? stage_ : pick();
        switch (below(16)) {
        case 0:
        case 1: b->addChild(a); break;
        case 2:
            if (auto* keeper = dynamic_cast<ProtectedNode*>(b)) keeper->addProtectedChild(a);
            break;
        case 3:
            if (auto* clip = dynamic_cast<ClippingNode*>(b)) clip->setStencil(below(4) == 0 ? nullptr : a);
            break;
        case 4:
            if (auto* grid = dynamic_cast<NodeGrid*>(b)) grid->setTarget(below(4) == 0 ? nullptr : a);
            break;
        case 5:
            if (auto* pages = dynamic_cast<ui::PageView*>(b); pages && isA<ui::Layout>(a)) pages->addPage(as<ui::Layout>(a));
            break;
        case 6:
            if (auto* list = dynamic_cast<ui::ListView*>(b); list && isA<ui::Widget>(a)) {
                list->pushBackCustomItem(as<ui::Widget>(a));
            }
            break;
        case 7:
            if (auto* view = dynamic_cast<extension::ScrollView*>(b)) view->setContainer(a);
            break;
        case 8: a->removeFromParentAndCleanup(below(2) == 0); break;
        case 9: a->setParent(nullptr); break;
        case 10:
            if (auto* keeper = dynamic_cast<ProtectedNode*>(a)) keeper->removeAllProtectedChildren();
            break;
        case 11: a->removeAllChildren(); break;
        case 12: a->setParent(b); break;
        case 13: scenes_.run(scenes_.scenes[below(scenes_.scenes.size())], below(3) == 0); break;
        case 14: multiplex_->switchTo(static_cast<int>(below(multiplex_->getLayerCount()))); break;
        default:
            a->setCameraMask(static_cast<unsigned short>(1u << below(4)));
            a->setContentSize(Size(static_cast<float>(below(100)), static_cast<float>(below(100))));
            break;
        }
    }

    const std::vector<RefPtr<Node>>& pool() const { return pool_; }
    size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

private:
    Node* pick() { return pool_[below(pool_.size())].get(); }

    std::mt19937 random_;
    Node* stage_;
    Stage scenes_;
    std::vector<RefPtr<Node>> pool_;
    LayerMultiplex* multiplex_ = nullptr;
};

// What a view uses is listed by it: its container among its protected
// children or its children, its pages among its children, its items among
// its container's (whatever parent they named since).
void expectPartsListed(Node* node) {
    if (auto* view = dynamic_cast<ui::ScrollView*>(node)) {
        EXPECT_TRUE(lists(view->getProtectedChildren(), view->getInnerContainer()));
    }
    if (auto* list = dynamic_cast<ui::ListView*>(node)) {
        for (ui::Widget* item : list->getItems()) EXPECT_TRUE(lists(list->getInnerContainer()->getChildren(), item));
    }
    if (auto* pages = dynamic_cast<ui::PageView*>(node)) {
        for (ui::Layout* page : pages->getPages()) EXPECT_TRUE(lists(pages->getChildren(), page));
    }
    if (auto* view = dynamic_cast<extension::ScrollView*>(node); view && view->getContainer()) {
        EXPECT_TRUE(lists(view->getChildren(), view->getContainer()));
    }
}

// The nodes on the stage as the links say: the director's running scene,
// and what a node on the stage lists (children, protected children) or
// holds as its stencil or as a transition's scene.
std::set<Node*> nodesOnTheStage(Scene* running) {
    std::set<Node*> on{running};
    std::vector<Node*> next{running};
    const auto meet = [&](Node* node) {
        if (node && on.insert(node).second) next.push_back(node);
    };
    while (!next.empty()) {
        Node* node = next.back();
        next.pop_back();
        node->childList().forEach(meet);
        if (auto* keeper = dynamic_cast<ProtectedNode*>(node)) {
            for (Node* child : keeper->getProtectedChildren()) meet(child);
        }
        if (auto* clip = dynamic_cast<ClippingNode*>(node)) meet(clip->getStencil());
        if (auto* transition = dynamic_cast<TransitionScene*>(node)) {
            meet(transition->getInScene());
            meet(transition->getOutScene());
        }
    }
    return on;
}

// Every node of the pool runs exactly while it is on the stage, and its
// timer waits exactly while it does not (scheduled anew when a cleanup
// dropped it).
void expectRunningOnTheStage(const std::vector<RefPtr<Node>>& pool, Scene* running) {
    const std::set<Node*> on = nodesOnTheStage(running);
    for (const RefPtr<Node>& node : pool) {
        const bool onStage = on.count(node.get()) == 1;
        EXPECT_EQ(node->isRunning(), onStage) << node->getDescription() << " running";
        Scheduler* scheduler = node->getScheduler();
        if (!node->isScheduled("tick")) scheduler->schedule([](float) {}, node.get(), 1.0f, !node->isRunning(), "tick");
        EXPECT_EQ(scheduler->isTargetPaused(node.get()), !onStage) << node->getDescription() << "'s timer waits";
    }
}

TEST_F(LinkLoops, RandomChangesOverEveryLinkCloseNoLoopAndRunWhatIsOnTheStage) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto* stage = Node::create();
        scene->addChild(stage);
        const Stage scenes{{scene}, [this](Scene* next, bool throughATransition) {
                               director->replaceScene(throughATransition ? TransitionScene::create(60.0f, next) : next);
                               drawFrame();
                           }};
        LinkProgram program(seed, stage, scenes);
        expectRunningOnTheStage(program.pool(), director->getRunningScene());
        for (int step = 0; step < 400; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            program.change();
            for (const RefPtr<Node>& node : program.pool()) {
                ASSERT_FALSE(reachesALoop(node.get()));
                ASSERT_FALSE(namesAParentBelowIt(node.get()));
                expectPartsListed(node.get());
            }
            expectRunningOnTheStage(program.pool(), director->getRunningScene());
            if (program.below(20) == 0) drawFrame();
            if (HasFailure()) return;
        }
        drawFrame();
        scenes.run(scene, false);
        stage->removeFromParentAndCleanup(true);
        for (const RefPtr<Node>& node : program.pool()) {
            node->removeFromParentAndCleanup(true);
            if (auto* keeper = dynamic_cast<ProtectedNode*>(node.get())) keeper->removeAllProtectedChildren();
        }
        if (HasFailure()) return;
    }
}

} // namespace linkloops
