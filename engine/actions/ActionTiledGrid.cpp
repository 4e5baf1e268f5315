/*
 * Animates a tiled grid by rewriting its tiles' quads as the action's time advances. The updates
 * work from getOriginalTile or write an empty quad, and do not build on the last written one, so
 * offsets do not pile up from step to step. ShuffleTiles and TurnOffTiles draw a random order in
 * startWithTarget, and their updates find nothing to do until it exists. The fade-out kinds share
 * one update and differ in testFunc, which gives a tile's remaining share, and in transformTile,
 * which shrinks it.
 */
#include "actions/ActionTiledGrid.h"

#include "actions/ActionCreation.h"
#include "actions/RandomShake.h"
#include "base/RandomSource.h"
#include "math/Angles.h"

#include <cmath>
#include <numeric>
#include <utility>

namespace cocos2d {

namespace {

// The same random-order shuffle for ShuffleTiles and TurnOffTiles: from the
// last place down, each swaps with a random place at or before it.
void shuffleNumbers(unsigned int* array, unsigned int length) {
    if (!array) return;
    // The test comes before the decrement, so lengths 0 and 1 end at once without wrapping into
    // the body. Length 4 visits places 3, 2 and 1; place 0 has nothing left to swap with.
    for (unsigned int i = length; i-- > 1;) {
        const auto j = static_cast<unsigned int>(RandomSource::instance().nextInt(0, static_cast<int>(i)));
        std::swap(array[i], array[j]);
    }
}

// 0..count-1 in a shuffled order, the source seeded first unless told not to.
std::vector<unsigned int> shuffledOrder(size_t count, unsigned int seed) {
    // This resets the engine's shared source, so whatever draws from it afterwards is affected
    // too. NO_SEED lets the source run on from its present state; 0 is a seed like the others.
    if (seed != ShuffleTiles::NO_SEED) RandomSource::instance().seed(seed);
    std::vector<unsigned int> order(count);
    std::iota(order.begin(), order.end(), 0u);
    shuffleNumbers(order.data(), static_cast<unsigned int>(order.size()));
    return order;
}

// The quad comes in by value, so the caller's copy stays as it was. All four corners get the same
// offset, which keeps the tile's shape.
Quad3 offsetQuad(Quad3 q, const Vec3& by) {
    q.bl += by;
    q.br += by;
    q.tl += by;
    q.tr += by;
    return q;
}

} // namespace

// ---- ShakyTiles3D, ShatteredTiles3D ----

ShakyTiles3D* ShakyTiles3D::create(float duration, const Size& gridSize, int range, bool shakeZ) {
    return createAction<ShakyTiles3D>(
        [&](ShakyTiles3D* made) { return made->initWithDuration(duration, gridSize, range, shakeZ); });
}

bool ShakyTiles3D::initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ) {
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    range_ = range;
    shakeZ_ = shakeZ;
    return true;
}

ShakyTiles3D* ShakyTiles3D::clone() const { return create(duration_, gridSize_, range_, shakeZ_); }

// Each tile draws offsets for its own four corners, so neighbours that shared an edge come apart.
// Starting from the original quad keeps a corner within range_ of its place however many steps
// run.
void ShakyTiles3D::shakeTiles() {
    forEachTile([&](const Vec2& at) {
        Quad3 q = getOriginalTile(at);
        for (Vec3* corner : {&q.bl, &q.br, &q.tl, &q.tr}) {
            corner->x += randomShake(range_);
            corner->y += randomShake(range_);
            if (shakeZ_) corner->z += randomShake(range_);
        }
        setTile(at, q);
    });
}

void ShakyTiles3D::update(float time) { shakeTiles(); }

ShatteredTiles3D* ShatteredTiles3D::create(float duration, const Size& gridSize, int range, bool shatterZ) {
    return createAction<ShatteredTiles3D>(
        [&](ShatteredTiles3D* made) { return made->initWithDuration(duration, gridSize, range, shatterZ); });
}

ShatteredTiles3D* ShatteredTiles3D::clone() const { return create(duration_, gridSize_, range_, shakeZ_); }

