// The credits footer as the plugin prints and measures it with the default settings (the build's
// web site, the default palette), spelt out for the tests and fuzzers that expect it.
#pragma once

#include "build_config.h"
#include "panels/credits.h"

namespace quorvel::test {

inline constexpr char kCreditsTagged[] = "{FFA0661D}Author: {B4FFFFFF}" QUORVEL_AUTHOR
                                         " {FFA0661D}Visit website: {B4FFFFFF}" QUORVEL_WEBSITE;
inline constexpr char kCreditsPlain[] =
    "Author: " QUORVEL_AUTHOR " Visit website: " QUORVEL_WEBSITE;

}  // namespace quorvel::test
