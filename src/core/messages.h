// The texts Quorvel writes: the console greeting and refusal, and the panels' credits footer.
#pragma once

#include "core/build_config.h"

#define QUORVEL_AUTHOR "BARDO_KELLAN"

inline constexpr char kGreeting[] =
    "{FFA0661D}[" QUORVEL_WEBSITE "] {FFFFFF}Quorvel by {FFA0661D}" QUORVEL_AUTHOR ".";
inline constexpr char kRefusal[] =
    "{FFA0661D}Quorvel {FF32CD32}doesn't work {FFA0661D}with SF version {FF32CD32}< 5.3";

// The footer as printed (its tags colour the labels) and as measured by the recall panel.
inline constexpr char kCreditsTagged[] = "{FFA0661D}Author: {B4FFFFFF}" QUORVEL_AUTHOR
                                         " {FFA0661D}Visit website: {B4FFFFFF}" QUORVEL_WEBSITE;
inline constexpr char kCreditsPlain[] =
    "Author: " QUORVEL_AUTHOR " Visit website: " QUORVEL_WEBSITE;
