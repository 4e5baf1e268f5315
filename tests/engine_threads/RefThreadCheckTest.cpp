// Builds with assertions stop the program when an engine object is made,
// retained, released or destroyed on a thread other than the engine's.
#include "base/Ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

class Plain : public cocos2d::Ref {};

void onAnotherThread(const std::function<void()>& touch) { std::thread(touch).join(); }

TEST(RefThreadCheck, AnObjectTouchedOffTheEngineThreadStopsTheProgram) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check is in builds with assertions";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::function<void(Plain*)> touch;
    };
    const Case cases[] = {
        {"made", [](Plain*) { new Plain(); }},
        {"retained", [](Plain* object) { object->retain(); }},
        {"released", [](Plain* object) { object->release(); }},
        {"destroyed", [](Plain* object) { delete object; }},
    };
    for (const Case& c : cases) {
        EXPECT_DEATH(
            {
                auto* object = new Plain(); // the engine's thread makes the first object
                onAnotherThread([&] { c.touch(object); });
            },
            std::string("an engine object ") + c.what + " off the engine's thread")
            << c.what;
    }
    // The engine's thread itself goes on.
    auto* object = new Plain();
    object->retain();
    object->release();
    object->release();
}

} // namespace
