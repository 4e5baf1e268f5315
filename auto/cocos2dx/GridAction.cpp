// The grid actions: "GridAction", its two branches "Grid3DAction" and
// "TiledGrid3DAction", and the effects under them.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/GridClasses.h"
#include "auto/cocos2dx/RawBytes.h"

#include "actions/ActionGrid3D.h"
#include "actions/ActionTiledGrid.h"

namespace {

using cocos2d::GridAction;
using cocos2d::Size;
using cocos2d::Vec2;
using namespace jsb;

// Tile records and number arrays have no script form: never reached.
void placeTileOf(cocos2d::ShuffleTiles*, const Vec2&, RawBytes) {}
// A free function can stand in a row where a member would: the object comes in as the first
// parameter. T is there to give that parameter its class, so ShuffleTiles and TurnOffTiles each
// get an instance of their own from one definition.
template <class T>
void shuffleOf(T*, RawBytes, unsigned int) {}

} // namespace

// Rows many effects share: the amplitude pair, and "create" with
// "initWithDuration" of the class's one signature.
#define JSB_AMPLITUDE_ROWS(Class, F)                                                                               \
    JSB_ACTION_METHOD(Class, setAmplitudeRate, F)                                                                  \
    JSB_ACTION_METHOD(Class, getAmplitude, F)                                                                      \
    JSB_ACTION_METHOD(Class, getAmplitudeRate, F)                                                                  \
    JSB_ACTION_METHOD(Class, setAmplitude, F)
// Fits a class that declares one "initWithDuration", as the member is named without its signature.
// JSB_INIT_ROW(Lens3D, F) becomes JSB_ACTION_METHOD(Lens3D, initWithDuration, F). The row shadows
// the one on GridAction, whose arguments are just a duration and a size.
#define JSB_INIT_ROW(Class, F) JSB_ACTION_METHOD(Class, initWithDuration, F)
// For the effects with a movable centre: Lens3D, Ripple3D and Twirl. Rows follow one another with
// only a space between them, so a comma added here would end up between the expansions of F.
#define JSB_POSITION_ROWS(Class, F) JSB_ACTION_METHOD(Class, setPosition, F) JSB_ACTION_METHOD(Class, getPosition, F)

// "getGrid" is virtual, so on an effect it returns the kind of grid its branch builds. Effects
// without a row of their own, such as FadeOutTRTiles, reach this "initWithDuration" with a
// duration and a grid size through the chain.
#define JSB_GRID_ACTION_FUNCTIONS(F)                                                                               \
    F("getGrid", js_cocos2dx_GridAction_getGrid, (Method<&GridAction::getGrid>))                                   \
    F("initWithDuration", js_cocos2dx_GridAction_initWithDuration,                                                 \
      (Method<JSB_MEMBER(GridAction, initWithDuration, bool(float, const Size&))>))

// The two rows take different arguments: "initWithSize" wants the size first and then the
// duration, and cocos2d-x accepts only a 1 by 1 grid there. "initWithDuration" takes the duration
// alone and supplies that size itself. FlipY3D has an empty table and uses both rows from here.
#define JSB_FLIP_X3D_FUNCTIONS(F) JSB_ACTION_METHOD(FlipX3D, initWithSize, F) JSB_INIT_ROW(FlipX3D, F)
// Concavity and lens strength have rows on this effect alone; the position pair is the shared one.
#define JSB_LENS3D_FUNCTIONS(F)                                                                                    \
    JSB_ACTION_METHOD(Lens3D, setConcave, F) JSB_INIT_ROW(Lens3D, F) JSB_ACTION_METHOD(Lens3D, setLensEffect, F)   \
    JSB_ACTION_METHOD(Lens3D, getLensEffect, F) JSB_POSITION_ROWS(Lens3D, F)
// The amplitude pair with "initWithDuration" after the first of its rows.
#define JSB_AMPLITUDE_AROUND_INIT_ROWS(Class, F)                                                                   \
    JSB_ACTION_METHOD(Class, setAmplitudeRate, F) JSB_INIT_ROW(Class, F) JSB_ACTION_METHOD(Class, getAmplitude, F)  \
    JSB_ACTION_METHOD(Class, getAmplitudeRate, F) JSB_ACTION_METHOD(Class, setAmplitude, F)
