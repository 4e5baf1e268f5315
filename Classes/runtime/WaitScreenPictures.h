#pragma once

#include <cstddef>

// The waiting screen's pictures, PNG files carried inside the program
// (Classes/runtime/pictures, drawn by tools/make-runtime-pictures.py).
namespace runtime::pictures {

extern const unsigned char landscapeBackground[];
extern const std::size_t landscapeBackgroundSize;
extern const unsigned char portraitBackground[];
extern const std::size_t portraitBackgroundSize;
extern const unsigned char playButton[];
extern const std::size_t playButtonSize;
extern const unsigned char playGlow[];
extern const std::size_t playGlowSize;

} // namespace runtime::pictures
