// Scenario texts that the reader fuzzer found mishandled: each reads or fails with a
// ScenarioError (quorvel-sim's exit status 2), never with another exception.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "runner/scenario.h"

namespace quorvel::test {
namespace {

struct BadScenario {
  const char* text;
  const char* error;
};

TEST(ScenarioReaderRobustness, NumbersBeyondADoubleAreScenarioErrors) {
  const BadScenario cases[] = {
      {"1e400", "scenario:1:1: number overflow parsing '1e400'"},
      {R"({"font": {"height": -1e999}})", "scenario:1:21: number overflow parsing '-1e999'"},
      {R"({"clock": {"startMs": 1e400}})", "scenario:1:23: number overflow parsing '1e400'"},
  };
  for (const BadScenario& c : cases) {
    try {
      sim::readScenario(c.text);
      ADD_FAILURE() << c.text << " read without an error";
    } catch (const sim::ScenarioError& error) {
      EXPECT_STREQ(error.what(), c.error) << c.text;
    }
  }
}

struct FontNumber {
  const char* number;
  float height;
};

TEST(ScenarioReaderRobustness, FontNumbersBeyondAFloatRoundAsIeeeDoes) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kMax = std::numeric_limits<float>::max();
  const FontNumber cases[] = {
      {"1e39", kInf},
      {"-1e39", -kInf},
      {"1e308", kInf},
      {"3.4028235e38", kMax},
      {"3.40282356e38", kMax},  // beyond the largest float, within its half step
      {"-3.40282356e38", -kMax},
      {"12.5", 12.5F},
  };
  for (const FontNumber& c : cases) {
    const std::string text = std::string(R"({"font": {"height": )") + c.number + "}}";
    EXPECT_EQ(sim::readScenario(text).font.height, c.height) << c.number;
  }
}

}  // namespace
}  // namespace quorvel::test
