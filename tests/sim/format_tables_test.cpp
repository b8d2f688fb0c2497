// The reader's tables, the trace's shapes and what the docs say of them: docs/scenario.schema.json
// and docs/scenarios.md name exactly the keys each object's table reads, and docs/trace.md
// exactly the calls and fields the trace can hold.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runner/scenario.h"
#include "sampfuncs/trace.h"

namespace sim {
namespace {

using nlohmann::json;
using KeyTypes = std::map<std::string, std::string>;  // key -> type

std::string readSource(const std::string& path) {
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/" + path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each object's keys and types as the reader's tables give them.
std::map<std::string, KeyTypes> readerKeys() {
  std::map<std::string, KeyTypes> objects;
  for (const ScenarioKey& key : scenarioKeys())
    objects[std::string(key.object)][std::string(key.key)] = std::string(key.type);
  return objects;
}

const json& resolve(const json& schema, const json& node) {
  if (!node.contains("$ref")) return node;
  const json::json_pointer pointer(node.at("$ref").get<std::string>().substr(1));
  return schema.at(pointer);
}

// The schema's type of a property: its "type", or its alternatives' joined by " or ".
std::string typeOf(const json& schema, const json& property) {
  const json& node = property.contains("type") ? property : resolve(schema, property);
  if (node.contains("type")) return node.at("type").get<std::string>();
  if (node.contains("enum")) return "string";
  std::string types;
  for (const json& alternative : node.at("oneOf"))
    types += (types.empty() ? "" : " or ") + typeOf(schema, alternative);
  return types;
}

// The properties an object of the schema lists itself, notes left out.
KeyTypes ownProperties(const json& schema, const json& object) {
  KeyTypes keys;
  for (const auto& [key, property] : object.at("properties").items()) {
    if (key != "$schema" && key != "comment") keys[key] = typeOf(schema, property);
  }
  return keys;
}

TEST(FormatTables, TheSchemaListsEachObjectsKeysAsTheReaderReadsThem) {
  const json schema = json::parse(readSource("docs/scenario.schema.json"));
  const std::map<std::string, std::string> places = {
      {"top level", ""},
      {"clock", "/properties/clock"},
      {"font", "/properties/font/oneOf/1"},
      {"screen", "/properties/screen"},
      {"record", "/$defs/recordKeys"},
      {"set", "/$defs/step/properties/set"},
      {"registry entry", "/$defs/registryEntry"},
      {"step", "/$defs/step"},
      {"message", "/$defs/message"},
  };
  const auto reader = readerKeys();
  ASSERT_EQ(reader.size(), places.size());
  for (const auto& [object, place] : places) {
    ASSERT_TRUE(reader.count(object)) << object;
    const json& node = schema.at(json::json_pointer(place));
    EXPECT_EQ(ownProperties(schema, node), reader.at(object)) << object << " at " << place;
  }
  // `samp` and `set` take the record keys from the one definition, and nothing else unread.
  for (const char* place : {"/properties/samp", "/$defs/step/properties/set"}) {
    const json& node = schema.at(json::json_pointer(place));
    ASSERT_TRUE(node.contains("$ref") && node.contains("unevaluatedProperties")) << place;
    EXPECT_EQ(node.at("$ref"), "#/$defs/recordKeys") << place;
    EXPECT_EQ(node.at("unevaluatedProperties"), false) << place;
  }
}

// The first column's keys of each table a "<!-- keys: OBJECT -->" line marks; a key "clock.x"
// belongs to the object "clock".
std::map<std::string, std::set<std::string>> markedKeys(const std::string& markdown,
                                                        const std::string& mark) {
  std::map<std::string, std::set<std::string>> objects;
  std::istringstream lines(markdown);
  std::string object;
  int row = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(mark, 0) == 0) {
      object = line.substr(mark.size(), line.size() - mark.size() - 4);
      objects[object];
      row = 0;
      continue;
    }
    if (object.empty()) continue;
    if (line.empty() || line[0] != '|') {
      object.clear();
      continue;
    }
    if (row++ < 2) continue;  // the header and its rule
    const std::string first = line.substr(1, line.find('|', 1) - 1);
    for (std::size_t open = first.find('`'); open != std::string::npos;
         open = first.find('`', first.find('`', open + 1) + 1)) {
      const std::string key = first.substr(open + 1, first.find('`', open + 1) - open - 1);
      const std::size_t dot = key.find('.');
      if (dot == std::string::npos) {
        objects[object].insert(key);
      } else {
        objects[key.substr(0, dot)].insert(key.substr(dot + 1));
      }
    }
  }
  return objects;
}

TEST(FormatTables, TheScenarioDocsTablesListExactlyTheReadersKeys) {
  const auto documented = markedKeys(readSource("docs/scenarios.md"), "<!-- keys: ");
  std::map<std::string, std::set<std::string>> read;
  for (const auto& [object, keys] : readerKeys()) {
    for (const auto& [key, type] : keys)
      read[object].insert(key);
  }
  for (const auto& [object, keys] : read) {
    ASSERT_TRUE(documented.count(object)) << "no table marked <!-- keys: " << object << " -->";
    EXPECT_EQ(documented.at(object), keys) << object;
  }
  EXPECT_EQ(documented.size(), read.size());
}

std::set<std::string> words(std::string_view text) {
  std::set<std::string> found;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;)
    found.insert(word);
  return found;
}

// docs/trace.md's table: each call the trace can hold, once, with every field it writes in
// backquotes (or "as `OTHER`", another call's fields).
TEST(FormatTables, TheTraceDocsTableListsEveryCallAndItsFields) {
  const std::string markdown = readSource("docs/trace.md");
  std::map<std::string, std::set<std::string>> rows;  // call -> quoted words of its fields
  std::istringstream lines(markdown);
  bool inTable = false;
  int row = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line == "<!-- calls -->") {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (line.empty() || line[0] != '|') break;
    if (row++ < 2) continue;
    const std::size_t second = line.find('|', 1);
    const std::string call = line.substr(3, line.find('`', 3) - 3);
    const std::string fields = line.substr(second + 1, line.find('|', second + 1) - second - 1);
    EXPECT_FALSE(rows.count(call)) << call << " twice";
    std::set<std::string>& quoted = rows[call];
    for (std::size_t open = fields.find('`'); open != std::string::npos;
         open = fields.find('`', fields.find('`', open + 1) + 1))
      quoted.insert(fields.substr(open + 1, fields.find('`', open + 1) - open - 1));
  }
  std::set<std::string> calls;
  for (const TraceShape& shape : kTraceShapes) {
    const std::string call(shape.call);
    calls.insert(call);
    ASSERT_TRUE(rows.count(call)) << call << " is not in docs/trace.md's table";
    std::set<std::string> quoted = rows.at(call);
    const std::string other = quoted.size() == 1 ? *quoted.begin() : std::string();
    if (other != call && rows.count(other) != 0) quoted = rows.at(other);
    for (const std::string& field : words(shape.fields))
      EXPECT_TRUE(quoted.count(field)) << call << "'s field " << field << " is not in its row";
  }
  std::set<std::string> documented;
  for (const auto& [call, quoted] : rows)
    documented.insert(call);
  EXPECT_EQ(documented, calls);
}

}  // namespace
}  // namespace sim
