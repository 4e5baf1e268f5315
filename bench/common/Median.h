#pragma once

#include <algorithm>
#include <vector>

namespace benchstats {

// The middle one of the values (the upper of the two middle ones of an even
// count); zero when there are none.
template <typename T>
T median(std::vector<T> values) {
    if (values.empty()) return T();
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace benchstats
