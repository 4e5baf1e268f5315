#pragma once

#include "actions/ActionGrid.h"

#include <vector>

namespace cocos2d {

// The effects over a TiledGrid3D's tiles. In the formulas t is the action's
// time (0 to 1), q a tile as it was at the start, rate the amplitude rate.
// Tile positions outside the grid change nothing.

// Every corner of every tile moves by a random whole offset in
// [-range, range) on x and y (and z when asked), each step anew.
class ShakyTiles3D : public TiledGrid3DAction {
public:
    static ShakyTiles3D* create(float duration, const Size& gridSize, int range, bool shakeZ);
    bool initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ);
    ShakyTiles3D* clone() const override;
    void update(float time) override;

protected:
    void shakeTiles();

    int range_ = 0;
    bool shakeZ_ = false;
};

// ShakyTiles3D once, on the first step: the tiles stay shattered.
class ShatteredTiles3D : public ShakyTiles3D {
public:
    static ShatteredTiles3D* create(float duration, const Size& gridSize, int range, bool shatterZ);
    ShatteredTiles3D* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    bool once_ = false;
};

// A tile's journey in ShuffleTiles: where it goes, in tiles.
struct Tile {
    Vec2 position;
    Vec2 startPosition;
    Size delta;
};

// Tiles glide to a random permutation of their places: a tile moves by
// delta * t tiles. A seed other than 0xffffffff seeds the engine's random
// source first, so the order repeats.
class ShuffleTiles : public TiledGrid3DAction {
public:
    static constexpr unsigned int NO_SEED = 0xffffffffu;

    static ShuffleTiles* create(float duration, const Size& gridSize, unsigned int seed);
    bool initWithDuration(float duration, const Size& gridSize, unsigned int seed);
    // Shuffles the first `length` numbers of the array in place.
    void shuffle(unsigned int* array, unsigned int length);
    // Where the tile at the position goes, relative to it; zero outside the
    // grid or before the action started.
    Size getDelta(const Size& position) const;
    void placeTile(const Vec2& position, Tile* tile);
    ShuffleTiles* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    unsigned int seed_ = NO_SEED;
    std::vector<unsigned int> order_;
    std::vector<Tile> tiles_;
};

// Tiles shrink to nothing towards their centres, where testFunc says: 1 or
// more keeps a tile whole, 0 turns it off, between them shrinks it to that
// share of its size. Here the front runs from the bottom-left to the
// top-right: ((x + y) / ((w + h) t))^6.
class FadeOutTRTiles : public TiledGrid3DAction {
public:
    static FadeOutTRTiles* create(float duration, const Size& gridSize);
    virtual float testFunc(const Size& position, float time);
    void turnOnTile(const Vec2& position);
    void turnOffTile(const Vec2& position);
    virtual void transformTile(const Vec2& position, float distance);
    FadeOutTRTiles* clone() const override;
    void update(float time) override;
};

// From the top-right to the bottom-left: (((w + h) (1 - t)) / (x + y))^6.
class FadeOutBLTiles : public FadeOutTRTiles {
public:
    static FadeOutBLTiles* create(float duration, const Size& gridSize);
    float testFunc(const Size& position, float time) override;
    FadeOutBLTiles* clone() const override;
};

// Rows from the bottom up: (y / (h t))^6; tiles shrink in height only.
class FadeOutUpTiles : public FadeOutTRTiles {
public:
    static FadeOutUpTiles* create(float duration, const Size& gridSize);
    float testFunc(const Size& position, float time) override;
    void transformTile(const Vec2& position, float distance) override;
    FadeOutUpTiles* clone() const override;
};

// Rows from the top down: ((h (1 - t)) / y)^6.
class FadeOutDownTiles : public FadeOutUpTiles {
public:
    static FadeOutDownTiles* create(float duration, const Size& gridSize);
    float testFunc(const Size& position, float time) override;
    FadeOutDownTiles* clone() const override;
};

// Turns tiles off in a random order: by time t the first floor(t * tiles)
// of the order are off. The seed works as in ShuffleTiles; the two-argument
// form seeds with 0.
class TurnOffTiles : public TiledGrid3DAction {
public:
    static TurnOffTiles* create(float duration, const Size& gridSize);
    static TurnOffTiles* create(float duration, const Size& gridSize, unsigned int seed);
    bool initWithDuration(float duration, const Size& gridSize, unsigned int seed);
    void shuffle(unsigned int* array, unsigned int length);
    void turnOnTile(const Vec2& position);
    void turnOffTile(const Vec2& position);
    TurnOffTiles* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    unsigned int seed_ = 0;
    std::vector<unsigned int> order_;
};

// Each tile rises as a whole: z = q.z + sin(2 pi t waves + (q.bl.x + q.bl.y) / 100) * amplitude * rate.
class WavesTiles3D : public TiledGrid3DAction {
public:
    static WavesTiles3D* create(float duration, const Size& gridSize, unsigned int waves, float amplitude);
    bool initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude);
    float getAmplitude() const { return amplitude_; }
    void setAmplitude(float amplitude) { amplitude_ = amplitude; }
    WavesTiles3D* clone() const override;
    void update(float time) override;

private:
    unsigned int waves_ = 0;
    float amplitude_ = 0.0f;
};

// Tiles jump in a chequer: those with x + y even by sin(2 pi t jumps),
// the others by sin(pi (2 t jumps + 1)), times amplitude * rate.
class JumpTiles3D : public TiledGrid3DAction {
public:
    static JumpTiles3D* create(float duration, const Size& gridSize, unsigned int jumps, float amplitude);
    bool initWithDuration(float duration, const Size& gridSize, unsigned int jumps, float amplitude);
    float getAmplitude() const { return amplitude_; }
    void setAmplitude(float amplitude) { amplitude_ = amplitude; }
    JumpTiles3D* clone() const override;
    void update(float time) override;

private:
    unsigned int jumps_ = 0;
    float amplitude_ = 0.0f;
};

// Rows slide out sideways, even rows left and odd rows right, by the grid's
// width times t.
class SplitRows : public TiledGrid3DAction {
public:
    static SplitRows* create(float duration, unsigned int rows);
    bool initWithDuration(float duration, unsigned int rows);
    SplitRows* clone() const override;
    void update(float time) override;
};

// Columns slide out, even columns down and odd columns up, by the grid's
// height times t.
class SplitCols : public TiledGrid3DAction {
public:
    static SplitCols* create(float duration, unsigned int cols);
    bool initWithDuration(float duration, unsigned int cols);
    SplitCols* clone() const override;
    void update(float time) override;
};

} // namespace cocos2d
