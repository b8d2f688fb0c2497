// The console texts Quorvel writes at start-up: the greeting, the refusal and the missing font.
#pragma once

#include "build_config.h"
#include "panels/credits.h"

inline constexpr char kGreeting[] =
    "{FFA0661D}[" QUORVEL_WEBSITE "] {FFFFFF}Quorvel by {FFA0661D}" QUORVEL_AUTHOR ".";
inline constexpr char kRefusal[] =
    "{FFA0661D}Quorvel {FF32CD32}doesn't work {FFA0661D}with SF version {FF32CD32}< 5.3";
inline constexpr char kNoFont[] =
    "{FFA0661D}Quorvel {FF32CD32}could not create its font{FFA0661D}: the overlay is off for this "
    "session";
