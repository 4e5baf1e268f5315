#pragma once

#include <string>

// The script method that receives an input event, by the event's code; the
// empty string for a code outside the table.
std::string touchFunctionName(int code);   // 0..3: began, moved, ended, cancelled
std::string touchesFunctionName(int code); // 0..3, for all touches at once
std::string mouseFunctionName(int code);   // 1..4: down, up, move, scroll
