// The statistic the results are read by: other work on the machine only ever adds time, so over
// repetitions the least time is the cost. Registered on every benchmark as "min".
#pragma once

#include <algorithm>
#include <vector>

namespace bench {

inline double least(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

}  // namespace bench