// Gives the same five names as Waves3D has, but with "initWithDuration" second. Only the order in
// which F sees the rows differs.
#define JSB_LIQUID_FUNCTIONS(F) JSB_AMPLITUDE_AROUND_INIT_ROWS(Liquid, F)
#define JSB_JUMP_TILES3D_FUNCTIONS(F) JSB_AMPLITUDE_AROUND_INIT_ROWS(JumpTiles3D, F)
// The other three fades inherit these rows and differ through virtual overrides of testFunc and
// transformTile. In cocos2d-x the result of testFunc decides what happens to a tile: 0 turns it
// off, a value below 1 such as 0.5 goes to transformTile, and anything else turns it on.
#define JSB_FADE_OUT_TR_TILES_FUNCTIONS(F)                                                                         \
    JSB_ACTION_METHOD(FadeOutTRTiles, turnOnTile, F) JSB_ACTION_METHOD(FadeOutTRTiles, turnOffTile, F)             \
    JSB_ACTION_METHOD(FadeOutTRTiles, transformTile, F) JSB_ACTION_METHOD(FadeOutTRTiles, testFunc, F)
// Seven rows: the initialiser, four for the amplitude and two for the position.
#define JSB_RIPPLE3D_FUNCTIONS(F) JSB_INIT_ROW(Ripple3D, F) JSB_AMPLITUDE_ROWS(Ripple3D, F) JSB_POSITION_ROWS(Ripple3D, F)
#define JSB_SHUFFLE_TILES_FUNCTIONS(F)                                                                             \
    JSB_INIT_ROW(ShuffleTiles, F) JSB_ACTION_METHOD(ShuffleTiles, getDelta, F)                                     \
    F("placeTile", js_cocos2dx_ShuffleTiles_placeTile, (Method<&placeTileOf>))                                     \
    F("shuffle", js_cocos2dx_ShuffleTiles_shuffle, (Method<&shuffleOf<cocos2d::ShuffleTiles>>))
// The tile rows share their names with those of FadeOutTRTiles, but the class name passed to the
// macro keeps the native entry points apart.
#define JSB_TURN_OFF_TILES_FUNCTIONS(F)                                                                            \
    JSB_INIT_ROW(TurnOffTiles, F) JSB_ACTION_METHOD(TurnOffTiles, turnOffTile, F)                                  \
    JSB_ACTION_METHOD(TurnOffTiles, turnOnTile, F)                                                                 \
    F("shuffle", js_cocos2dx_TurnOffTiles_shuffle, (Method<&shuffleOf<cocos2d::TurnOffTiles>>))
// "create" has two overloads here, so the row lists both signatures. create(2, size, 7) fits the
// first, with 7 as the seed, and create(2, size) fits the second. The class is written with its
// namespace because no using declaration brings it in.
#define JSB_TURN_OFF_TILES_STATICS(F)                                                                              \
    F("create", js_cocos2dx_TurnOffTiles_create,                                                                   \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(cocos2d::TurnOffTiles, create,                                 \
                                                    cocos2d::TurnOffTiles*(float, const Size&, unsigned int))>,   \
                        Candidate<JSB_STATIC_MEMBER(cocos2d::TurnOffTiles, create,                                 \
                                                    cocos2d::TurnOffTiles*(float, const Size&))>>))
// The same seven names as on Ripple3D, in the same order.
#define JSB_TWIRL_FUNCTIONS(F) JSB_INIT_ROW(Twirl, F) JSB_AMPLITUDE_ROWS(Twirl, F) JSB_POSITION_ROWS(Twirl, F)

