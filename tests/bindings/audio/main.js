require("../../script-support/check.js");

// sound/music.ogg and sound/effect.wav are one-second tones.
var AudioEngine = cc.AudioEngine;
var prefix = "js_cocos2dx_SimpleAudioEngine_";

// ---- the singleton ----
var audio = AudioEngine.getInstance();
check("getInstance gives the same object", AudioEngine.getInstance(), audio);
checkThrows("getInstance with an argument", function () { AudioEngine.getInstance(1); },
             prefix + "getInstance : wrong number of arguments");
check("declared lengths", [AudioEngine.getInstance.length, audio.playEffect.length, audio.stopMusic.length,
                           audio.playMusic.length, audio.pauseMusic.length].join(), "0,1,0,1,0");

// ---- music ----
check("no music yet", audio.isMusicPlaying(), false);
check("willPlayMusic", audio.willPlayMusic(), true);
audio.preloadMusic("sound/music.ogg");
audio.playMusic("sound/music.ogg", "0");
check("music plays (a non-empty string loops)", audio.isMusicPlaying(), true);
audio.pauseMusic();
check("paused music is not playing", audio.isMusicPlaying(), false);
audio.resumeMusic();
audio.rewindMusic();
check("resumed and rewound", audio.isMusicPlaying(), true);
checkThrows("stopMusic with two arguments", function () { audio.stopMusic(true, 1); },
             prefix + "stopBackgroundMusic : wrong number of arguments: 2, was expecting 0");
audio.stopMusic();
check("stopped", audio.isMusicPlaying(), false);
audio.playMusic("sound/missing.ogg");
check("music that does not resolve plays nothing", audio.isMusicPlaying(), false);
checkThrows("playMusic without a path", function () { audio.playMusic(); },
             prefix + "playBackgroundMusic : wrong number of arguments: 0, was expecting 1");

// ---- volumes ----
check("music volume starts full", audio.getMusicVolume(), 1);
audio.setMusicVolume("0.5");
check("music volume from a numeric string", audio.getMusicVolume(), 0.5);
checkThrows("music volume from undefined", function () { audio.setMusicVolume(undefined); },
             prefix + "setBackgroundMusicVolume : Error processing arguments");
audio.setEffectsVolume(0.1);
check("effects volume in single precision", audio.getEffectsVolume(), Math.fround(0.1));

// ---- effects ----
var first = audio.playEffect("sound/effect.wav");
check("an effect id is a positive integer", first > 0 && first === (first | 0), true);
checkThrows("playEffect with a pitch that is no number", function () { audio.playEffect("sound/effect.wav", true, "abc"); },
             prefix + "playEffect : Error processing arguments");
checkThrows("playEffect with six arguments", function () { audio.playEffect("sound/effect.wav", false, 1, 0, 1, 1); },
             prefix + "playEffect : wrong number of arguments: 6, was expecting 1");
var second = audio.playEffect("sound/effect.wav", false, 2, -1, 0.5);
check("the refused calls played nothing", second, first + 1);
audio.pauseEffect(second);
audio.resumeEffect(second);
audio.stopEffect(second);
audio.pauseAllEffects();
audio.resumeAllEffects();
audio.stopAllEffects();
check("a path that does not resolve gives 0", audio.playEffect("sound/missing.wav"), 0);
audio.preloadEffect("sound/effect.wav");
audio.unloadEffect("sound/effect.wav");

// ---- calls without the engine's native ----
checkThrows("the prototype has no native", function () { AudioEngine.prototype.setMusicVolume(1); },
             prefix + "setBackgroundMusicVolume : Invalid Native Object");
checkThrows("a plain object has no native", function () { audio.setMusicVolume.call({}, 1); },
             prefix + "setBackgroundMusicVolume : Invalid Native Object");
checkThrows("a node is not the audio engine", function () { audio.setMusicVolume.call(new cc.Node(), 1); },
             prefix + "setBackgroundMusicVolume : Error processing arguments");

// ---- end ----
checkThrows("end with an argument", function () { AudioEngine.end(1); }, prefix + "end : wrong number of arguments");
AudioEngine.end();
checkThrows("the old object after end", function () { audio.getMusicVolume(); },
             prefix + "getBackgroundMusicVolume : Invalid Native Object");
var fresh = AudioEngine.getInstance();
check("getInstance after end makes a new object", fresh !== audio, true);
check("and a new engine", fresh.getMusicVolume(), 1);

summary("audio bindings");

// The client exits with this sound still playing.
fresh.playMusic("sound/music.ogg", true);
fresh.playEffect("sound/effect.wav", true);
