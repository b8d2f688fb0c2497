// The credits footer both panels end with: the author and the web site, which is the player's
// setting (settings.h). The panels compose it into buffers they keep, frame by frame.
#pragma once

#include <string>

#include "build_config.h"
#include "panels/host_text.h"
#include "settings/settings.h"

#define QUORVEL_AUTHOR "BARDO_KELLAN"

// The footer as printed (its tags colour the labels) and as measured by the recall panel, up to
// the web site.
#define QUORVEL_CREDITS_TAGGED_HEAD \
  "{FFA0661D}Author: {B4FFFFFF}" QUORVEL_AUTHOR " {FFA0661D}Visit website: {B4FFFFFF}"
#define QUORVEL_CREDITS_PLAIN_HEAD "Author: " QUORVEL_AUTHOR " Visit website: "
inline constexpr char kCreditsTaggedHead[] = QUORVEL_CREDITS_TAGGED_HEAD;
inline constexpr char kCreditsPlainHead[] = QUORVEL_CREDITS_PLAIN_HEAD;

// Both texts with the build's web site, the default setting.
inline constexpr char kCreditsTagged[] = QUORVEL_CREDITS_TAGGED_HEAD QUORVEL_WEBSITE;
inline constexpr char kCreditsPlain[] = QUORVEL_CREDITS_PLAIN_HEAD QUORVEL_WEBSITE;

// `buffer` becomes the credits text with the web site of the settings; returns it.
inline const std::string& composeCredits(std::string& buffer, const char* head) {
  return composeHostText(buffer, head, settings.website);
}