void ShatteredTiles3D::startWithTarget(Node* target) {
    ShakyTiles3D::startWithTarget(target);
    // Without this reset, an action run a second time would leave its tiles unshaken.
    once_ = false;
}

void ShatteredTiles3D::update(float time) {
    // Later steps write nothing, so the quads from the first one stay in the grid.
    if (once_) return;
    shakeTiles();
    once_ = true;
}

// ---- ShuffleTiles ----

ShuffleTiles* ShuffleTiles::create(float duration, const Size& gridSize, unsigned int seed) {
    return createAction<ShuffleTiles>(
        [&](ShuffleTiles* made) { return made->initWithDuration(duration, gridSize, seed); });
}

bool ShuffleTiles::initWithDuration(float duration, const Size& gridSize, unsigned int seed) {
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    seed_ = seed;
    return true;
}

// Draws from the shared source as it stands: seed_ is not applied here, only in startWithTarget.
void ShuffleTiles::shuffle(unsigned int* array, unsigned int length) { shuffleNumbers(array, length); }

// The tile at (x, y) goes to the place order[x * rows + y].
Size ShuffleTiles::getDelta(const Size& position) const {
    const Vec2 at(position.width, position.height);
    // Tested before the casts below, since a negative float has no valid size_t value.
    if (!inGrid(at)) return Size::ZERO;
    const auto rows = static_cast<unsigned int>(gridSize_.height);
    const size_t index = static_cast<size_t>(at.x) * rows + static_cast<size_t>(at.y);
    // The order is empty until startWithTarget, so until then each tile gets zero.
    if (index >= order_.size()) return Size::ZERO;
    const unsigned int to = order_[index];
    // Places are numbered up each column in turn. With 3 rows, place 7 is column 7 / 3 = 2 and row
    // 7 % 3 = 1, so a tile at (0, 2) sent there gets the delta (2, -1).
    return Size(static_cast<float>(to / rows) - std::floor(at.x), static_cast<float>(to % rows) - std::floor(at.y));
}

// Moves the tile's original quad by its position in whole pixels of steps.
void ShuffleTiles::placeTile(const Vec2& position, Tile* tile) {
    if (!tile || !inGrid(position)) return;
    TiledGrid3D* grid = tiledGrid();
    if (!grid) return;
    const Vec2& step = grid->getStep();
    const Vec3 by(std::trunc(tile->position.x * step.x), std::trunc(tile->position.y * step.y), 0.0f);
    setTile(position, offsetQuad(getOriginalTile(position), by));
}

// With a seed the copy shuffles into the same order; with NO_SEED it draws a new one when started.
ShuffleTiles* ShuffleTiles::clone() const { return create(duration_, gridSize_, seed_); }

void ShuffleTiles::startWithTarget(Node* target) {
    TiledGrid3DAction::startWithTarget(target);
    // The order has to be filled before the loop below, because getDelta reads it.
    order_ = shuffledOrder(static_cast<size_t>(gridSize_.width * gridSize_.height), seed_);
    tiles_.clear();
    forEachTile([&](const Vec2& at) {
        // Stored in the order forEachTile visits them, which update relies on to pair tiles again.
        // The position holds the tile's place only until the first update turns it into an offset.
        tiles_.push_back(Tile{at, at, getDelta(Size(at.x, at.y))});
    });
}

void ShuffleTiles::update(float time) {
    size_t index = 0;
    forEachTile([&](const Vec2& at) {
        // Covers an update before the start, when no tiles are stored.
        if (index >= tiles_.size()) return;
        Tile& tile = tiles_[index++];
        // Computed from the whole delta, not added to the last value, so time may jump or run
        // backwards. The delta (2, -1) at time 0.5 gives one column right and half a row down.
        tile.position = Vec2(tile.delta.width, tile.delta.height) * time;
        placeTile(at, &tile);
    });
}

// ---- FadeOutTRTiles and its kinds ----

FadeOutTRTiles* FadeOutTRTiles::create(float duration, const Size& gridSize) {
    return createAction<FadeOutTRTiles>(
        [&](FadeOutTRTiles* made) { return made->GridAction::initWithDuration(duration, gridSize); });
}

