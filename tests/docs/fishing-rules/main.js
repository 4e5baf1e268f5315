// The rules that docs/scripting.md gives for the fishing game's classes:
// how the data files are read (the files under fish/ are described beside
// each check) and the calls that take no argument count rule.
require("../../script-support/check.js");
var fish = new TqFishScript_AUTO();
fish.SetRootFolderPath("fish/");

// Pairs each block's id with its records, sorted by id: the arrays follow
// no particular order of blocks.
function blocks(ids, sizes, records) {
    var out = [], at = 0;
    ids.forEach(function (id, i) {
        out.push(id + ": " + records.slice(at, at + sizes[i]).join(" "));
        at += sizes[i];
    });
    return out.sort().join(" | ");
}
function columns(arrays) {
    return arrays[0].map(function (_, i) { return arrays.map(function (a) { return a[i]; }).join(","); });
}

// Track/TrackNormal.bytes: track 7 of the points (-3, 4) at 90.7 degrees and
// (32767, -32768) at -0.5; a block of id 0 that claims 5 points; track 2 of
// no points; track 9 of (1, 2) at 45.9; track 7 again.
var t = fish.LoadNormalTrackBind();
check("tracks: whole angles, empty blocks dropped, the first of an id kept",
      blocks(t.TrackIDArr, t.TrackSizeArr, columns([t.TrackXArr, t.TrackYArr, t.TrackAngle])),
      "7: -3,4,90 32767,-32768,0 | 9: 1,2,45");

// Lineup/Lineup.bytes: lineup 5 of a group from frame 10 to 0xFFFFFFFF with
// the item count 0xFF, and a group from 20 to 30 of one item (script id
// 0xFFFF, appear frame 0x80000000, main id 6); a block of id 0 that claims 3
// groups; lineup 6 of no groups; lineup 8 of a group from 1 to 2, then
// lineup 8 again of a group from 3 to 4 with the item count 0x80.
var l = fish.LoadFishLineupInfoBind();
check("lineups: signed fields, a negative item count is no items, the last of an id kept",
      blocks(l.LineupIDArr, l.LineupSizeArr,
             columns([l.LineupStartFrameArr, l.LineupEndFrameArr, l.LineupOnSectionLineupSizeArr])),
      "5: 10,-1,0 20,30,1 | 8: 3,4,0");
check("lineup items", JSON.stringify([l.LineupScriptIDArr, l.LineupScriptAppearFrameArr, l.LineupScriptMainIDArr]),
      "[[-1],[-2147483648],[6]]");

// RandSwatch/RandSwatch_1.bytes: swatch 0x101 of one item (fish type 0xFFFF,
// track id 0xFFFF, script 3, group track 4, frame -7, main id 8), then
// swatch 0x201 of one item.
check("swatches: the id's low byte, the first kept, signed and unsigned 16 bits",
      JSON.stringify(fish.LoadFishRandSwatchBind(1)),
      '{"RandSwatchIDArr":[1],"RandSwatchSize":[1],"FishTypeArr":[-1],"TrackIDArr":[65535],"ScriptIDArr":[3],' +
      '"FishGroupTrackIDArr":[4],"ApparrFrameArr":[-7],"FishMainIDArr":[8]}');

// Script/Script.bytes: two scripts are announced, the file ends after the
// first: 0x8001 of one item (frame -1, track and fish type 0xFFFF, x -4, y 5).
check("scripts: a file cut short gives what comes before the cut",
      JSON.stringify(fish.LoadFishScriptInfoBind()),
      '{"ScriptIDArr":[32769],"ScriptSizeArr":[1],"AppearFrameArr":[-1],"TrackIDArr":[65535],' +
      '"ScriptFishTypeArr":[65535],"ScriptXArr":[-4],"ScriptYArr":[5]}');

// A missing file: every array empty. RandSwatch_2.bytes does not exist.
check("a missing file gives empty arrays", JSON.stringify(fish.LoadFishRandSwatchBind(2)),
      '{"RandSwatchIDArr":[],"RandSwatchSize":[],"FishTypeArr":[],"TrackIDArr":[],"ScriptIDArr":[],' +
      '"FishGroupTrackIDArr":[],"ApparrFrameArr":[],"FishMainIDArr":[]}');

// Loaded data stays until it is released, whatever the folder says.
fish.SetRootFolderPath("elsewhere/");
check("a second load keeps what is loaded", fish.LoadNormalTrackBind().TrackIDArr.length, 2);
fish.ReleaseNormalTrackBind();
check("after a release the file is read again", fish.LoadNormalTrackBind().TrackIDArr.length, 0);

// The two calls that ignore a wrong argument count.
fish.SetRootFolderPath("fish/");
check("SetRootFolderPath() does nothing", fish.SetRootFolderPath(), undefined);
fish.ReleaseScriptInfoBind();
check("so the folder is still fish/", fish.LoadFishScriptInfoBind().ScriptIDArr.length, 1);
check("LoadFishRandSwatchBind(1, 2) does nothing", fish.LoadFishRandSwatchBind(1, 2), undefined);
checkThrows("the others throw", function () { fish.LoadNormalTrackBind(1); },
            "invalid call: TqFishScript_AUTO::LoadNormalTrackBind");

// The sound manager keeps the volumes as they are set.
var sound = new TqSoundManager_AUTO();
check("volumes start at 1", sound.GetBackgroundMusicVolume() + " " + sound.GetEffectsVolume(), "1 1");
sound.SetBackgroundMusicVolume(2);
sound.SetEffectsVolume(-1);
check("volumes read back as set", sound.GetBackgroundMusicVolume() + " " + sound.GetEffectsVolume(), "2 -1");
check("an effect that does not play", sound.PlayEffect("none.wav", false), 4294967295);

log("fishing rules done");
