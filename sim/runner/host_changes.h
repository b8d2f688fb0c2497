// What a scenario's `set` (and, for its record keys, `samp`) changes in the host: only the
// values it names, so that a step that sets one flag holds one small change. The scenario reader
// fills it; the runner applies it, and the fuzz encoders read it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "game/game.h"

namespace sim {

struct Buttons {
  bool left = false;
  bool right = false;
};

// The values a change may name, in the order a step applies them.
enum class HostKey : std::uint8_t {
  game,
  sampInitialized,
  menu,
  dialogOpen,
  console,
  foreground,
  gameByte,
  cursor,
  buttons,
  inputOpen,
  inputText,
  chatAnchor,
  commands,
  recalls,
  commandCount,
  recallCount,
  registry,
  nullHost,  // replaces the whole set; all false restores every object
  count
};

// One change: its key is the alternative's index, so that two keys of one type stay apart.
using HostChange = std::variant<bool,                        // game
                                bool,                        // sampInitialized
                                bool,                        // menu
                                bool,                        // dialogOpen
                                bool,                        // console
                                bool,                        // foreground
                                std::uint8_t,                // gameByte
                                stPoint,                     // cursor
                                Buttons,                     // buttons
                                bool,                        // inputOpen
                                std::string,                 // inputText
                                std::uint32_t,               // chatAnchor
                                std::vector<std::string>,    // commands
                                std::vector<std::string>,    // recalls
                                std::uint32_t,               // commandCount
                                std::int32_t,                // recallCount
                                std::vector<RegistryEntry>,  // registry
                                NullHost>;                   // nullHost

// A key's alternative in HostChange.
constexpr std::size_t index(HostKey key) {
  return static_cast<std::size_t>(key);
}
static_assert(std::variant_size_v<HostChange> == index(HostKey::count));

template <HostKey K>
using HostValue = std::variant_alternative_t<index(K), HostChange>;

// The changes an object names, each key once, kept in key order.
class HostChanges {
 public:
  // Sets the key's value, replacing one set before.
  template <HostKey K>
  void put(HostValue<K> value) {
    auto at = changes_.begin();
    while (at != changes_.end() && at->index() < index(K))
      ++at;
    if (at != changes_.end() && at->index() == index(K)) {
      at->template emplace<index(K)>(std::move(value));
      return;
    }
    const auto offset = at - changes_.begin();
    changes_.reserve(changes_.size() + 1);  // exact: most objects name one key
    changes_.emplace_back(std::in_place_index<index(K)>, std::move(value));
    std::rotate(changes_.begin() + offset, changes_.end() - 1, changes_.end());
  }

  // The key's value, or null when the object leaves it alone.
  template <HostKey K>
  const HostValue<K>* find() const {
    for (const HostChange& change : changes_) {
      if (change.index() == index(K)) return &std::get<index(K)>(change);
    }
    return nullptr;
  }

  // The key's value, or `fallback` when the object leaves it alone.
  template <HostKey K>
  HostValue<K> valueOr(HostValue<K> fallback) const {
    const HostValue<K>* value = find<K>();
    return value != nullptr ? *value : fallback;
  }

  bool empty() const { return changes_.empty(); }

  // Calls apply(key, value) for each change in key order, the key as a constant
  // (std::integral_constant<HostKey, K>), so that apply can pick what to do at compile time.
  template <class Apply>
  void each(Apply&& apply) const {
    for (const HostChange& change : changes_)
      dispatch(change, apply, std::make_index_sequence<index(HostKey::count)>{});
  }

 private:
  template <class Apply, std::size_t... I>
  static void dispatch(const HostChange& change, Apply& apply, std::index_sequence<I...>) {
    ((change.index() == I
          ? apply(std::integral_constant<HostKey, static_cast<HostKey>(I)>{}, std::get<I>(change))
          : void()),
     ...);
  }

  std::vector<HostChange> changes_;
};

}  // namespace sim
