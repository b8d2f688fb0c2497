// The SA-MP record readers: fields at their offsets, texts within their fields, counts within
// the record's slots; the edit box functions through the module; the game byte at its address.
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "game/records.h"
#include "game/samp_module.h"
#include "host/plugin_handles.h"
#include "host/samp_memory.h"
#include "support/plugin_fixture.h"

namespace quorvel::test {
namespace {

stInputInfo* input() {
  return pluginHandles.sampfuncs->getSAMP()->getInput();
}

struct TextCase {
  std::size_t length;  // bytes written
  std::size_t read;    // bytes the reader gives back
};

using SampRecords = PluginTest;

TEST_F(SampRecords, CommandNamesAreReadWithinTheirField) {
  const TextCase cases[] = {
      {0, 0},    // empty
      {1, 1},    // short
      {32, 32},  // terminated in its last byte
      {33, 33},  // fills the field: no terminator
      {40, 33},  // longer than the field: cut
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string name(c.length, 'c');
    // The neighbour's bytes follow straight on when the field has no terminator.
    sim::setCommands({name, std::string(33, 'x')});
    EXPECT_EQ(samp::commandName(input(), 0), name.substr(0, c.read));
  }
}

TEST_F(SampRecords, RecallLinesAreReadWithinTheirField) {
  const TextCase cases[] = {
      {0, 0},      // empty
      {5, 5},      // short
      {128, 128},  // terminated in its last byte
      {129, 129},  // fills the field: no terminator
      {300, 129},  // longer than the field: cut
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string line(c.length, 'r');
    sim::setRecalls({line, std::string(129, 'y')});
    EXPECT_EQ(samp::recallLine(input(), 0), line.substr(0, c.read));
  }
  // The last slot ends right before the count.
  sim::setRecalls(std::vector<std::string>(11, std::string(129, 'z')));
  sim::setRecallCount(-1);
  EXPECT_EQ(samp::recallLine(input(), 10), std::string(129, 'z'));
}

TEST_F(SampRecords, CountsStayWithinTheRecordsSlots) {
  const struct {
    std::uint32_t raw;
    std::uint32_t read;
  } commandCounts[] = {
      {0, 0},
      {1, 1},
      {144, 144},  // every slot
      {145, 144},  // one beyond
      {0x80000000U, 144},
      {0xFFFFFFFFU, 144},
  };
  for (const auto& c : commandCounts) {
    sim::setCommandCount(c.raw);
    EXPECT_EQ(samp::commandCount(input()), c.read) << c.raw;
  }
  const struct {
    std::int32_t raw;
    std::int32_t read;
  } recallCounts[] = {
      {0, 0},
      {3, 3},
      {11, 11},  // every slot
      {12, 11},  // one beyond
      {-1, 0},   // negative: none
      {std::numeric_limits<std::int32_t>::min(), 0},
      {std::numeric_limits<std::int32_t>::max(), 11},
  };
  for (const auto& c : recallCounts) {
    sim::setRecallCount(c.raw);
    EXPECT_EQ(samp::recallCount(input()), c.read) << c.raw;
  }
}

TEST_F(SampRecords, FlagsAndTheChatAnchorAreReadAtTheirOffsets) {
  SFSAMP* sampApi = pluginHandles.sampfuncs->getSAMP();
  EXPECT_FALSE(samp::inputOpen(sampApi->getInput()));
  EXPECT_FALSE(samp::dialogOpen(sampApi->getDialog()));
  sim::setInputOpen(true);
  sim::setDialogOpen(true);
  sim::setChatAnchor(0xFFFFFFF0U);
  EXPECT_TRUE(samp::inputOpen(sampApi->getInput()));
  EXPECT_TRUE(samp::dialogOpen(sampApi->getDialog()));
  EXPECT_EQ(samp::chatAnchor(sampApi->getChat()), 0xFFFFFFF0U);
}

TEST_F(SampRecords, EditBoxFunctionsAreCalledThroughTheModule) {
  SFSAMP* sampApi = pluginHandles.sampfuncs->getSAMP();
  const std::uintptr_t base = sampApi->getSAMPAddr();
  void* box = samp::editBox(sampApi->getInput());
  ASSERT_EQ(box, &sim::game().editBox);

  sim::setInputText("/he");
  EXPECT_STREQ(samp::editBoxGetText(base, box), "/he");
  samp::editBoxSetText(base, box, "/help");
  EXPECT_EQ(sim::game().editBox.text, "/help");
  EXPECT_EQ(trace().lines.at(0), call(R"({"frame":0,"call":"SetInputText","text":"/help"})"));
}

TEST_F(SampRecords, TheKeyInputGateIsReadAtItsAddressAndBlocksOnlyOnANop) {
  for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x90}, std::uint8_t{0xFF}}) {
    sim::setGameByte(value);
    EXPECT_EQ(samp::gameBlocksKeyInput(), value == 0x90) << int{value};
    EXPECT_EQ(*reinterpret_cast<const volatile std::uint8_t*>(samp::kKeyInputGateAddress), value);
  }
}

TEST_F(SampRecords, ScreenSizeIsReadAtItsAddresses) {
  const samp::ScreenSize cases[] = {
      {1024, 768}, {1920, 1080}, {0, 0}, {-1, 70000}, {INT32_MIN, INT32_MAX},
  };
  for (const samp::ScreenSize& size : cases) {
    sim::setScreenSize(size.width, size.height);
    EXPECT_EQ(samp::screenSize().width, size.width);
    EXPECT_EQ(samp::screenSize().height, size.height);
    EXPECT_EQ(*reinterpret_cast<const volatile std::int32_t*>(samp::kScreenWidthAddress),
              size.width);
    EXPECT_EQ(*reinterpret_cast<const volatile std::int32_t*>(samp::kScreenHeightAddress),
              size.height);
  }
}

TEST_F(SampRecords, AFreshGameHasNoScreenSize) {
  sim::setScreenSize(1024, 768);
  sim::resetHost();  // as every test's set-up does
  EXPECT_EQ(samp::screenSize().width, 0);
  EXPECT_EQ(samp::screenSize().height, 0);
}

}  // namespace
}  // namespace quorvel::test
