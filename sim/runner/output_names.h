// Which file each output and input of a run names, so that an output never lands on another
// output or on what the run reads. main asks before anything runs; a clash is a usage error.
#pragma once

#include <string>
#include <vector>

namespace sim {

struct NamedFile {
  std::string role;   // as the message names it: "--trace", "the scenario"
  std::string path;   // as given; for a standard stream, as messages show it
  int standard = -1;  // 0 or 1: standard input or output instead of the path
};

// Empty when every output names a file of its own and none names an input (an input that is not
// a regular file, such as a terminal, is never in the way); else the one line that says which.
// Files compare by device and inode where they exist, new names by their normalised path.
std::string findClash(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs);

}  // namespace sim
