// The invariant check.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
