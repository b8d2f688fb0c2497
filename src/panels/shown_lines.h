// Which lines a column of the command panel shows: with matchesOnly, once something follows the
// slash, only the commands that match and the headers of their groups; with maxRows, at most that
// many lines, the last of them "+K more". Used by the command panel, column by column, each frame.
#pragma once

#include <string_view>

#include "panels/match.h"

// How the player's settings narrow the table in this frame.
struct TableFilter {
  std::string_view typed;  // the text after the slash
  MatchRule rule;          // how a command matches `typed`
  bool matchesOnly;        // only commands that match `typed` are shown
  int maxRows;             // lines of a column before it is cut; 0: no limit
};

inline TableFilter tableFilter(std::string_view typed, MatchRule rule, bool matchesOnly,
                               int maxRows) {
  return TableFilter{typed, rule, matchesOnly && !typed.empty(), maxRows};
}

// Whether `command` is drawn bright.
inline bool isMatch(const TableFilter& filter, std::string_view command) {
  return matches(command, filter.typed, filter.rule);
}

// Whether the table is laid out from what it shows rather than from the catalogue's height.
inline bool narrows(const TableFilter& filter) {
  return filter.matchesOnly || filter.maxRows > 0;
}

inline bool shows(const TableFilter& filter, std::string_view command) {
  return !filter.matchesOnly || isMatch(filter, command);
}

// A column's lines (group headers count) and commands as the filter leaves them, before the cut.
struct ColumnCount {
  int lines;
  int commands;
};

// The lines a column takes on screen: all of them, or maxRows when it has more.
inline int shownLines(const TableFilter& filter, const ColumnCount& count) {
  return filter.maxRows > 0 && count.lines > filter.maxRows ? filter.maxRows : count.lines;
}

// A column being drawn: each line drawn takes one from `linesLeft`; a cut column stops at none
// and ends in "+K more", K its commands not drawn.
struct ColumnRun {
  int linesLeft;
  int commandsLeft;
  bool cut;
};

inline ColumnRun startColumn(const TableFilter& filter, const ColumnCount& count) {
  const bool cut = shownLines(filter, count) < count.lines;
  return ColumnRun{cut ? filter.maxRows - 1 : count.lines, count.commands, cut};
}

// Takes a line for drawing; false when the column has none left.
inline bool takeLine(ColumnRun& run) {
  if (run.linesLeft <= 0) return false;
  --run.linesLeft;
  return true;
}