// The sixth power keeps the shrinking band narrow: tiles just behind the front are nearly whole
// and those further back almost gone. On a 4 by 4 grid at time 0.5 the front is 4, so tile (1, 1)
// gets (2 / 4)^6, about 0.016, and tile (2, 2) gets 1.
float FadeOutTRTiles::testFunc(const Size& position, float time) {
    const float front = (gridSize_.width + gridSize_.height) * time;
    // At time 0 the division would be by zero, and 0 / 0 for tile (0, 0); 1 keeps the tiles whole
    // instead.
    if (front == 0.0f) return 1.0f;
    return std::pow((position.width + position.height) / front, 6.0f);
}

void FadeOutTRTiles::turnOnTile(const Vec2& position) { setTile(position, getOriginalTile(position)); }

void FadeOutTRTiles::turnOffTile(const Vec2& position) { setTile(position, Quad3{}); }

// Each corner moves towards the tile's centre by half a step times (1 - distance).
void FadeOutTRTiles::transformTile(const Vec2& position, float distance) {
    TiledGrid3D* grid = tiledGrid();
    if (!grid || !inGrid(position)) return;
    const Vec2 in = grid->getStep() * 0.5f * (1.0f - distance);
    Quad3 q = getOriginalTile(position);
    q.bl += Vec3(in.x, in.y, 0.0f);
    q.br += Vec3(-in.x, in.y, 0.0f);
    q.tl += Vec3(in.x, -in.y, 0.0f);
    q.tr += Vec3(-in.x, -in.y, 0.0f);
    setTile(position, q);
}

FadeOutTRTiles* FadeOutTRTiles::clone() const { return create(duration_, gridSize_); }

// Every tile is written at each step, so one that shrank comes back whole if time runs backwards.
// Results above 1, for tiles the front has not reached, must go to turnOnTile: transformTile would
// get a negative inset and enlarge them.
void FadeOutTRTiles::update(float time) {
    forEachTile([&](const Vec2& at) {
        const float distance = testFunc(Size(at.x, at.y), time);
        if (distance == 0.0f) {
            turnOffTile(at);
        } else if (distance < 1.0f) {
            transformTile(at, distance);
        } else {
            turnOnTile(at);
        }
    });
}

FadeOutBLTiles* FadeOutBLTiles::create(float duration, const Size& gridSize) {
    return createAction<FadeOutBLTiles>(
        [&](FadeOutBLTiles* made) { return made->GridAction::initWithDuration(duration, gridSize); });
}

// The front falls from w + h to 0, so tiles with the largest x + y shrink first. On a 4 by 4 grid
// at time 0.5 it is 4, and tile (3, 3) gets (4 / 6)^6, about 0.09.
float FadeOutBLTiles::testFunc(const Size& position, float time) {
    const float front = (gridSize_.width + gridSize_.height) * (1.0f - time);
    // The sum is the divisor here, so tile (0, 0) is answered apart, as whole.
    if (position.width + position.height == 0.0f) return 1.0f;
    return std::pow(front / (position.width + position.height), 6.0f);
}

FadeOutBLTiles* FadeOutBLTiles::clone() const { return create(duration_, gridSize_); }

FadeOutUpTiles* FadeOutUpTiles::create(float duration, const Size& gridSize) {
    return createAction<FadeOutUpTiles>(
        [&](FadeOutUpTiles* made) { return made->GridAction::initWithDuration(duration, gridSize); });
}

// Only the row counts, so a whole row shrinks together. With 4 rows at time 0.5 the front is 2:
// row 0 gets 0, row 1 gets 1/64 and row 2 is still whole.
float FadeOutUpTiles::testFunc(const Size& position, float time) {
    const float front = gridSize_.height * time;
    if (front == 0.0f) return 1.0f;
    return std::pow(position.height / front, 6.0f);
}

// Bottom and top edges move towards the middle row by half a step times (1 - distance).
void FadeOutUpTiles::transformTile(const Vec2& position, float distance) {
    TiledGrid3D* grid = tiledGrid();
    if (!grid || !inGrid(position)) return;
    const float in = grid->getStep().y * 0.5f * (1.0f - distance);
    Quad3 q = getOriginalTile(position);
    q.bl.y += in;
    q.br.y += in;
    q.tl.y -= in;
    q.tr.y -= in;
    setTile(position, q);
}

