// What the nodes that a multiplex, a toggle or a parallax node keeps beside
// its children cost per node among N and among 10 N, and the ratio of the
// two: about 1 when taking one in or letting go of one costs the same
// whatever the holder keeps, about 10 when each walks the others. Target: at
// most 1.5 for every row.
//
// In the engine, without the script host: the holder on a running stage.
// The multiplex and toggle rows give the holder its nodes and then let go of
// them all (initWithArray, setSubItems with none), either N different nodes
// or one node N times, and measure both, a figure a node; the holder shows
// its first node meanwhile. The parallax row removes all its children, each
// dropping its entry. Command line: see runRows.
#include "OrderRows.h"
#include "OrderScene.h"

#include "2d/Layer.h"
#include "2d/LayerMultiplex.h"
#include "2d/MenuItem.h"
#include "2d/MenuItemToggle.h"
#include "2d/ParallaxNode.h"

namespace {

using namespace cocos2d;
using orderbench::Clock;
using orderbench::Scene;
using orderbench::secondsSince;

// `count` nodes made by `make`: different ones, or one named `count` times.
template <class T, class Make>
Vector<T*> named(int count, bool different, Make make) {
    Vector<T*> nodes;
    nodes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) nodes.pushBack(different || i == 0 ? make() : nodes.at(0));
    return nodes;
}

double multiplexLayers(int count, bool different) {
    Scene<LayerMultiplex> scene;
    const Vector<Layer*> layers = named<Layer>(count, different, [] { return Layer::create(); });
    LayerMultiplex* multiplex = scene.parent();
    const auto start = Clock::now();
    for (Layer* layer : layers) multiplex->addLayer(layer);
    multiplex->switchTo(0);
    multiplex->initWithArray(Vector<Layer*>());
    return secondsSince(start) / count;
}

double multiplexDifferentLayers(int count) { return multiplexLayers(count, true); }
double multiplexOneLayer(int count) { return multiplexLayers(count, false); }

double toggleItems(int count, bool different) {
    Scene<MenuItemToggle> scene;
    const Vector<MenuItem*> items = named<MenuItem>(count, different, [] { return MenuItem::create(); });
    MenuItemToggle* toggle = scene.parent();
    const auto start = Clock::now();
    for (MenuItem* item : items) toggle->addSubItem(item);
    toggle->setSelectedIndex(0);
    toggle->setSubItems(Vector<MenuItem*>());
    return secondsSince(start) / count;
}

double toggleDifferentItems(int count) { return toggleItems(count, true); }
double toggleOneItem(int count) { return toggleItems(count, false); }

// A parallax node of `count` children, each with its entry.
void addParallaxChildren(Scene<ParallaxNode>& scene, int count) {
    scene.makeChildren(count);
    for (const RefPtr<Node>& child : scene.children()) {
        scene.parent()->addChild(child.get(), 0, Vec2(0.5f, 0.5f), Vec2::ZERO);
    }
}

double parallaxRemoveAll(int count) {
    Scene<ParallaxNode> scene;
    addParallaxChildren(scene, count);
    const auto start = Clock::now();
    scene.parent()->removeAllChildren();
    return secondsSince(start) / count;
}

const orderbench::Row rows[] = {
    {"multiplex: N layers in and out, a layer", multiplexDifferentLayers, 4000, 40000},
    {"multiplex: one layer N times in and out, each", multiplexOneLayer, 4000, 40000},
    {"toggle: N items in and out, an item", toggleDifferentItems, 4000, 40000},
    {"toggle: one item N times in and out, each", toggleOneItem, 4000, 40000},
    {"parallax: removeAllChildren, a child", parallaxRemoveAll, 10000, 100000},
};

} // namespace

int main(int argc, char** argv) { return orderbench::runRows(argc, argv, rows); }
