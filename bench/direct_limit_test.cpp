// The same-drawing limit's check: the limit read from a panel's frame draws that frame, and one
// changed row text, colour or position, or a query left out, is found and named.
#include <gtest/gtest.h>

#include <string>

#include "scenes.h"
#include "tap_host/direct_frame.h"
#include "tap_host/tap_host.h"

namespace {

using taphost::Recording;

// The tap is cleared before the return because it holds the address of a local that ends with this
// function.
Recording recordFrame() {
  Recording recording;
  taphost::setTap(&recording);
  bench::drawFrame();
  taphost::setTap(nullptr);
  return recording;
}

// Sends the frame's calls straight to the host, bypassing the plugin, under a tap of its own, so
// firstDifference can compare the result with recordFrame's.
template <typename FrameCalls>
Recording recordIssued(const FrameCalls& frame) {
  Recording made;
  taphost::setTap(&made);
  taphost::issueFrame(frame);
  taphost::setTap(nullptr);
  return made;
}

struct Size {
  bool commandPanel;
  int rows;
};

// What gtest lists beside the case's name, the same on every run.
void PrintTo(const Size& size, std::ostream* out) {
  *out << (size.commandPanel ? "commands " : "recalls ") << size.rows;
}

class DirectLimit : public testing::TestWithParam<Size> {
 protected:
  // One frame is drawn untapped before the recorded one, so whatever the first frame after
  // arranging does differently stays out of recording_.
  void SetUp() override {
    if (GetParam().commandPanel) {
      bench::arrangeCommandPanel(GetParam().rows);
    } else {
      bench::arrangeRecallPanel(GetParam().rows);
    }
    bench::drawFrame();
    recording_ = recordFrame();
  }
  Recording recording_;
};

TEST_P(DirectLimit, DrawsTheFrameAndFindsAWrongRow) {
  const std::string wrong = "a text no row shows";
  // Takes the frame by value, so the edits below stay in this copy. The unchanged frame must match
  // first, or the later differences would prove nothing; each edit but the last is then undone, so
  // that a difference comes from one change alone.
  auto check = [&](auto frame) {
    EXPECT_EQ(taphost::firstDifference(recording_, recordIssued(frame)), "");
    ASSERT_GT(frame.rows.size(), 0U);
    // The middle row: 11 records give index 5, a single one index 0.
    auto& row = frame.rows[frame.rows.size() / 2];
    const std::string* kept = row.print.text;
    row.print.text = &wrong;
    const std::string difference = taphost::firstDifference(recording_, recordIssued(frame));
    EXPECT_NE(difference.find("a text no row shows"), std::string::npos) << difference;
    row.print.text = kept;
    // Flips the lowest colour bit, the smallest change there is; the same XOR afterwards restores
    // it.
    row.print.color ^= 1U;
    EXPECT_NE(taphost::firstDifference(recording_, recordIssued(frame)), "");
    row.print.color ^= 1U;
    row.hasBox = !row.hasBox;  // a box of alpha 0 drawn, or a lit row's left out
    EXPECT_NE(taphost::firstDifference(recording_, recordIssued(frame)), "");
    row.hasBox = !row.hasBox;
    row.print.y = -0.0F;
    EXPECT_NE(taphost::firstDifference(recording_, recordIssued(frame)), "");
  };
  if (GetParam().commandPanel) {
    check(taphost::readCommandFrame(recording_));
  } else {
    check(taphost::readRecallFrame(recording_));
  }
}

TEST_P(DirectLimit, NamesAQueryTheLimitDoesNotAsk) {
  Recording fewer = recording_;
  Recording all = recording_;
  for (auto it = fewer.calls.begin(); it != fewer.calls.end();) {
    // erase returns the iterator after the removed call, so only the other branch steps on.
    it = it->op == &sim::kGetCursorPos ? fewer.calls.erase(it) : it + 1;
  }
  // Compared both ways round, since the missing query must be named whichever recording lacks it.
  EXPECT_NE(taphost::firstDifference(all, fewer).find("getCursorPos"), std::string::npos);
  EXPECT_NE(taphost::firstDifference(fewer, all).find("getCursorPos"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EverySize, DirectLimit,
                         testing::Values(Size{true, 10}, Size{true, 100}, Size{true, 1000},
                                         Size{true, 10000}, Size{false, 1}, Size{false, 10},
                                         Size{false, 11}),
                         [](const testing::TestParamInfo<Size>& param) {
                           // Gives names such as commands_100 or recalls_11; gtest takes only
                           // letters, digits and underscores here, and no duplicates.
                           return std::string(param.param.commandPanel ? "commands_" : "recalls_") +
                                  std::to_string(param.param.rows);
                         });

}  // namespace
