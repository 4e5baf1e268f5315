// Both fishing classes through the client: the data class's result arrays,
// the widening of the fields, its argument-count quirks and messages (the
// data files are described in expected.txt); the sound manager's ids, the
// state of music and effects as scripts see it, volumes and messages.
require('../../script-support/check.js');
// Pairs each entry with its records, in id order, whatever order the map walked.
function grouped(ids, sizes, records) {
    var out = [], at = 0;
    for (var i = 0; i < ids.length; i++) {
        out.push(ids[i] + ':' + records.slice(at, at + sizes[i]).join(' '));
        at += sizes[i];
    }
    return out.sort().join(' | ');
}
function zip(arrays) {
    return arrays[0].map(function (_, i) { return arrays.map(function (a) { return a[i]; }).join('/'); });
}

var fish = new TqFishScript_AUTO();
check('the bare relative path without a root folder', JSON.stringify(fish.LoadNormalTrackBind().TrackIDArr), '[1]');
fish.ReleaseNormalTrackBind();
fish.SetRootFolderPath('fish/');

var t = fish.LoadNormalTrackBind();
check('track properties', Object.keys(t).join(), 'TrackIDArr,TrackSizeArr,TrackXArr,TrackYArr,TrackAngle');
check('tracks', grouped(t.TrackIDArr, t.TrackSizeArr, zip([t.TrackXArr, t.TrackYArr, t.TrackAngle])),
      '3:-5/6/90 7/-8/0 | 9:100/200/45');

var l = fish.LoadFishLineupInfoBind();
check('lineup properties', Object.keys(l).join(),
      'LineupIDArr,LineupSizeArr,LineupStartFrameArr,LineupEndFrameArr,LineupOnSectionLineupSizeArr,' +
      'LineupScriptIDArr,LineupScriptAppearFrameArr,LineupScriptMainIDArr');
check('lineups', JSON.stringify([l.LineupIDArr, l.LineupSizeArr, l.LineupStartFrameArr, l.LineupEndFrameArr,
                                 l.LineupOnSectionLineupSizeArr, l.LineupScriptIDArr, l.LineupScriptAppearFrameArr,
                                 l.LineupScriptMainIDArr]),
      '[[7],[2],[10,-1],[20,40],[0,1],[-1],[5],[6]]');

var s = fish.LoadFishRandSwatchBind(2);
check('swatch properties', Object.keys(s).join(),
      'RandSwatchIDArr,RandSwatchSize,FishTypeArr,TrackIDArr,ScriptIDArr,FishGroupTrackIDArr,ApparrFrameArr,FishMainIDArr');
check('swatches keyed by the low byte, first kept', JSON.stringify(s),
      '{"RandSwatchIDArr":[1],"RandSwatchSize":[1],"FishTypeArr":[-3],"TrackIDArr":[65535],"ScriptIDArr":[12],' +
      '"FishGroupTrackIDArr":[13],"ApparrFrameArr":[14],"FishMainIDArr":[15]}');
s = fish.LoadFishRandSwatchBind('3');
check('a swatch load replaces the last; a cut record is left out', JSON.stringify([s.RandSwatchIDArr, s.RandSwatchSize, s.FishMainIDArr]),
      '[[4],[2],[6,12]]');

var c = fish.LoadFishScriptInfoBind();
check('scripts', JSON.stringify(c),
      '{"ScriptIDArr":[32769],"ScriptSizeArr":[1],"AppearFrameArr":[300],"TrackIDArr":[65535],' +
      '"ScriptFishTypeArr":[2],"ScriptXArr":[-4],"ScriptYArr":[5]}');

fish.SetRootFolderPath('nowhere/');
check('loaded data stays', fish.LoadNormalTrackBind().TrackIDArr.length, 2);
check('release gives no result', fish.ReleaseNormalTrackBind(), undefined);
check('after a release the new folder is read', fish.LoadNormalTrackBind().TrackIDArr.length, 0);
check('swatch without an argument', fish.LoadFishRandSwatchBind(), undefined);

