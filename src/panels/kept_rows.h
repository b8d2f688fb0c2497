// The SA-MP input record's command names and recall lines as the panels hand them to the host,
// composed once and kept across frames beside a copy of the record's bytes they came from. Each
// frame compares those bytes with the record (one memcmp) and composes again on any difference,
// so a changed record shows in the same frame. Called by the command and recall panels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/samp_memory.h"
#include "host/sampfuncs.h"

// A command row: an indenting space, then the name; the name is the text after that space.
struct KeptSampRows {
  std::string fields;  // the record's name fields the rows were composed from, every byte
  std::string rows[samp::kCommandSlots];
};

// A recall line, as measured, and as shown after its indent.
struct KeptRecallLines {
  std::string fields;  // the record's line fields the lines were composed from, every byte
  std::string lines[samp::kRecallSlots];
  std::string shown[samp::kRecallSlots];
};

// Both are parts of the plugin's state (core/plugin_state.h), handed in by the frame hook:
// invalidated by any difference between `fields` and the record's bytes (a memcmp each frame).

// The first `count` command rows of the record, composed again into `kept` when its names
// changed.
const std::string* sampRows(KeptSampRows& kept, const stInputInfo* input, std::uint32_t count);
// The first `count` recall lines of the record, likewise.
const KeptRecallLines& recallLines(KeptRecallLines& kept, const stInputInfo* input,
                                   std::int32_t count);
