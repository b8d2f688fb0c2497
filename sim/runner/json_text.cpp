// Parsing JSON text through nlohmann's SAX interface, which reports each fault's byte position and
// lets the tree builder refuse a key it has seen in the same object.
#include "runner/json_text.h"

#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "runner/utf8_bytes.h"

namespace sim {
namespace {

using nlohmann::json;

struct Position {
  std::size_t line;
  std::size_t column;
};

// The line and column of the byte at `index` (index == text.size(): just past the end).
Position positionOf(std::string_view text, std::size_t index) {
  Position at{1, 1};
  for (std::size_t i = 0; i < index && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
  }
  return at;
}

[[noreturn]] void failAt(std::string_view text, std::size_t index, const std::string& what) {
  const Position at = positionOf(text, index);
  throw JsonTextError(at.line, at.column, what);
}

bool isJsonSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skipSpace(std::string_view text, std::size_t index) {
  while (index < text.size() && isJsonSpace(text[index]))
    ++index;
  return index;
}

// Reads the text and tells how far the parser has read, so that a key's place in the file is known
// when the key arrives.
class TrackedIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackedIterator(const char* at, const char* begin, std::size_t* read)
      : at_(at), begin_(begin), read_(read) {}
  reference operator*() const {
    *read_ = static_cast<std::size_t>(at_ - begin_) + 1;
    return *at_;
  }
  TrackedIterator& operator++() {
    ++at_;
    return *this;
  }
  TrackedIterator operator++(int) {
    TrackedIterator before = *this;
    ++at_;
    return before;
  }
  bool operator==(const TrackedIterator& other) const { return at_ == other.at_; }
  bool operator!=(const TrackedIterator& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  const char* begin_;
  std::size_t* read_;
};

// A stream's text, read as the parser asks for it, a block at a time: what was read stays, for
// the places of faults, and nothing is read past the block that holds the first fault.
class StreamText {
 public:
  StreamText(std::istream& in, std::size_t limit) : in_(in), limit_(limit) {}

  // True when the byte at `index` is there, reading on to it.
  bool has(std::size_t index) {
    while (index >= bytes_.size() && !ended_)
      readBlock();
    return index < bytes_.size();
  }
  char at(std::size_t index) const { return bytes_[index]; }
  const std::string_view& text() const { return view_; }
  std::size_t read = 0;  // how far the parser has read

 private:
  void readBlock() {
    constexpr std::size_t kBlock = 4096;
    const std::size_t had = bytes_.size();
    bytes_.resize(had + kBlock);
    in_.read(bytes_.data() + had, static_cast<std::streamsize>(kBlock));
    const auto got = static_cast<std::size_t>(in_.gcount());
    bytes_.resize(had + got);
    view_ = bytes_;
    if (in_.bad()) throw JsonReadError("cannot be read");
    ended_ = got < kBlock;
    if (bytes_.size() > limit_)
      throw JsonReadError("larger than " + std::to_string(limit_) + " bytes");
  }

  std::istream& in_;
  std::size_t limit_;
  std::string bytes_;
  std::string_view view_;
  bool ended_ = false;
};

// The parser's way through a StreamText; the end is where the stream ends.
class StreamIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;

  static constexpr std::size_t kEnd = static_cast<std::size_t>(-1);
  StreamIterator(StreamText* text, std::size_t at) : text_(text), at_(at) {}
  char operator*() const {
    text_->read = at_ + 1;
    return text_->at(at_);
  }
  StreamIterator& operator++() {
    ++at_;
    return *this;
  }
  StreamIterator operator++(int) {
    StreamIterator before = *this;
    ++at_;
    return before;
  }
  bool operator==(const StreamIterator& other) const {
    if (at_ == kEnd && other.at_ == kEnd) return true;
    if (at_ == kEnd) return !other.text_->has(other.at_);
    if (other.at_ == kEnd) return !text_->has(at_);
    return at_ == other.at_;
  }
  bool operator!=(const StreamIterator& other) const { return !(*this == other); }

