// The fishing game's helpers: its data files and its sounds.
var fish = new TqFishScript_AUTO();
fish.SetRootFolderPath("fish/"); // holds Track/, Lineup/, Script/ and RandSwatch/

var tracks = fish.LoadNormalTrackBind(); // fish/Track/TrackNormal.bytes
var at = 0;
tracks.TrackIDArr.forEach(function (id, i) {
    var points = [];
    for (var p = at; p < at + tracks.TrackSizeArr[i]; p++) {
        points.push(tracks.TrackXArr[p] + "," + tracks.TrackYArr[p] + " at " + tracks.TrackAngle[p]);
    }
    at += tracks.TrackSizeArr[i];
    log("track " + id + ": " + points.join("; "));
});
fish.ReleaseNormalTrackBind(); // the next load reads the file again

var sound = new TqSoundManager_AUTO();
sound.SetFolderPath("sound/");
var effect = sound.PlayEffect("hit.wav", false); // not looped; gives the effect's id
log("effect playing: " + sound.IsPlayingEffect(effect));
sound.StopEffect(effect);
log("effect playing: " + sound.IsPlayingEffect(effect));
