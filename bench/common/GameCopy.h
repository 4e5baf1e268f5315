#pragma once

#include <filesystem>
#include <string>

// A copy of a game folder for one run of the client, in a new folder of the
// temporary folder named after `prefix`; empty when it cannot be made. The
// run writes its settings beside the game's files and removes the copy.
std::filesystem::path copyGame(const std::filesystem::path& game, const std::string& prefix);