FadeOutUpTiles* FadeOutUpTiles::clone() const { return create(duration_, gridSize_); }

FadeOutDownTiles* FadeOutDownTiles::create(float duration, const Size& gridSize) {
    return createAction<FadeOutDownTiles>(
        [&](FadeOutDownTiles* made) { return made->GridAction::initWithDuration(duration, gridSize); });
}

// The height-only transformTile is inherited from FadeOutUpTiles. With 4 rows at time 0.5 the
// front is 2, so row 3 gets (2 / 3)^6, about 0.09, and row 2 is whole.
float FadeOutDownTiles::testFunc(const Size& position, float time) {
    const float front = gridSize_.height * (1.0f - time);
    // Row 0 would divide by zero, so it counts as whole.
    if (position.height == 0.0f) return 1.0f;
    return std::pow(front / position.height, 6.0f);
}

FadeOutDownTiles* FadeOutDownTiles::clone() const { return create(duration_, gridSize_); }

// ---- TurnOffTiles ----

TurnOffTiles* TurnOffTiles::create(float duration, const Size& gridSize) { return create(duration, gridSize, 0); }

TurnOffTiles* TurnOffTiles::create(float duration, const Size& gridSize, unsigned int seed) {
    return createAction<TurnOffTiles>(
        [&](TurnOffTiles* made) { return made->initWithDuration(duration, gridSize, seed); });
}

bool TurnOffTiles::initWithDuration(float duration, const Size& gridSize, unsigned int seed) {
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    seed_ = seed;
    return true;
}

void TurnOffTiles::shuffle(unsigned int* array, unsigned int length) { shuffleNumbers(array, length); }

void TurnOffTiles::turnOnTile(const Vec2& position) { setTile(position, getOriginalTile(position)); }

void TurnOffTiles::turnOffTile(const Vec2& position) { setTile(position, Quad3{}); }

TurnOffTiles* TurnOffTiles::clone() const { return create(duration_, gridSize_, seed_); }

// The order is drawn once per run and kept, so a tile that went off stays off while time advances.
void TurnOffTiles::startWithTarget(Node* target) {
    TiledGrid3DAction::startWithTarget(target);
    order_ = shuffledOrder(static_cast<size_t>(gridSize_.width * gridSize_.height), seed_);
}

void TurnOffTiles::update(float time) {
    const auto rows = static_cast<unsigned int>(gridSize_.height);
    // A time beyond 0 to 1 (a script's update, an easing that overshoots)
    // turns off none or all of the tiles.
    const float share = time * static_cast<float>(order_.size());
    // The limits are applied before the cast, because converting a negative or too large float to
    // size_t is undefined. For 12 tiles, time 0.3 gives 3.6, so 3 tiles are off.
    const size_t off = share > 0.0f ? (share < static_cast<float>(order_.size()) ? static_cast<size_t>(share) : order_.size()) : 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        // The same column-by-column numbering as in ShuffleTiles: with 3 rows, 7 is the tile (2,
        // 1). With no rows the order is empty, so this division is not reached.
        const Vec2 at(static_cast<float>(order_[i] / rows), static_cast<float>(order_[i] % rows));
        if (i < off) {
            turnOffTile(at);
        } else {
            turnOnTile(at);
        }
    }
}

// ---- WavesTiles3D ----

WavesTiles3D* WavesTiles3D::create(float duration, const Size& gridSize, unsigned int waves, float amplitude) {
    return createAction<WavesTiles3D>(
        [&](WavesTiles3D* made) { return made->initWithDuration(duration, gridSize, waves, amplitude); });
}

bool WavesTiles3D::initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude) {
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    waves_ = waves;
    amplitude_ = amplitude;
    return true;
}

WavesTiles3D* WavesTiles3D::clone() const { return create(duration_, gridSize_, waves_, amplitude_); }

