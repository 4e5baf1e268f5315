#pragma once

#include <string>

// A name as the encoder prints it, on one line whatever bytes it holds: a
// backslash as "\\", a tab, a line feed and a carriage return as "\t", "\n"
// and "\r", every other byte below 0x20 and 0x7f as "\xHH" (two hexadecimal
// digits, lower case); every other byte as it is. No two names print alike.
std::string escapedName(const std::string& name);
