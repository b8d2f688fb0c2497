// The console texts Quorvel writes at start-up: the greeting and the refusal.
#pragma once

#include "build_config.h"
#include "panels/credits.h"

inline constexpr char kGreeting[] =
    "{FFA0661D}[" QUORVEL_WEBSITE "] {FFFFFF}Quorvel by {FFA0661D}" QUORVEL_AUTHOR ".";
inline constexpr char kRefusal[] =
    "{FFA0661D}Quorvel {FF32CD32}doesn't work {FFA0661D}with SF version {FF32CD32}< 5.3";
