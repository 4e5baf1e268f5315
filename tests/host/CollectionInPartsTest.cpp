// The host's roots and its weak tables under collections run in small
// slices, with the host's own changes made between them, as scripts make
// them between the frames' slices.
#include "RootRegistry.h"
#include "ScriptHostFixture.h"
#include "WeakCells.h"

#include <js/GCAPI.h>
#include <js/PropertyAndElement.h>
#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

constexpr int64_t sliceWork = 1000;

class CollectionInParts : public ScriptHostFixture {
protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        global.reset(new JS::PersistentRootedObject(cx, host->getGlobal()));
        realm.reset(new JSAutoRealm(cx, *global));
        watched.attach(cx, JS::GetObjectZone(*global));
    }
    void TearDown() override {
        watched.detach(cx);
        realm.reset();
        global.reset();
        ScriptHostFixture::TearDown();
    }

    JSObject* numbered(int index) {
        JS::RootedObject object(cx, JS_NewPlainObject(cx));
        JS::RootedValue value(cx, JS::Int32Value(index));
        if (!object || !JS_SetProperty(cx, object, "index", value)) return nullptr;
        return object;
    }

    // A cell of its own holding a new numbered object, watched for its death.
    JS::Heap<JSObject*>* watchedCell(int index) {
        cells.push_back(std::make_unique<JS::Heap<JSObject*>>(numbered(index)));
        ids.push_back(watched.add(cells.back().get(), true));
        return cells.back().get();
    }

    void startCollection() {
        JS::PrepareForFullGC(cx);
        JS::StartIncrementalGC(cx, JS::GCOptions::Normal, JS::GCReason::API, js::SliceBudget(js::WorkBudget(sliceWork)));
    }
    void nextSlice() {
        JS::PrepareForIncrementalGC(cx);
        JS::IncrementalGCSlice(cx, JS::GCReason::API, js::SliceBudget(js::WorkBudget(sliceWork)));
    }

    std::set<size_t> deadIndexes() {
        std::unordered_map<WeakCells::Id, size_t> indexOf;
        for (size_t i = 0; i < ids.size(); ++i) indexOf[ids[i]] = i;
        std::set<size_t> dead;
        for (WeakCells::Id id : watched.takeDeaths()) dead.insert(indexOf.at(id));
        return dead;
    }

    std::unique_ptr<JS::PersistentRootedObject> global;
    std::unique_ptr<JSAutoRealm> realm;
    WeakCells watched;
    std::vector<std::unique_ptr<JS::Heap<JSObject*>>> cells;
    std::vector<WeakCells::Id> ids;
};

// Cells of dead objects are emptied over several slices: between them, a
// cell whose object the collection found dead but whose bucket waits is
// found dead when asked, and emptied; each death is told once, whoever
// found it; live objects keep their cells.
TEST_F(CollectionInParts, DeadObjectsCellsAreSweptOverSeveralSlicesAndFoundDeadWhenAskedMeanwhile) {
    constexpr int count = 24 * 1024;
    JS::RootedObject keep(cx, JS::NewArrayObject(cx, 0));
    for (int i = 0; i < count; ++i) {
        JS::RootedObject object(cx, watchedCell(i)->get());
        if (i % 2 == 0) ASSERT_TRUE(JS_SetElement(cx, keep, uint32_t(i / 2), object));
    }
    startCollection();
    bool askedBetweenSweeps = false;
    while (JS::IsIncrementalGCInProgress(cx)) {
        std::vector<int> waiting;
        int emptied = 0;
        for (int i = 1; i < count; i += 2) {
            if (cells[i]->unbarrieredGet()) waiting.push_back(i);
            else ++emptied;
        }
        if (emptied > 0 && !waiting.empty() && !askedBetweenSweeps) {
            askedBetweenSweeps = true;
            EXPECT_FALSE(watched.isAlive(ids[waiting.front()]));
            EXPECT_EQ(cells[waiting.front()]->unbarrieredGet(), nullptr);
            EXPECT_TRUE(watched.isAlive(ids[waiting.front() - 1]));
        }
        nextSlice();
    }
    EXPECT_TRUE(askedBetweenSweeps) << "the cells were swept in one slice";
    std::set<size_t> expected;
    for (int i = 0; i < count; ++i) {
        if (i % 2) expected.insert(size_t(i));
        EXPECT_EQ(cells[i]->unbarrieredGet() != nullptr, i % 2 == 0) << i;
    }
    EXPECT_EQ(deadIndexes(), expected);
    EXPECT_TRUE(watched.takeDeaths().empty());
    for (WeakCells::Id id : ids) watched.remove(id);
}

// Roots keep their objects through a collection run in slices while roots
// are added (into chunks traced already, into new chunks made meanwhile,
// waiting for a chunk), removed, and moved to another cell, and through a
// collection that moves the objects; a removed root keeps nothing at the
// next collection.
TEST_F(CollectionInParts, RootsChangedBetweenSlicesKeepTheirObjects) {
    RootRegistry& roots = host->getRoots();
    constexpr int before = 3000;
    for (int i = 0; i < before; ++i) addNamedObjectRoot(cx, watchedCell(i), "before");
    JS::Heap<JS::Value> valueRoot(JS::ObjectValue(*numbered(-1)));
    addNamedValueRoot(cx, &valueRoot, "value");
    roots.settle(cx, *global);
    std::vector<int> removed;
    startCollection();
    int slice = 0;
    for (; JS::IsIncrementalGCInProgress(cx); ++slice) {
        if (slice == 1) {
            for (int i = 0; i < before; i += 3) {
                removeObjectRoot(cx, cells[i].get());
                removed.push_back(i);
            }
            for (int i = 0; i < 2000; ++i) addNamedObjectRoot(cx, watchedCell(before + i), "during");
        }
        if (slice == 2) roots.settle(cx, *global);
        if (slice == 3) {
            // The first root's object goes to a new cell, read through the
            // old one, which is then rooted no more.
            JS::Heap<JSObject*>* moved = watchedCell(-2);
            *moved = cells[1]->get();
            addNamedObjectRoot(cx, moved, "moved");
            removeObjectRoot(cx, cells[1].get());
            *cells[1] = nullptr;
            removed.push_back(1);
        }
        nextSlice();
    }
    ASSERT_GT(slice, 3) << "the collection ended before the roots changed";
    JS::PrepareForFullGC(cx);
    JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
    const std::set<size_t> dead = deadIndexes();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (std::find(removed.begin(), removed.end(), int(i)) != removed.end()) continue;
        EXPECT_EQ(dead.count(i), 0u) << i;
        JS::RootedObject object(cx, cells[i]->get());
        JS::RootedValue index(cx);
        ASSERT_TRUE(object && JS_GetProperty(cx, object, "index", &index)) << i;
        EXPECT_EQ(index.toInt32(), i < size_t(before + 2000) ? int(i) : 1) << i;
    }
    JS::RootedObject valueObject(cx, &valueRoot.get().toObject());
    JS::RootedValue index(cx);
    ASSERT_TRUE(JS_GetProperty(cx, valueObject, "index", &index));
    EXPECT_EQ(index.toInt32(), -1);
    EXPECT_EQ(dead.count(0), 1u) << "a removed root kept its object";
    for (size_t i = 0; i < cells.size(); ++i) {
        removeObjectRoot(cx, cells[i].get());
        watched.remove(ids[i]);
    }
    removeValueRoot(cx, &valueRoot);
}

} // namespace