// The effects whose table is their one "initWithDuration" (and the amplitude pair).
#define JSB_SHAKY3D_FUNCTIONS(F) JSB_INIT_ROW(Shaky3D, F)
#define JSB_SHAKY_TILES3D_FUNCTIONS(F) JSB_INIT_ROW(ShakyTiles3D, F)
#define JSB_SHATTERED_TILES3D_FUNCTIONS(F) JSB_INIT_ROW(ShatteredTiles3D, F)
// The second argument is a number of columns, not a grid size: 5 gives a grid of 5 by 1.
#define JSB_SPLIT_COLS_FUNCTIONS(F) JSB_INIT_ROW(SplitCols, F)
// The count is of rows here, so 5 gives a grid of 1 by 5.
#define JSB_SPLIT_ROWS_FUNCTIONS(F) JSB_INIT_ROW(SplitRows, F)
#define JSB_WAVES3D_FUNCTIONS(F) JSB_INIT_ROW(Waves3D, F) JSB_AMPLITUDE_ROWS(Waves3D, F)
#define JSB_WAVES_TILES3D_FUNCTIONS(F) JSB_INIT_ROW(WavesTiles3D, F) JSB_AMPLITUDE_ROWS(WavesTiles3D, F)
// Amplitude can be changed on a finished action; the horizontal and vertical flags are set through
// "create" or "initWithDuration".
#define JSB_WAVES_FUNCTIONS(F) JSB_INIT_ROW(Waves, F) JSB_AMPLITUDE_ROWS(Waves, F)

