// Writes the builder fixtures into a folder:  ccb_write_fixtures FOLDER
// (the script test's game, the soak benchmark and the fuzz seeds hold
// copies; the builder tests check that the copies match).
#include "CCBFixtures.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (const CCBFixtureFile& file : ccbFixtureFiles()) {
        std::ofstream out(std::string(argv[1]) + "/" + file.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", file.name.c_str());
            return 1;
        }
    }
    return 0;
}
