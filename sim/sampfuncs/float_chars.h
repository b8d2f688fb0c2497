// A float's shortest text that reads back to it, as std::to_chars(first, last, value) writes it
// (fixed or scientific, whichever is shorter; fixed on a tie). For a standard library without
// the floating-point to_chars: the web build's (libc++ 14). Called by the trace writer.
#pragma once

namespace sim {

// Writes at most 16 bytes at `at` for a finite value; returns the end.
char* writeShortestFloat(char* at, float value);

}  // namespace sim