// An effect with its prototype table and its "create" row.
#define JSB_EFFECT(Class, Parent, FUNCTIONS)                                                                       \
    JSB_CONSTRUCTED_ACTION(Class, #Class, Parent, FUNCTIONS, JSB_CREATE_ROW_##Class)

// JSB_EFFECT builds the name of the statics table by pasting the class name onto JSB_CREATE_ROW_,
// so each class it is used for needs a macro here, or the build fails. JSB_EFFECT(Waves, ...)
// looks for JSB_CREATE_ROW_Waves. A new effect needs this macro, a JSB_EFFECT line and an entry in
// JSB_GRID_CLASS_LIST after its parent.
#define JSB_CREATE_ROW_FlipX3D(F) JSB_ACTION_CREATE(FlipX3D, F)
// Needed although the class adds no methods: the row of FlipX3D would make a FlipX3D.
#define JSB_CREATE_ROW_FlipY3D(F) JSB_ACTION_CREATE(FlipY3D, F)
#define JSB_CREATE_ROW_Lens3D(F) JSB_ACTION_CREATE(Lens3D, F)
#define JSB_CREATE_ROW_Liquid(F) JSB_ACTION_CREATE(Liquid, F)
#define JSB_CREATE_ROW_JumpTiles3D(F) JSB_ACTION_CREATE(JumpTiles3D, F)
// Named directly by the PageTurn3D definition below, which does not go through JSB_EFFECT.
#define JSB_CREATE_ROW_PageTurn3D(F) JSB_ACTION_CREATE(PageTurn3D, F)
#define JSB_CREATE_ROW_FadeOutTRTiles(F) JSB_ACTION_CREATE(FadeOutTRTiles, F)
#define JSB_CREATE_ROW_FadeOutBLTiles(F) JSB_ACTION_CREATE(FadeOutBLTiles, F)
#define JSB_CREATE_ROW_FadeOutUpTiles(F) JSB_ACTION_CREATE(FadeOutUpTiles, F)
#define JSB_CREATE_ROW_FadeOutDownTiles(F) JSB_ACTION_CREATE(FadeOutDownTiles, F)
#define JSB_CREATE_ROW_Ripple3D(F) JSB_ACTION_CREATE(Ripple3D, F)
#define JSB_CREATE_ROW_Shaky3D(F) JSB_ACTION_CREATE(Shaky3D, F)
#define JSB_CREATE_ROW_ShakyTiles3D(F) JSB_ACTION_CREATE(ShakyTiles3D, F)
#define JSB_CREATE_ROW_ShatteredTiles3D(F) JSB_ACTION_CREATE(ShatteredTiles3D, F)
#define JSB_CREATE_ROW_ShuffleTiles(F) JSB_ACTION_CREATE(ShuffleTiles, F)
#define JSB_CREATE_ROW_SplitCols(F) JSB_ACTION_CREATE(SplitCols, F)
#define JSB_CREATE_ROW_SplitRows(F) JSB_ACTION_CREATE(SplitRows, F)
// The one entry that does not use JSB_ACTION_CREATE, because of its two overloads.
#define JSB_CREATE_ROW_TurnOffTiles(F) JSB_TURN_OFF_TILES_STATICS(F)
#define JSB_CREATE_ROW_Twirl(F) JSB_ACTION_CREATE(Twirl, F)
#define JSB_CREATE_ROW_Waves3D(F) JSB_ACTION_CREATE(Waves3D, F)
#define JSB_CREATE_ROW_WavesTiles3D(F) JSB_ACTION_CREATE(WavesTiles3D, F)
#define JSB_CREATE_ROW_Waves(F) JSB_ACTION_CREATE(Waves, F)

// The three classes that only serve as parents refuse construction and have no "create". The
// second argument sets the prototype chain: FadeOutDownTiles goes to FadeOutUpTiles,
// FadeOutTRTiles, TiledGrid3DAction, GridAction and then ActionInterval. The order of these lines
// does not set the order of registration; that comes from JSB_GRID_CLASS_LIST, which puts each
// parent before its children.
JSB_REFUSING_ACTION(GridAction, ActionInterval, JSB_GRID_ACTION_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_REFUSING_ACTION(Grid3DAction, GridAction, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_REFUSING_ACTION(TiledGrid3DAction, GridAction, JSB_NO_FUNCTIONS, JSB_NO_FUNCTIONS)
JSB_EFFECT(FlipX3D, Grid3DAction, JSB_FLIP_X3D_FUNCTIONS)
JSB_EFFECT(FlipY3D, FlipX3D, JSB_NO_FUNCTIONS)
JSB_EFFECT(Lens3D, Grid3DAction, JSB_LENS3D_FUNCTIONS)
JSB_EFFECT(Liquid, Grid3DAction, JSB_LIQUID_FUNCTIONS)
JSB_EFFECT(JumpTiles3D, TiledGrid3DAction, JSB_JUMP_TILES3D_FUNCTIONS)
JSB_EFFECT(FadeOutTRTiles, TiledGrid3DAction, JSB_FADE_OUT_TR_TILES_FUNCTIONS)
JSB_EFFECT(FadeOutBLTiles, FadeOutTRTiles, JSB_NO_FUNCTIONS)
JSB_EFFECT(FadeOutUpTiles, FadeOutTRTiles, JSB_NO_FUNCTIONS)
JSB_EFFECT(FadeOutDownTiles, FadeOutUpTiles, JSB_NO_FUNCTIONS)
JSB_EFFECT(Ripple3D, Grid3DAction, JSB_RIPPLE3D_FUNCTIONS)
JSB_EFFECT(Shaky3D, Grid3DAction, JSB_SHAKY3D_FUNCTIONS)
JSB_EFFECT(ShakyTiles3D, TiledGrid3DAction, JSB_SHAKY_TILES3D_FUNCTIONS)
JSB_EFFECT(ShatteredTiles3D, TiledGrid3DAction, JSB_SHATTERED_TILES3D_FUNCTIONS)
JSB_EFFECT(ShuffleTiles, TiledGrid3DAction, JSB_SHUFFLE_TILES_FUNCTIONS)
JSB_EFFECT(SplitCols, TiledGrid3DAction, JSB_SPLIT_COLS_FUNCTIONS)
JSB_EFFECT(SplitRows, TiledGrid3DAction, JSB_SPLIT_ROWS_FUNCTIONS)
JSB_EFFECT(TurnOffTiles, TiledGrid3DAction, JSB_TURN_OFF_TILES_FUNCTIONS)
JSB_EFFECT(Twirl, Grid3DAction, JSB_TWIRL_FUNCTIONS)
JSB_EFFECT(Waves3D, Grid3DAction, JSB_WAVES3D_FUNCTIONS)
JSB_EFFECT(WavesTiles3D, TiledGrid3DAction, JSB_WAVES_TILES3D_FUNCTIONS)
JSB_EFFECT(Waves, Grid3DAction, JSB_WAVES_FUNCTIONS)

// Made only through its "create": a script constructs it only while the
// host initialises.
JSB_DEFINE_CLASS(js_cocos2dx, PageTurn3D, "PageTurn3D", cocos2d::PageTurn3D, "cocos2d::PageTurn3D",
                 js_cocos2dx_Grid3DAction_prototype, guardedConstructor<cocos2d::PageTurn3D>, JSB_NO_FUNCTIONS,
                 JSB_CREATE_ROW_PageTurn3D)

#define JSB_REGISTER_GRID_CLASS(Class) js_cocos2dx_##Class##_register(cx, ns);

void js_cocos2dx_grids_register(JSContext* cx, JS::HandleObject ns) { JSB_GRID_CLASS_LIST(JSB_REGISTER_GRID_CLASS) }
