// Writers of the game's SA-MP records: values and texts at the offsets the plugin reads them
// from, in game()'s byte images, and readers of the fields the simulator itself shows. Written by
// the scenario runner, the tests and the benchmarks; read by the windows and the pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"

namespace sim {

SIM_API void setInputOpen(bool open);
SIM_API void setInputText(std::string text);  // the edit box's text
SIM_API void setChatAnchor(std::uint32_t anchor);
SIM_API void setDialogOpen(bool open);
// Texts fill their fields byte for byte: one as long as the field keeps no terminator, a longer
// one is cut. The count is written too. More texts than slots throw std::invalid_argument.
SIM_API void setCommands(const std::vector<std::string>& names);
SIM_API void setRecalls(const std::vector<std::string>& lines);
// Raw counts, to make bad records.
SIM_API void setCommandCount(std::uint32_t count);
SIM_API void setRecallCount(std::int32_t count);

// The fields as the game shows them: the input line's open flag, the chat window's anchor, and
// the recall lines the count names (at most the record's slots, none for a negative count), each
// up to its terminator or the field's end.
SIM_API bool readInputOpen(const Game& state);
SIM_API std::uint32_t readChatAnchor(const Game& state);
SIM_API std::vector<std::string> readRecalls(const Game& state);

}  // namespace sim
