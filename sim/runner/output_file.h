// An output file that never destroys what its path names: a stream (a character device, a FIFO,
// /dev/stdout, /dev/fd/N, NUL or CON on Windows) is written in place; anything else is written
// whole or not at all, through a temporary file renamed into place. Used for the trace, every
// picture and the GIF.
#pragma once

#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace sim {

// An output that cannot be written; what() names it and says why.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OutputFile {
 public:
  // `what` names the output in errors ("the trace", "the picture"). A path naming an existing
  // file that is not a regular one is opened as it is; any other gets a temporary file beside it
  // (beside a link's target, for a link to a regular file), never an existing one, never through
  // a link. Throws OutputError.
  OutputFile(std::string path, std::string what);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // removes the temporary file unless committed

  std::FILE* file() { return file_; }
  std::ostream& stream() { return stream_; }
  const std::string& path() const { return path_; }

  // Flushes and closes the file; a temporary one is renamed onto the target, replacing a regular
  // file with the bytes written and the old file's permission bits. Throws OutputError.
  void commit();
  // The error for a write that failed on the way.
  [[nodiscard]] OutputError writeError() const;

 private:
  // The stream's bytes into file_, through stdio's buffer.
  class FileBuffer : public std::streambuf {
   public:
    explicit FileBuffer(std::FILE*& file) : file_(file) {}

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

   private:
    std::FILE*& file_;
  };

  void createTemporary(const std::string& target, const std::string& beside);

  std::string path_;
  std::string what_;
  std::string target_;     // what the temporary file replaces; empty for a stream
  std::string temporary_;  // empty for a stream
  int slot_ = -1;          // where the signal handlers find temporary_
  std::FILE* file_ = nullptr;
  FileBuffer buffer_{file_};
  std::ostream stream_{&buffer_};
  bool committed_ = false;
};

}  // namespace sim
