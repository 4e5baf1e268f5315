/*
 * Makes a uniquely named temporary folder, mkdtemp filling in the X's of the pattern in place, and
 * copies the game into it.
 */
#include "GameCopy.h"

#include <cstdlib>

namespace fs = std::filesystem;

fs::path copyGame(const fs::path& game, const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    const fs::path folder(pattern);
    fs::copy(game, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return folder;
}
