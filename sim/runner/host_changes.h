// What a scenario's `set` (and, for its record keys, `samp`) changes in the host: only the
// values it names, so that a step that sets one flag holds one small change. Each key is one row
// of the scenario reader's table (scenario.cpp): its name, its type, its reader and the step that
// puts its value into the game. The reader fills the changes, the runner applies them, and the
// fuzz encoders read them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/game.h"

namespace sim {

struct Buttons {
  bool left = false;
  bool right = false;
};

// Every type a key's value may have. A key of a type not here does not compile.
using HostValue =
    std::variant<bool, std::uint8_t, std::int32_t, std::uint32_t, stPoint, Buttons, std::string,
                 std::vector<std::string>, std::vector<RegistryEntry>, NullHost>;

// A key that changes the host, as its row in the reader's table holds it.
struct HostKeyRow {
  std::string_view name;
  std::string_view type;  // the schema's type
  HostValue (*read)(const nlohmann::json& value, const std::string& place);
  void (*apply)(const HostValue& value);  // puts the value into game()
  bool record;                            // a record key: `samp` takes it too
};

// The row of the key named `name`; throws std::logic_error when there is none (a caller's slip).
const HostKeyRow& hostKey(std::string_view name);

// One change: its key's row and the value read for it.
struct HostChange {
  const HostKeyRow* key;
  HostValue value;
};

// The changes an object names, each key once, kept in the table's order: the order a step
// applies them in (a record's count after its list, so that a count given beside it wins).
class HostChanges {
 public:
  // Sets the key's value, replacing one set before.
  void put(const HostKeyRow& key, HostValue value) {
    const auto at = std::lower_bound(
        changes_.begin(), changes_.end(), &key,
        [](const HostChange& c, const HostKeyRow* k) { return std::less<>{}(c.key, k); });
    if (at != changes_.end() && at->key == &key) {
      at->value = std::move(value);
      return;
    }
    changes_.insert(at, HostChange{&key, std::move(value)});
  }

  // The named key's value, or null when the object leaves it alone. T is the key's type.
  template <class T>
  const T* find(std::string_view name) const {
    const HostKeyRow* key = &hostKey(name);
    for (const HostChange& change : changes_) {
      if (change.key == key) return &std::get<T>(change.value);
    }
    return nullptr;
  }

  // The named key's value, or `fallback` when the object leaves it alone.
  template <class T>
  T valueOr(std::string_view name, T fallback) const {
    const T* value = find<T>(name);
    return value != nullptr ? *value : fallback;
  }

  bool empty() const { return changes_.empty(); }
  std::vector<HostChange>::const_iterator begin() const { return changes_.begin(); }
  std::vector<HostChange>::const_iterator end() const { return changes_.end(); }

  // Puts every change into game(), in order.
  void apply() const {
    for (const HostChange& change : changes_)
      change.key->apply(change.value);
  }

 private:
  std::vector<HostChange> changes_;
};

}  // namespace sim
