// The temporary files of the outputs in flight, kept where a signal handler can reach them: a
// signal removes them before the process ends. OutputFile keeps the list; main arms the handlers.
#pragma once

namespace sim {

// Adds a temporary file's path; the slot to forget it by, or -1 when the path is too long or
// every slot is taken (OutputFile then refuses the output).
int keepTemporaryFile(const char* path);
void forgetTemporaryFile(int slot);

// On SIGINT, SIGTERM, SIGHUP and SIGPIPE (on Windows, Ctrl+C, Ctrl+Break and closing the
// console), removes the temporary files kept, then ends the process as the signal would have:
// by the signal, which a shell reports as 128 + its number (on Windows, that number as the exit
// code: 130 for Ctrl+C or Ctrl+Break, 129 for a console closed). A signal the process was started
// ignoring stays ignored (nohup, a background job). Call once, before the first output.
void removeTemporaryFilesOnSignals();

}  // namespace sim