void WavesTiles3D::update(float time) {
    // One wave is a full turn of 2 pi over the action, so at time 1 the tiles are back at the
    // height they had at time 0.
    const float phase = time * kPi * static_cast<float>(waves_) * 2.0f;
    forEachTile([&](const Vec2& at) {
        const Quad3 q = getOriginalTile(at);
        // Only the bottom-left corner sets the height, so the tile rises without tilting. A
        // difference of 100 in x + y shifts the wave by one radian, which makes it travel
        // diagonally across the grid.
        const float z = std::sin(phase + (q.bl.y + q.bl.x) * 0.01f) * amplitude_ * amplitudeRate_;
        setTile(at, offsetQuad(q, Vec3(0.0f, 0.0f, z)));
    });
}

// ---- JumpTiles3D ----

JumpTiles3D* JumpTiles3D::create(float duration, const Size& gridSize, unsigned int jumps, float amplitude) {
    return createAction<JumpTiles3D>(
        [&](JumpTiles3D* made) { return made->initWithDuration(duration, gridSize, jumps, amplitude); });
}

bool JumpTiles3D::initWithDuration(float duration, const Size& gridSize, unsigned int jumps, float amplitude) {
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    jumps_ = jumps;
    amplitude_ = amplitude;
    return true;
}

JumpTiles3D* JumpTiles3D::clone() const { return create(duration_, gridSize_, jumps_, amplitude_); }

void JumpTiles3D::update(float time) {
    const float height = amplitude_ * amplitudeRate_;
    const float even = std::sin(kPi * time * static_cast<float>(jumps_) * 2.0f) * height;
    // Half a turn ahead of the even tiles, so this is their mirror image. With 1 jump at time
    // 0.25, even tiles stand at +height and odd ones at -height.
    const float odd = std::sin(kPi * (time * static_cast<float>(jumps_) * 2.0f + 1.0f)) * height;
    forEachTile([&](const Vec2& at) {
        const bool isEven = (static_cast<int>(at.x) + static_cast<int>(at.y)) % 2 == 0;
        setTile(at, offsetQuad(getOriginalTile(at), Vec3(0.0f, 0.0f, isEven ? even : odd)));
    });
}

// ---- SplitRows, SplitCols ----

SplitRows* SplitRows::create(float duration, unsigned int rows) {
    return createAction<SplitRows>([&](SplitRows* made) { return made->initWithDuration(duration, rows); });
}

bool SplitRows::initWithDuration(float duration, unsigned int rows) {
    // A single column makes each tile a full row. The count is kept only as the grid's height,
    // from which clone and the base class read it.
    return GridAction::initWithDuration(duration, Size(1.0f, static_cast<float>(rows)));
}

SplitRows* SplitRows::clone() const { return create(duration_, static_cast<unsigned int>(gridSize_.height)); }

void SplitRows::update(float time) {
    const float width = gridRect().size.width;
    forEachTile([&](const Vec2& at) {
        const float direction = static_cast<int>(at.y) % 2 == 0 ? -1.0f : 1.0f;
        // With a width of 480 at time 0.25, row 0 moves by -120 and row 1 by +120; at time 1 a row
        // is a full grid width from its place.
        setTile(at, offsetQuad(getOriginalTile(at), Vec3(direction * width * time, 0.0f, 0.0f)));
    });
}

SplitCols* SplitCols::create(float duration, unsigned int cols) {
    return createAction<SplitCols>([&](SplitCols* made) { return made->initWithDuration(duration, cols); });
}

bool SplitCols::initWithDuration(float duration, unsigned int cols) {
    // A single row makes each tile a full column, and clone reads the count back from the grid's
    // width.
    return GridAction::initWithDuration(duration, Size(static_cast<float>(cols), 1.0f));
}

SplitCols* SplitCols::clone() const { return create(duration_, static_cast<unsigned int>(gridSize_.width)); }

void SplitCols::update(float time) {
    const float height = gridRect().size.height;
    forEachTile([&](const Vec2& at) {
        const float direction = static_cast<int>(at.x) % 2 == 0 ? -1.0f : 1.0f;
        // With a height of 320 at time 0.5, column 0 moves by -160 and column 1 by +160.
        setTile(at, offsetQuad(getOriginalTile(at), Vec3(0.0f, direction * height * time, 0.0f)));
    });
}

} // namespace cocos2d
