// What one change costs a list view or a page view of N items, and what the
// next frame costs, at two sizes (10,000 and 100,000 by default), headless.
//
//   bench_list_changes   rows, each at both sizes:
//     list frame, one other child    a frame of a list view of N items with
//                                    one more widget added by addChild (no
//                                    item), beside a frame of the same list
//                                    before it came
//     list item in and out           insertCustomItem at a random place,
//                                    then removeItem there (µs a pair)
//     list frame after a change      a frame after one such pair, beside a
//                                    frame after none
//     list read, item reshaped       a change of the list's margin, a read
//                                    of an item at a random place (which
//                                    places the list early), a change of
//                                    its anchor (which has that placing
//                                    made again) and a read of it (µs a
//                                    round)
//     page in and out                insertPage at a random place, then
//                                    removePage (µs a pair)
//     page frame after a change      a frame after one such pair, beside a
//                                    frame after none
//   A frame is the main thread's time in drawScene (the GL work finishes
//   outside it). Targets: a frame row within 1.5 times its reference at
//   both sizes; every row's figure at the large size within 1.5 times the
//   small size's ("growth"): a change and a frame cost what changed and
//   what is in view, never a walk of the N items. Of each round's slices
//   the best counts; the sizes take turns, the best of the rounds a size.
//   Command line: bench_list_changes [SMALL LARGE [WORD]] (rows whose names
//   hold WORD). BENCH_SMOKE=1: 20 and 200 items, one round.
#include "BenchMode.h"
#include "TargetVerdict.h"
#include "TwoSizes.h"

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "base/AutoreleasePool.h"
#include "renderer/Texture2D.h"
#include "resources/Image.h"
#include "resources/TextureCache.h"
#include "ui/ListView.h"
#include "ui/PageView.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float viewWidth = 300.0f;
constexpr float viewHeight = 600.0f;

// The slices of a round, and the frames or changes of a slice.
int slices() { return benchmode::count(10, 2); }
int framesPerSlice() { return benchmode::count(20, 2); }
int changesPerSlice() { return benchmode::count(1000, 2); }

Texture2D* picture() {
    static Texture2D* texture = nullptr;
    if (texture) return texture;
    std::vector<unsigned char> pixels(16 * 16 * 4, 255);
    auto* image = new Image();
    image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 16, 16, 8, false);
    texture = Director::getInstance()->getTextureCache()->addImage(image, "bench_list_changes_item");
    image->release();
    return texture;
}

// A widget of 30, 40 or 50 points along the list, showing a small picture.
ui::Widget* listItem(int index) {
    ui::Widget* item = ui::Widget::create();
    item->ignoreContentAdaptWithSize(false);
    item->setContentSize(Size(viewWidth, 30.0f + static_cast<float>(index % 3) * 10.0f));
    Sprite* sprite = Sprite::createWithTexture(picture());
    sprite->setPosition(Vec2(20, 15));
    item->addChild(sprite);
    return item;
}

ui::Layout* page() {
    ui::Layout* layout = ui::Layout::create();
    Sprite* sprite = Sprite::createWithTexture(picture());
    sprite->setPosition(Vec2(50, 50));
    layout->addChild(sprite);
    return layout;
}