check('swatch index that is no number', thrown(function () { fish.LoadFishRandSwatchBind('three'); }),
      'TqFishScript_AUTO LoadFishRandSwatchBind : Error processing arguments');
check('root folder that is no string', thrown(function () { fish.SetRootFolderPath({}); }),
      'TqFishScript_AUTO SetRootFolderPath : Error processing arguments');
check('track release with an argument', thrown(function () { fish.ReleaseNormalTrackBind(1); }),
      'invalid call: TqFishScript_AUTO::ReleaseNormalTrackBind');
check('swatch release with an argument', thrown(function () { fish.ReleaseFishRandSwatchBind(1); }),
      'invalid call: TqFishScript_AUTO::ReleaseFishRandSwatchBind');
check('foreign this of the data class', thrown(function () { fish.LoadNormalTrackBind.call({}); }),
      'Invalid object call for function LoadNormalTrackBind');


var sound = new TqSoundManager_AUTO();
sound.SetFolderPath('sound/');
check('no music yet', sound.GetCurrentBackgroundMusicID(), -1);
check('volumes start full', sound.GetEffectsVolume() + ' ' + sound.GetBackgroundMusicVolume(), '1 1');

check('music gives no id', sound.PlayBackgroundMusic('bgm.mp3'), undefined);
var music = sound.GetCurrentBackgroundMusicID();
check('music plays', sound.IsPlayingEffect(music), true);
sound.PauseBackgroundMusic();
check('paused music is not playing', sound.IsPlayingEffect(music), false);
sound.ResumeBackgrounMusic();
check('resumed', sound.IsPlayingEffect(music), true);

var effect = sound.PlayEffect('hit.wav', false);
check('effect plays', sound.IsPlayingEffect(effect), true);
check('never issued id', sound.IsPlayingEffect(effect + 1000), false);
sound.StopEffect(effect);
check('stopped effect', sound.IsPlayingEffect(effect), false);
check('missing effect file', sound.PlayEffect('none.wav', true), 4294967295);

sound.PlayEffect('hit.wav', true);
sound.StopAllEffects();
check('stop all stops the music', sound.IsPlayingEffect(music), false);
check('and keeps its id', sound.GetCurrentBackgroundMusicID(), music);

sound.SetBackgroundMusicVolume(0.1);
check('single-precision volume', sound.GetBackgroundMusicVolume(), 0.10000000149011612);
sound.SetBackgroundMusicVolume('0.3');
check('numeric string volume', sound.GetBackgroundMusicVolume(), Math.fround(0.3));

check('effect with its name alone', thrown(function () { sound.PlayEffect('hit.wav'); }),
      'TqSoundManager_AUTO_PlayEffect : wrong number of arguments: 1, was expecting 2');
check('stop all with an argument', thrown(function () { sound.StopAllEffects(1); }),
      'TqSoundManager_AUTO : wrong number of arguments: 1, was expecting 0');
check('music name that is no string', thrown(function () { sound.PlayBackgroundMusic({}); }),
      'CTqSoundManager_AUTO_PlayBackgroundMusic : Error processing arguments');
check('volume that is no number', thrown(function () { sound.SetBackgroundMusicVolume('loud'); }),
      'TqSoundManager_AUTO_SetBackgroundMusicVolume : Error processing arguments');
check('preload name that is no string', thrown(function () { sound.PreloadEffect(null); }),
      'jTqSoundManager_AUTO_PreloadEffect : Error processing arguments');
check('foreign this of the sound manager', thrown(function () { sound.GetEffectsVolume.call(new TqFishScript_AUTO()); }),
      'Invalid object call for function GetEffectsVolume');

// These refuse an argument with an error the script catches.
['ReleaseLineupInfoBind', 'ReleaseScriptInfoBind', 'LoadNormalTrackBind', 'LoadFishScriptInfoBind',
 'LoadFishLineupInfoBind'].forEach(function (name) {
    check(name + ' with an argument', thrown(function () { fish[name](1); }),
          'invalid call: TqFishScript_AUTO::' + name);
});
Promise.resolve().then(function () { log('fishing done'); });
