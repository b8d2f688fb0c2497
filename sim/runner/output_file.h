// An output file written whole or not at all: the bytes go to a fresh temporary file beside the
// target, which commit() renames into place. Used for the trace file and for every picture.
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
  // `what` names the output in errors ("the trace", "the picture"). Creates the temporary file
  // (never an existing one, never through a link); throws OutputError.
  OutputFile(std::string path, std::string what);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // removes the temporary file unless committed

  std::FILE* file() { return file_; }
  std::ostream& stream() { return stream_; }
  const std::string& path() const { return path_; }

  // Flushes and closes the temporary file and renames it to the path, replacing a file (or a
  // link) of that name; throws OutputError.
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

  std::string path_;
  std::string what_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  FileBuffer buffer_{file_};
  std::ostream stream_{&buffer_};
  bool committed_ = false;
};

}  // namespace sim
