// Checks points of a captured frame: pixel-check <file.png> <tolerance> <x,y=r,g,b,a>...
#include "PixelProbe.h"

#include <cstdio>
#include <cstdlib>

// Exits with 0 when all points match, 1 when the image cannot be read or a point differs, and 2
// for bad arguments.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: pixel-check <file.png> <tolerance> <x,y=r,g,b,a>...\n");
        return 2;
    }
    pixels::Image image;
    if (!pixels::readPng(argv[1], &image)) {
        std::fprintf(stderr, "pixel-check: cannot read %s\n", argv[1]);
        return 1;
    }
    const int tolerance = std::atoi(argv[2]);
    int failures = 0;
    // A mismatch is counted and the loop goes on, so one run reports every differing point; a
    // malformed point ends the run at once.
    for (int i = 3; i < argc; ++i) {
        int x = 0;
        int y = 0;
        pixels::Rgba expected;
        if (!pixels::parsePoint(argv[i], &x, &y, &expected)) {
            std::fprintf(stderr, "pixel-check: malformed point %s\n", argv[i]);
            return 2;
        }
        // A point outside the image reads as -1 in each channel, which no colour from 0 to 255
        // equals.
        const pixels::Rgba actual = image.at(x, y);
        if (!pixels::near(actual, expected, tolerance)) {
            std::printf("pixel-check: at %d,%d found %s, expected %s\n", x, y, pixels::describe(actual).c_str(),
                        pixels::describe(expected).c_str());
            ++failures;
        }
    }
    if (failures == 0) std::printf("pixel-check: %d points match\n", argc - 3);
    return failures == 0 ? 0 : 1;
}
