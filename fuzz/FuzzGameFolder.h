#pragma once

#include "files/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A game folder of the fuzz run's own in the temporary folder, where the
// engine's file layer looks for files; removed when the run ends.
class FuzzGameFolder {
public:
    FuzzGameFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-game-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        cocos2d::FileUtils::getInstance()->setSearchPaths({path_});
    }
    ~FuzzGameFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    void write(const std::string& name, const uint8_t* bytes, size_t size) const {
        std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
    }

private:
    std::string path_;
};
