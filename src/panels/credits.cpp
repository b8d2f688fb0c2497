// The kept credits, composed again only when the settings they show change.
#include "panels/credits.h"

const KeptCredits& credits(KeptCredits& kept) {
  if (kept.composed && kept.accent == settings.accent && kept.entryText == settings.entryText &&
      kept.website == settings.website)
    return kept;
  kept.composed = true;
  kept.accent = settings.accent;
  kept.entryText = settings.entryText;
  kept.website = settings.website;
  composeTaggedCredits(kept.tagged);
  composePlainCredits(kept.plain);
  return kept;
}