 private:
  StreamText* text_;
  std::size_t at_;
};

// Where a key of the text starts: the opening quote before the closing one at `close`.
std::size_t keyStart(std::string_view text, std::size_t close) {
  for (std::size_t i = close; i-- > 0;) {
    if (text[i] != '"') continue;
    std::size_t backslashes = 0;
    while (backslashes < i && text[i - 1 - backslashes] == '\\')
      ++backslashes;
    if (backslashes % 2 == 0) return i;
  }
  return close;
}

struct Fault {
  std::size_t index = 0;
  std::string what;
};

// Builds the tree as nlohmann's own DOM parser does, and refuses a key given twice. The elements
// of one array of the top-level object, when asked, go to a sink as each is read.
class TreeBuilder {
 public:
  TreeBuilder(const std::string_view& text, const std::size_t& read, std::string_view streamedKey,
              const ElementSink* sink)
      : text_(text), read_(read), streamedKey_(streamedKey), sink_(sink) {}

  bool null() { return put(json(nullptr)); }
  bool boolean(bool value) { return put(json(value)); }
  bool number_integer(json::number_integer_t value) { return put(json(value)); }
  bool number_unsigned(json::number_unsigned_t value) { return put(json(value)); }
  bool number_float(json::number_float_t value, const std::string& /*text*/) {
    return put(json(value));
  }
  bool string(std::string& value) { return put(json(std::move(value))); }
  bool binary(json::binary_t& /*value*/) { return false; }  // JSON text holds none
  bool start_object(std::size_t /*elements*/) { return open(json::object()); }
  bool start_array(std::size_t /*elements*/) {
    const bool streams = sink_ != nullptr && open_.size() == 1 && open_.back().value->is_object() &&
                         open_.back().key == streamedKey_;
    const bool opened = open(json::array());
    open_.back().streams = streams;
    return opened;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(std::string& name) {
    Frame& object = open_.back();
    if (object.value->contains(name)) {
      const std::string place = placeOfOpenObject();
      fault_ = Fault{keyStart(text_, read_ - 1), (place.empty() ? "" : place + ": ") + "key " +
                                                     quotedText(name) + " given twice"};
      return false;
    }
    object.key = std::move(name);
    return true;
  }

  bool parse_error(std::size_t position, const std::string& /*token*/,
                   const json::exception& error) {
    constexpr int kNumberOverflow = 406;
    std::string what = error.what();
    if (const auto end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
    if (what.rfind("parse error", 0) == 0) {
      if (const auto end = what.find(": "); end != std::string::npos) what.erase(0, end + 2);
    }
    // The position counts the bytes read, the faulty one last (or the end of the text).
    std::size_t index = position > 0 ? position - 1 : 0;
    if (index > text_.size()) index = text_.size();
    if (error.id == kNumberOverflow) {
      while (index > 0 &&
             std::string_view("0123456789+-.eE").find(text_[index - 1]) != std::string_view::npos)
        --index;  // back to the number's first byte
    } else if (index < text_.size() && text_[index] == '\0') {
      what = "a NUL byte in the document";
    } else if (what.find("expected end of input") != std::string::npos && documentEnd_ > 0) {
      index = skipSpace(text_, documentEnd_);
      what = "bytes after the document";
    }
    fault_ = Fault{index, printable(what)};
    return false;
  }

  json& root() { return root_; }
  const Fault& fault() const { return fault_; }
  std::size_t documentEnd() const { return documentEnd_; }

 private:
  struct Frame {
    json* value;
    std::string key;        // an object's key awaiting its value
    bool streams = false;   // an array whose elements go to the sink, not into it
    std::size_t count = 0;  // the elements begun in it
  };

  json* insert(json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& parent = open_.back();
    ++parent.count;
    if (parent.streams) return &(element_ = std::move(value));
    if (parent.value->is_object()) return &((*parent.value)[parent.key] = std::move(value));
    parent.value->push_back(std::move(value));
    return &parent.value->back();
  }

  // An element of the streamed array is read whole: the sink takes it.
  void handOver() {
    if (open_.empty() || !open_.back().streams) return;
    (*sink_)(open_.back().count - 1, std::move(element_));
    element_ = json();
  }

  bool put(json&& value) {
    insert(std::move(value));
    if (open_.empty()) documentEnd_ = read_;
    handOver();
    return true;
  }

  bool open(json&& container) {
    json* added = insert(std::move(container));
    open_.push_back(Frame{added, {}});
    return true;
  }

  bool close() {
    open_.pop_back();
    if (open_.empty()) documentEnd_ = read_;
    handOver();
    return true;
  }

  // The place of the innermost open object, as the scenario reader names places.
  std::string placeOfOpenObject() const {
    std::string place;
    for (std::size_t i = 1; i < open_.size(); ++i) {
      const json& parent = *open_[i - 1].value;
      if (parent.is_object()) {
        if (!place.empty()) place += '.';
        place += open_[i - 1].key;
      } else {
        place += "[" + std::to_string(open_[i - 1].count - 1) + "]";
      }
    }
    return printable(place);
  }

  const std::string_view& text_;  // the text read so far
  const std::size_t& read_;
  std::string_view streamedKey_;
  const ElementSink* sink_;
  json root_;
  json element_;  // the streamed array's element being read
  std::vector<Frame> open_;
  Fault fault_;
  std::size_t documentEnd_ = 0;
};

}  // namespace

std::string printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  char escape[8];
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\u%04X", byte);
      shown += escape;
      ++i;
    } else if (byte < 0x80) {
      shown += static_cast<char>(byte);
      ++i;
    } else if (const std::size_t length = sim::utf8CharacterLength(text, i); length == 0) {
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
      ++i;
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      // U+0080 to U+009F: the C1 controls, which a terminal may act on.
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(text[i + 1]));
      shown += escape;
      i += 2;
    } else {
      shown.append(text.substr(i, length));
      i += length;
    }
  }
  return shown;
}

