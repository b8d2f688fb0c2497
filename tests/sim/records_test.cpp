// The simulated records: texts go in byte for byte at the plugin's offsets.
#include <cstring>
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/records.h"
#include "host/samp_memory.h"

namespace sim {
namespace {

class Records : public ::testing::Test {
 protected:
  void SetUp() override { resetGame(); }
  const unsigned char* input() const { return game().input.get(); }
};

TEST_F(Records, ANameFillingItsFieldHasNoTerminatorAndALongerOneIsCut) {
  setCommands({std::string(32, 'a'), std::string(33, 'b'), std::string(50, 'c')});
  const unsigned char* first = input() + samp::kInputCommandNames;
  EXPECT_EQ(first[31], 'a');
  EXPECT_EQ(first[32], 0);
  EXPECT_EQ(first[33 + 32], 'b');  // the whole field, no terminator
  EXPECT_EQ(first[66 + 32], 'c');  // cut at the field's end
  EXPECT_EQ(first[99], 0);         // the next slot is untouched
  std::uint32_t count = 0;
  std::memcpy(&count, input() + samp::kInputCommandCount, sizeof count);
  EXPECT_EQ(count, 3U);
}

TEST_F(Records, RecallsFillTheirFieldsAndRawCountsOverwriteTheListsCount) {
  setRecalls({std::string(129, 'r')});
  EXPECT_EQ(input()[samp::kInputRecallLines + 128], 'r');
  setRecallCount(-5);
  std::int32_t count = 0;
  std::memcpy(&count, input() + samp::kInputRecallCount, sizeof count);
  EXPECT_EQ(count, -5);
}

TEST_F(Records, MoreTextsThanSlotsAreRefused) {
  EXPECT_THROW(setCommands(std::vector<std::string>(145, "x")), std::invalid_argument);
  EXPECT_THROW(setRecalls(std::vector<std::string>(12, "x")), std::invalid_argument);
}

}  // namespace
}  // namespace sim
