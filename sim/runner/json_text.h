// A scenario file's JSON text as a tree, read more strictly than the grammar asks: a key given
// twice in one object and any byte after the document are faults, each with its line and column;
// the steps' list can be handed over element by element. And the one-line form in which messages
// echo the file's texts. Used by the scenario reader.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sim {

// A fault in the text; what() is the message without its position.
class JsonTextError : public std::runtime_error {
 public:
  JsonTextError(std::size_t line, std::size_t column, const std::string& what)
      : std::runtime_error(what), line_(line), column_(column) {}
  std::size_t line() const { return line_; }      // from 1
  std::size_t column() const { return column_; }  // from 1, in bytes

 private:
  std::size_t line_;
  std::size_t column_;
};

// Throws JsonTextError.
nlohmann::json parseJsonText(std::string_view text);

// Takes each element of an array, with its index, as soon as it is read.
using ElementSink = std::function<void(std::size_t index, nlohmann::json&& element)>;

// As parseJsonText, but the elements of the top-level object's array `streamedKey` go to `sink`
// one by one, and that array stays empty in the tree: a long list is never held whole. Throws
// JsonTextError, also after elements have gone to the sink.
nlohmann::json parseJsonText(std::string_view text, std::string_view streamedKey,
                             const ElementSink& sink);

// A stream that cannot be read, or holds more than its limit; what() says which.
class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// As parseJsonText over the text, but read from `in` as the parser goes, a block at a time: a
// fault ends the reading, and at most `limit` bytes are read (JsonReadError past them, or when the
// stream cannot be read).
nlohmann::json parseJsonStream(std::istream& in, std::size_t limit, std::string_view streamedKey,
                               const ElementSink& sink);

// `text` on one line: bytes 0x00-0x1F and 0x7F as \u00XX, a byte that begins no UTF-8 character
// as \xNN; everything else as it is.
std::string printable(std::string_view text);

// `text` in double quotes, '"' and '\' escaped, printable.
std::string quotedText(std::string_view text);

}  // namespace sim
