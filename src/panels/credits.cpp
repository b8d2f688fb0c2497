// The kept credits, composed again only when the settings they show change.
#include "panels/credits.h"

#include "host/plugin_handles.h"

const KeptCredits& credits(KeptCredits& kept) {
  // Without `composed`, a fresh `kept` whose fields happened to equal the settings would be
  // returned with its texts still empty.
  if (kept.composed && kept.accent == settings.accent && kept.entryText == settings.entryText &&
      kept.website == settings.website)
    return kept;
  kept.composed = true;
  kept.accent = settings.accent;
  kept.entryText = settings.entryText;
  kept.website = settings.website;
  composeTaggedCredits(kept.tagged);
  composePlainCredits(kept.plain);
  // Measures the texts just composed, so it follows them; the font must be non-null, which
  // drawCommandPanel checks before calling.
  kept.taggedLength = pluginHandles.font->DrawLength(kept.tagged, true);
  kept.plainLength = pluginHandles.font->DrawLength(kept.plain, false);
  return kept;
}
