// The kept rows, composed again only when the record's bytes differ from the copy.
#include "panels/kept_rows.h"

#include <cstring>

#include "panels/host_text.h"

namespace {

// True when `kept` already holds `fields`; otherwise it is made a copy of them (within its
// capacity once it has held the most fields: no allocation in the steady state).
bool sameFields(std::string& kept, std::string_view fields) {
  if (kept.size() == fields.size() && std::memcmp(kept.data(), fields.data(), fields.size()) == 0)
    return true;
  kept.assign(fields.data(), fields.size());
  return false;
}

}  // namespace

const std::string* sampRows(KeptSampRows& kept, const stInputInfo* input, std::uint32_t count) {
  if (!sameFields(kept.fields, samp::commandNameFields(input, count))) {
    for (std::uint32_t slot = 0; slot < count; ++slot)
      composeHostText(kept.rows[slot], " ", samp::commandName(input, slot));
  }
  return kept.rows;
}

const KeptRecallLines& recallLines(KeptRecallLines& kept, const stInputInfo* input,
                                   std::int32_t count) {
  if (!sameFields(kept.fields, samp::recallLineFields(input, count))) {
    for (std::int32_t slot = 0; slot < count; ++slot) {
      const std::string_view line = samp::recallLine(input, slot);
      composeHostText(kept.lines[slot], line);
      composeHostText(kept.shown[slot], " ", line);
    }
  }
  return kept;
}
