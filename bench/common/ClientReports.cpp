/*
 * Builds the environment that makes the client print its reports, and parses those lines with
 * sscanf, whose count of converted values tells whether a line matched.
 */
#include "ClientReports.h"

#include <cstdio>

namespace clientreports {

std::vector<std::string> watchedRunSettings(int frames, int reportEvery) {
    return {"ENGINE_FRAME_LIMIT=" + std::to_string(frames), "ENGINE_FRAME_STEP=0.0166667",
            "ENGINE_REPORT_FRAMES=" + std::to_string(reportEvery), "SCRIPT_REPORT_COLLECTIONS=1",
            "ENGINE_AUDIO=null"};
}

bool readFrameReport(const std::string& line, FrameReport* report) {
    long every = 0;
    // Four counts the value read into `every`, which is then dropped.
    return std::sscanf(line.c_str(), "Frames: %ld, longest of the last %ld: %lf ms, %lf ms", &report->frames, &every,
                       &report->longestWallMs, &report->longestCpuMs) == 4;
}

// A line that doesn't begin with "Collections:" fails before the first conversion and leaves the
// report as it was, so runGame can pass the same one for each line.
bool readCollectionReport(const std::string& line, CollectionReport* report) {
    return std::sscanf(line.c_str(),
                       "Collections: %ld, longest slice %lf ms, %lf ms of the main thread; longest nursery "
                       "collection %lf ms, %lf ms of the main thread; most in a frame %lf ms",
                       &report->collections, &report->longestSliceWallMs, &report->longestSliceCpuMs,
                       &report->longestNurseryWallMs, &report->longestNurseryCpuMs, &report->mostInFrameCpuMs) == 6;
}

} // namespace clientreports
