#pragma once

#include <cstddef>
#include <string>

// A JSON array of random finite doubles (any bit pattern), each written
// with the fewest digits that read back as it, as JSON.stringify writes it.
// The same seed gives the same list.
std::string randomDoubleList(std::size_t count, unsigned seed);
