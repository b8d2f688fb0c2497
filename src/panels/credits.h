// The credits footer both panels end with: the author and the web site.
#pragma once

#include "build_config.h"

#define QUORVEL_AUTHOR "BARDO_KELLAN"

// The footer as printed (its tags colour the labels) and as measured by the recall panel.
inline constexpr char kCreditsTagged[] = "{FFA0661D}Author: {B4FFFFFF}" QUORVEL_AUTHOR
                                         " {FFA0661D}Visit website: {B4FFFFFF}" QUORVEL_WEBSITE;
inline constexpr char kCreditsPlain[] =
    "Author: " QUORVEL_AUTHOR " Visit website: " QUORVEL_WEBSITE;
