// The SA-MP records as byte images: writers that put values and texts at the offsets the plugin
// reads them from. The simulated host's records.h and the benchmarks' null host write through
// these, each into records of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim::image {

void writeInputOpen(unsigned char* input, bool open);
void writeChatAnchor(unsigned char* chat, std::uint32_t anchor);
void writeDialogOpen(unsigned char* dialog, bool open);
// Texts fill their fields byte for byte: one as long as the field keeps no terminator, a longer
// one is cut; the count follows the list. More texts than slots throw std::invalid_argument.
void writeCommands(unsigned char* input, const std::vector<std::string>& names);
void writeRecalls(unsigned char* input, const std::vector<std::string>& lines);
void writeCommandCount(unsigned char* input, std::uint32_t count);
void writeRecallCount(unsigned char* input, std::int32_t count);

}  // namespace sim::image