double secondsOf(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The main thread's seconds in one frame.
double frame() {
    Director* director = Director::getInstance();
    const double seconds = secondsOf([director] { director->drawScene(); });
    glFinish();
    return seconds;
}

// A view of N items on the stage, and the change a row makes to it.
class Subject {
public:
    virtual ~Subject() {
        Director::getInstance()->getRunningScene()->removeAllChildren();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // One insertion at a random place and its removal.
    virtual void change() = 0;
    // What the reference frames lack (the list's other child).
    virtual void addOther() {}

protected:
    int randomPlace(int count) { return std::uniform_int_distribution<int>(0, count)(random_); }

private:
    std::mt19937 random_{12345};
};

class ListSubject : public Subject {
public:
    // Changes that reshape an item read early, else insertions and removals.
    ListSubject(int count, bool reshapes) : count_(count), reshapes_(reshapes) {
        list_ = ui::ListView::create();
        list_->setContentSize(Size(viewWidth, viewHeight));
        for (int i = 0; i < count; ++i) list_->pushBackCustomItem(listItem(i));
        Director::getInstance()->getRunningScene()->addChild(list_);
        list_->jumpToPercentVertical(50);
        extra_ = listItem(1);
        extra_->retain();
    }
    ~ListSubject() override { extra_->release(); }
    void change() override {
        const int place = randomPlace(count_);
        if (reshapes_) {
            reshape(list_->getItem(std::min(place, count_ - 1)));
            return;
        }
        list_->insertCustomItem(extra_, place);
        list_->removeItem(place);
    }
    void addOther() override {
        ui::Widget* other = listItem(2);
        other->setPosition(Vec2(150, 30));
        list_->addChild(other);
    }

private:
    void reshape(ui::Widget* item) {
        margin_ = 1.0f - margin_;
        list_->setItemsMargin(margin_);
        item->getPosition();
        item->setAnchorPoint(item->getAnchorPoint().x > 0.0f ? Vec2::ZERO : Vec2(0.5f, 0.5f));
        item->getPosition();
    }

    int count_;
    bool reshapes_;
    float margin_ = 0.0f;
    ui::ListView* list_ = nullptr;
    ui::Widget* extra_ = nullptr;
};

class PageSubject : public Subject {
public:
    explicit PageSubject(int count) : count_(count) {
        pages_ = ui::PageView::create();
        pages_->setContentSize(Size(viewWidth, viewHeight));
        for (int i = 0; i < count; ++i) pages_->addPage(page());
        Director::getInstance()->getRunningScene()->addChild(pages_);
        pages_->scrollToPage(count / 2);
        extra_ = page();
        extra_->retain();
    }
    ~PageSubject() override { extra_->release(); }
    void change() override {
        pages_->insertPage(extra_, randomPlace(count_));
        pages_->removePage(extra_);
    }

private:
    int count_;
    ui::PageView* pages_ = nullptr;
    ui::Layout* extra_ = nullptr;
};

enum class Measure { kOtherChild, kChange, kFrameAfterChange };
enum class Kind { kList, kListReshaped, kPages };

struct Row {
    const char* name;
    Kind kind;
    Measure measure;
};

const Row rows[] = {
    {"list frame, one other child", Kind::kList, Measure::kOtherChild},
    {"list item in and out", Kind::kList, Measure::kChange},
    {"list frame after a change", Kind::kList, Measure::kFrameAfterChange},
    {"list read, item reshaped", Kind::kListReshaped, Measure::kChange},
    {"page in and out", Kind::kPages, Measure::kChange},
    {"page frame after a change", Kind::kPages, Measure::kFrameAfterChange},
};

// A row's figure and its reference (for the change rows, none).
struct Costs {
    double figure = 1e9;
    double reference = 1e9;
};

// The mean of a slice of `runs` runs of `run` (each giving its seconds).
double sliceMean(int runs, const std::function<double()>& run) {
    double seconds = 0.0;
    for (int i = 0; i < runs; ++i) seconds += run();
    return seconds / runs;
}

// The best slice of each kind: frames with the other child beside frames
// before it came; or, slices taking turns, changes or frames after one
// beside quiet frames.
Costs measure(const Row& row, int count) {
    std::unique_ptr<Subject> subject;
    if (row.kind == Kind::kPages) subject = std::make_unique<PageSubject>(count);
    else subject = std::make_unique<ListSubject>(count, row.kind == Kind::kListReshaped);
    frame(); // the first frames place what the making left
    frame();
    Costs best;
    if (row.measure == Measure::kOtherChild) {
        for (int slice = 0; slice < slices(); ++slice) {
            best.reference = std::min(best.reference, sliceMean(framesPerSlice(), frame));
        }
        subject->addOther();
        frame();
        for (int slice = 0; slice < slices(); ++slice) {
            best.figure = std::min(best.figure, sliceMean(framesPerSlice(), frame));
        }
        return best;
    }
    const auto changed = [&] {
        if (row.measure == Measure::kChange) return secondsOf([&] { subject->change(); });
        subject->change();
        return frame();
    };
    const int runs = row.measure == Measure::kChange ? changesPerSlice() : framesPerSlice();
    for (int slice = 0; slice < slices(); ++slice) {
        best.reference = std::min(best.reference, sliceMean(framesPerSlice(), frame));
        best.figure = std::min(best.figure, sliceMean(runs, changed));
    }
    return best;
}

// A change row: its cost at both sizes and their ratio. A frame row: the
// frame and its reference at both sizes, their ratios, and the frame's
// growth from the small size to the large.
void printRow(const Row& row, const Costs& small, const Costs& large, TargetVerdict& verdict) {
    const double growth = large.figure / small.figure;
    if (row.measure == Measure::kChange) {
        std::printf("%-30s %9s %9.2f %9s %9s %9.2f %9s   growth %6.2f (target <= 1.5)\n", row.name, "",
                    small.figure * 1e6, "", "", large.figure * 1e6, "", growth);
        verdict.atMost(growth, 1.5);
        return;
    }
    const double smallRatio = small.figure / small.reference;
    const double largeRatio = large.figure / large.reference;
    std::printf("%-30s %9.3f %9.3f %9.2f %9.3f %9.3f %9.2f   growth %6.2f (target <= 1.5)\n", row.name,
                small.reference * 1e3, small.figure * 1e3, smallRatio, large.reference * 1e3, large.figure * 1e3,
                largeRatio, growth);
    verdict.atMost(smallRatio, 1.5);
    verdict.atMost(largeRatio, 1.5);
    verdict.atMost(growth, 1.5);
}

} // namespace

int main(int argc, char** argv) {
    TwoSizes sizes;
    if (!readTwoSizes(argc, argv, sizes)) return 2;
    setenv("ENGINE_HEADLESS", "1", 1);
    Director* director = Director::getInstance();
    auto* view = GLViewImpl::createWithRect("bench_list_changes", Rect(0, 0, 960, 640));
    director->setOpenGLView(view);
    if (!view->hasGLContext()) {
        std::printf("bench_list_changes: no GL context\n");
        return 1;
    }
    director->runWithScene(Scene::create());
    director->drawScene(); // the scene takes the stage
    TargetVerdict verdict;
    std::printf("%-30s %29s %29s\n", "frames in ms, changes in us", "at small size", "at large size");
    std::printf("%-30s %9s %9s %9s %9s %9s %9s\n", "", "reference", "figure", "ratio", "reference", "figure", "ratio");
    for (const Row& row : rows) {
        if (!std::strstr(row.name, sizes.word)) continue;
        Costs small, large;
        for (int round = 0; round < sizes.rounds; ++round) {
            for (auto [count, best] : {std::pair{sizes.small, &small}, std::pair{sizes.large, &large}}) {
                const Costs costs = measure(row, count);
                best->figure = std::min(best->figure, costs.figure);
                best->reference = std::min(best->reference, costs.reference);
            }
        }
        printRow(row, small, large, verdict);
        std::fflush(stdout);
    }
    std::printf("sizes %d : %d\n", sizes.small, sizes.large);
    if (benchmode::smokeRun()) std::printf("bench_list_changes smoke: done\n");
    Director::destroyInstance();
    verdict.print();
    return 0;
}
