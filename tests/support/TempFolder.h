#pragma once

#include <string>

// A fresh folder under the temporary folder, removed with everything in it
// when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // Writes a file (creating its folders); returns its full path.
    std::string write(const std::string& relativePath, const std::string& content) const;
    std::string pathOf(const std::string& relativePath) const { return path_ + "/" + relativePath; }

private:
    std::string path_;
};

// What a file holds (empty when it cannot be read), and whether anything
// (a link too) stands at a path.
std::string contentOfFile(const std::string& path);
bool pathIsTaken(const std::string& path);
