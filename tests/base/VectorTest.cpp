// The list of engine objects against a plain list of the same objects:
// whatever is erased at the front, in the middle or at the back, inserted,
// replaced, copied or moved, it lists, finds and holds the same.
#include "base/Ref.h"
#include "base/Vector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using cocos2d::Ref;
using cocos2d::Vector;

class Counted : public Ref {};

// The objects vector owns the reference that came with new and keeps all 40 throughout. The list
// adds a reference for each place an object has in it, and the model holds bare pointers, so a
// reference count shows just what the list holds.
class VectorAgainstAModel : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 40; ++i) {
            objects.push_back(new Counted());
            list.pushBack(objects.back());
            model.push_back(objects.back());
        }
    }
    // The list lets go first, so each object should be back to the one reference from new, which
    // the last loop gives up.
    void TearDown() override {
        list.clear();
        for (Ref* object : objects) EXPECT_EQ(object->getReferenceCount(), 1u);
        for (Ref* object : objects) object->release();
    }

    // What the list shows and holds is the model's.
    void expectAsModelled() {
        // Stops here on a difference, since the loop below would otherwise read past the end of
        // the shorter list.
        ASSERT_EQ(list.size(), model.size());
        EXPECT_EQ(list.empty(), model.empty());
        EXPECT_TRUE(std::equal(list.begin(), list.end(), model.begin(), model.end()));
        EXPECT_EQ(list.asStdVector(), model);
        for (size_t i = 0; i < model.size(); ++i) EXPECT_EQ(list.at(i), model[i]) << i;
        if (!model.empty()) {
            EXPECT_EQ(list.front(), model.front());
            EXPECT_EQ(list.back(), model.back());
        }
        for (Ref* object : objects) {
            const auto held = std::count(model.begin(), model.end(), object);
            EXPECT_EQ(list.contains(object), held > 0);
            const auto found = std::find(model.begin(), model.end(), object);
            EXPECT_EQ(list.getIndex(object), found == model.end() ? -1 : found - model.begin());
            // An object listed twice is held twice: 1 for the test and 2 for the list make 3.
            EXPECT_EQ(object->getReferenceCount(), 1u + static_cast<unsigned>(held));
        }
    }

    void eraseFront() {
        list.erase(list.begin());
        model.erase(model.begin());
    }

    std::vector<Ref*> objects;
    Vector<Ref*> list;
    std::vector<Ref*> model;
};

TEST_F(VectorAgainstAModel, ErasingAtTheFrontKeepsTheRestInOrder) {
    for (int i = 0; i < 15; ++i) {
        eraseFront();
        expectAsModelled();
    }
    // The list goes first here, as its argument is read from the model. The model now starts at
    // object 15, so this takes out object 18.
    list.eraseObject(model[3]);
    model.erase(model.begin() + 3);
    list.eraseObject(model.front());
    model.erase(model.begin());
    list.insert(0, objects[0]);
    model.insert(model.begin(), objects[0]);
    list.insert(2, objects[1]);
    model.insert(model.begin() + 2, objects[1]);
    list.replace(1, objects[2]);
    model[1] = objects[2];
    list.popBack();
    model.pop_back();
    list.pushBack(objects[3]);
    model.push_back(objects[3]);
    // The edits above leave objects 0, 2, 1 and 17 at the front; this makes it 2, 0, 1 and 17.
    list.swap(0, 1);
    std::swap(model[0], model[1]);
    expectAsModelled();
    list.reverse();
    std::reverse(model.begin(), model.end());
    expectAsModelled();
}

TEST_F(VectorAgainstAModel, CopiesMovesAndSwapsOfAListErasedAtTheFront) {
    for (int i = 0; i < 5; ++i) eraseFront();
    {
        const Vector<Ref*> copy(list);
        EXPECT_TRUE(copy.equals(list));
        EXPECT_EQ(copy.asStdVector(), model);
        // One reference each for the test, the list and the copy.
        for (Ref* object : model) EXPECT_EQ(object->getReferenceCount(), 3u);
    }
    Vector<Ref*> moved(std::move(list));
    EXPECT_TRUE(list.empty());
    // Gives the moved-from list something to drop: object 0 is no longer in the model, so
    // expectAsModelled fails if the move assignment below keeps its reference.
    list.pushBack(objects[0]);
    Vector<Ref*> other;
    other.swap(moved);
    list = std::move(other);
    EXPECT_TRUE(moved.empty());
    expectAsModelled();
    // Erasing from the front down to nothing and then adding again checks that an emptied list
    // starts over properly.
    while (!model.empty()) {
        eraseFront();
        EXPECT_EQ(list.size(), model.size());
    }
    expectAsModelled();
    list.pushBack(objects[0]);
    model.push_back(objects[0]);
    expectAsModelled();
}

} // namespace
