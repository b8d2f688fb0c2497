// Reading a JSON tree as a strict format: a fault names its place (`steps[3].set.cursor`), values
// are read by type and range, and an object is read through its table of keys, each key with the
// schema's type for it and its reader. The scenario reader (scenario.cpp) is made of these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runner/json_text.h"
#include "text/closest_name.h"

namespace sim::reading {

using nlohmann::json;

// A fault at a place of the tree; the reader of the file names the file.
struct Fault {
  std::string place;
  std::string what;
};

// Places as faults name them: "clock.startMs", "steps[3]"; the top level's place is empty.
[[noreturn]] void fail(const std::string& place, const std::string& what);  // throws Fault
std::string keyPlace(const std::string& place, std::string_view key);
std::string indexPlace(const std::string& place, std::size_t index);

// Keys for editors and readers that every object of the format may hold; the reader skips them.
bool isNote(std::string_view key);

// The values, each read or refused with a Fault at `place` that says what was expected.
const json& expectList(const json& value, const std::string& place);
bool readBool(const json& value, const std::string& place);
std::int64_t readInteger(const json& value, const std::string& place, std::int64_t lowest,
                         std::int64_t highest);
std::uint32_t readUint32(const json& value, const std::string& place);
std::int32_t readInt32(const json& value, const std::string& place);
// A number beyond the float range reads as IEEE rounding makes it, an infinity past the largest
// float's half step; the plain conversion would be undefined there.
float readFloat(const json& value, const std::string& place);
// A text as bytes, one per code point U+0000 to U+00FF.
std::string readText(const json& value, const std::string& place);
std::vector<std::string> readTexts(const json& value, const std::string& place);

// One key of an object: its name, the schema's type for it, and what reads its value into the
// record the object fills. A required key is checked before any value is read.
template <class Target>
struct Key {
  std::string_view name;
  std::string_view type;
  void (*read)(Target& target, const json& value, const std::string& place);
  bool required = false;
};

template <class Target>
struct KeyTable {
  const Key<Target>* keys;
  std::size_t count;
  const Key<Target>* begin() const { return keys; }
  const Key<Target>* end() const { return keys + count; }
};

template <class Target, std::size_t N>
constexpr KeyTable<Target> tableOf(const Key<Target> (&keys)[N]) {
  return {keys, N};
}

template <class Target>
const Key<Target>* findKey(std::initializer_list<KeyTable<Target>> tables, std::string_view name) {
  for (const KeyTable<Target>& table : tables) {
    for (const Key<Target>& key : table) {
      if (key.name == name) return &key;
    }
  }
  return nullptr;
}

// "unknown key", and the nearest known key when one is near enough to be a slip.
template <class Target>
std::string unknownKey(std::string_view name, std::initializer_list<KeyTable<Target>> tables) {
  std::vector<std::string_view> names;
  for (const KeyTable<Target>& table : tables) {
    for (const Key<Target>& key : table)
      names.push_back(key.name);
  }
  std::string message = "unknown key " + quotedText(name);
  const std::string_view nearest = text::closestName(name, names.data(), names.size());
  if (!nearest.empty()) message += "; did you mean " + quotedText(nearest) + "?";
  return message;
}

// An object of the format: every key checked (notes skipped), the required ones looked for, then
// each value read, in the object's order.
template <class Target>
void readObject(Target& target, const json& value, const std::string& place,
                std::initializer_list<KeyTable<Target>> tables) {
  if (!value.is_object()) fail(place, "expected an object");
  for (const auto& [name, member] : value.items()) {
    if (isNote(name)) {
      if (!member.is_string()) fail(keyPlace(place, name), "expected a text");
      continue;
    }
    if (findKey(tables, name) == nullptr) fail(place, unknownKey(name, tables));
  }
  for (const KeyTable<Target>& table : tables) {
    for (const Key<Target>& key : table) {
      if (key.required && !value.contains(key.name))
        fail(place, "missing key " + std::string(key.name));
    }
  }
  for (const auto& [name, member] : value.items()) {
    if (const Key<Target>* key = findKey(tables, name))
      key->read(target, member, keyPlace(place, name));
  }
}

template <class Target>
void readObject(Target& target, const json& value, const std::string& place,
                KeyTable<Target> table) {
  readObject(target, value, place, {table});
}

// Each element of a list, as an object of the table's, read into a record of its own.
template <class Target>
std::vector<Target> readObjects(const json& value, const std::string& place,
                                KeyTable<Target> table) {
  std::vector<Target> items;
  for (std::size_t i = 0; i < expectList(value, place).size(); ++i) {
    Target item;
    readObject(item, value[i], indexPlace(place, i), table);
    items.push_back(std::move(item));
  }
  return items;
}

// A key's reader that stores what `Read` makes of the value in the record's `Member`.
template <class Pointer>
struct RecordOf;
template <class Record, class Field>
struct RecordOf<Field Record::*> {
  using type = Record;
};

template <auto Member, auto Read>
void into(typename RecordOf<decltype(Member)>::type& record, const json& value,
          const std::string& place) {
  record.*Member = Read(value, place);
}

}  // namespace sim::reading
