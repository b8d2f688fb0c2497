// The simulated records: texts go in byte for byte at the plugin's offsets, and the readers give
// back what the writers wrote, within the record's bounds.
#include <cstring>
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/records.h"
#include "host/samp_memory.h"

namespace sim {
namespace {

// Writes commands, recall lines, raw counts, the open flag and the chat anchor through the
// setters, then checks either the raw bytes of the input record or what the readers return. The
// setters and readers share the one state behind game(), so each test starts with resetGame().
// Tests on raw bytes find their fields through the samp offsets and would notice a setter and a
// reader that agree on a wrong place.
class Records : public ::testing::Test {
 protected:
  void SetUp() override { resetGame(); }
  // Borrowed from game(), which keeps ownership.
  const unsigned char* input() const { return game().input.get(); }
};

TEST_F(Records, ANameFillingItsFieldHasNoTerminatorAndALongerOneIsCut) {
  // Slots are 33 bytes apart. The 32 letters a leave byte 32 as terminator, the 33 letters b fill
  // bytes 33 to 65, and of the 50 letters c only 33 fit, so byte 99 stays 0.
  setCommands({std::string(32, 'a'), std::string(33, 'b'), std::string(50, 'c')});
  const unsigned char* first = input() + samp::kInputCommandNames;
  EXPECT_EQ(first[31], 'a');
  EXPECT_EQ(first[32], 0);
  EXPECT_EQ(first[33 + 32], 'b');  // the whole field, no terminator
  EXPECT_EQ(first[66 + 32], 'c');  // cut at the field's end
  EXPECT_EQ(first[99], 0);         // the next slot is untouched
  std::uint32_t count = 0;
  // Copied out bytewise, so the offset need not be aligned for the integer.
  std::memcpy(&count, input() + samp::kInputCommandCount, sizeof count);
  EXPECT_EQ(count, 3U);
}

TEST_F(Records, RecallsFillTheirFieldsAndRawCountsOverwriteTheListsCount) {
  setRecalls({std::string(129, 'r')});
  EXPECT_EQ(input()[samp::kInputRecallLines + 128], 'r');
  // Stored as given, with no check against the one line written above.
  setRecallCount(-5);
  std::int32_t count = 0;
  std::memcpy(&count, input() + samp::kInputRecallCount, sizeof count);
  EXPECT_EQ(count, -5);
}

struct RecallReadCase {
  const char* name;
  std::vector<std::string> written;
  std::int32_t count;  // the raw count written after the lines
  std::vector<std::string> read;
};

// What gtest lists beside the case's name, the same on every run.
void PrintTo(const RecallReadCase& c, std::ostream* out) {
  *out << c.name;
}

class RecallRead : public ::testing::TestWithParam<RecallReadCase> {
 protected:
  void SetUp() override { resetGame(); }
};

const std::string kFull(128, 'f');  // fills its field: no terminator

INSTANTIATE_TEST_SUITE_P(
    Cases, RecallRead,
    ::testing::Values(RecallReadCase{"as_written", {"/help", "gg"}, 2, {"/help", "gg"}},
                      RecallReadCase{"a_full_field_ends_at_its_end", {kFull, "b"}, 2, {kFull, "b"}},
                      RecallReadCase{"a_smaller_count_reads_fewer", {"a", "b", "c"}, 1, {"a"}},
                      RecallReadCase{"a_negative_count_reads_none", {"a"}, -1, {}},
                      RecallReadCase{"at_most_the_slots",
                                     {"a"},
                                     500,
                                     [] {
                                       // Count 500 is capped at the 11 slots: the one written line
                                       // and ten empty ones.
                                       std::vector<std::string> lines(11);
                                       lines[0] = "a";
                                       return lines;
                                     }()}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(RecallRead, ReadsTheLinesTheCountNamesWithinTheSlots) {
  setRecalls(GetParam().written);
  // Comes after the lines so that this count is the one in force when they are read.
  setRecallCount(GetParam().count);
  EXPECT_EQ(readRecalls(game()), GetParam().read);
}

TEST_F(Records, TheReadersGiveBackTheOpenFlagAndTheAnchor) {
  EXPECT_FALSE(readInputOpen(game()));
  setInputOpen(true);
  // The top bit is set, so a reader that went through a signed type could show it.
  setChatAnchor(0xFFFFFFF0U);
  EXPECT_TRUE(readInputOpen(game()));
  EXPECT_EQ(readChatAnchor(game()), 0xFFFFFFF0U);
  setInputOpen(false);
  EXPECT_FALSE(readInputOpen(game()));
}

TEST_F(Records, MoreTextsThanSlotsAreRefused) {
  EXPECT_THROW(setCommands(std::vector<std::string>(145, "x")), std::invalid_argument);
  // One more than the 11 lines readRecalls returns at most.
  EXPECT_THROW(setRecalls(std::vector<std::string>(12, "x")), std::invalid_argument);
}

}  // namespace
}  // namespace sim
