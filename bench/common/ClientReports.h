#pragma once

#include <string>
#include <vector>

// The lines that the client prints for benchmarks that watch a long run.
namespace clientreports {

// The settings of such a run: `frames` frames of 1/60 s of game time each,
// run back to back, a frame report every `reportEvery`, the collection
// report at the end, silent audio.
std::vector<std::string> watchedRunSettings(int frames, int reportEvery);

// ENGINE_REPORT_FRAMES: "Frames: N, longest of the last M: W ms, C ms of
// the main thread".
struct FrameReport {
    long frames = 0;
    double longestWallMs = 0;
    double longestCpuMs = 0;
};
bool readFrameReport(const std::string& line, FrameReport* report);

// SCRIPT_REPORT_COLLECTIONS, as the host's context ends: "Collections: N,
// longest slice W ms, C ms of the main thread; longest nursery collection
// W ms, C ms of the main thread; most in a frame C ms of the main thread".
struct CollectionReport {
    long collections = -1;
    double longestSliceWallMs = 0;
    double longestSliceCpuMs = 0;
    double longestNurseryWallMs = 0;
    double longestNurseryCpuMs = 0;
    double mostInFrameCpuMs = 0;
};
bool readCollectionReport(const std::string& line, CollectionReport* report);

} // namespace clientreports