std::string quotedText(std::string_view text) {
  std::string escaped = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return printable(escaped + "\"");
}

namespace {

// Parses with `begin` and `end` over `text` (the text read so far, as `read` tells), then refuses
// what follows the document.
template <class Iterator>
json parseTree(Iterator begin, Iterator end, const std::string_view& text, const std::size_t& read,
               std::string_view streamedKey, const ElementSink* sink) {
  TreeBuilder builder(text, read, streamedKey, sink);
  if (!json::sax_parse(begin, end, &builder))
    failAt(text, builder.fault().index, builder.fault().what);
  // The parser takes a NUL byte for the end of the text; what follows the document is a fault.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    const std::size_t after = skipSpace(text, builder.documentEnd());
    failAt(text, after,
           after == nul ? "bytes after the document (a NUL byte)" : "bytes after the document");
  }
  return std::move(builder.root());
}

json parseTree(std::string_view text, std::string_view streamedKey, const ElementSink* sink) {
  std::size_t read = 0;
  const TrackedIterator begin(text.data(), text.data(), &read);
  const TrackedIterator end(text.data() + text.size(), text.data(), &read);
  return parseTree(begin, end, text, read, streamedKey, sink);
}

}  // namespace

json parseJsonText(std::string_view text) {
  return parseTree(text, {}, nullptr);
}

json parseJsonText(std::string_view text, std::string_view streamedKey, const ElementSink& sink) {
  return parseTree(text, streamedKey, &sink);
}

json parseJsonStream(std::istream& in, std::size_t limit, std::string_view streamedKey,
                     const ElementSink& sink) {
  StreamText text(in, limit);
  const StreamIterator begin(&text, 0);
  const StreamIterator end(&text, StreamIterator::kEnd);
  return parseTree(begin, end, text.text(), text.read, streamedKey, &sink);
}

}  // namespace sim
