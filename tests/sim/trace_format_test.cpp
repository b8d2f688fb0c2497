// The trace's text: bytes escaped as the format says, numbers in their shortest form.
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "sampfuncs/trace.h"

namespace sim {
namespace {

// Pins the exact text that jsonBytes, jsonNumber and TraceWriter produce, so a change of spacing,
// field order or hex case fails here. A TraceLine starts with a frame and a call name, gathers
// fields in the order its methods are called and goes to emit, which writes one line to the
// attached stream and adds one to that name's count. Without a stream it still counts.
TEST(TraceFormat, TextsAreWrittenByteForByte) {
  const struct {
    // A std::string with a given length, as one case starts with a zero byte.
    std::string bytes;
    const char* json;
  } cases[] = {
      {"help", R"("help")"},
      {"%s %d {FFA0661D}", R"("%s %d {FFA0661D}")"},
      {"\"\\", R"("\u0022\u005C")"},
      {std::string("\0\x1F\x7F\x80\xE9\xFF", 6), R"("\u0000\u001F\u007F\u0080\u00E9\u00FF")"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(jsonBytes(c.bytes), c.json) << c.json;
}

TEST(TraceFormat, NumbersAreTheShortestTextThatReadsBack) {
  // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216. NaN and
  // the infinities are quoted because JSON has no numbers for them.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {258.0F, "258"},
      {258.5F, "258.5"},
      {0.1F, "0.1"},
      {-2.0F, "-2"},
      {-0.0F, "-0"},
      {1e30F, "1e+30"},
      {16777217.0F, "16777216"},
      {std::numeric_limits<float>::quiet_NaN(), R"("NaN")"},
      {std::numeric_limits<float>::infinity(), R"("Infinity")"},
      {-std::numeric_limits<float>::infinity(), R"("-Infinity")"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(jsonNumber(c.value), c.text) << c.text;
}

TEST(TraceFormat, ALineCarriesFrameCallAndFieldsInOrder) {
  std::ostringstream out;
  TraceWriter writer;
  writer.attach(&out);
  writer.emit(std::move(TraceLine(131, "Print")
                            .text("text", " help")
                            .color("color", 0xB4FFFFFFU)
                            .number("x", 50.0F)
                            .number("y", 258.0F)
                            .boolean("a", false)
                            .boolean("b", false)));
  writer.emit(std::move(TraceLine(133, "KeysDown").integers("keys", {1, 65})));
  EXPECT_EQ(
      out.str(),
      R"({"frame":131,"call":"Print","text":" help","color":"B4FFFFFF","x":50,"y":258,"a":false,"b":false})"
      "\n"
      R"({"frame":133,"call":"KeysDown","keys":[1,65]})"
      "\n");
  EXPECT_EQ(writer.counts().at("Print"), 1);
}

TEST(TraceFormat, FrameNumbersPastTheIntRangeAreWrittenWhole) {
  // 2147483648 is 2^31, the first frame a 32-bit int could not carry.
  const struct {
    std::int64_t frame;
    const char* line;
  } cases[] = {
      {2147483647, R"({"frame":2147483647,"call":"DrawBox"})"},
      {2147483648, R"({"frame":2147483648,"call":"DrawBox"})"},
      {2100000001, R"({"frame":2100000001,"call":"DrawBox"})"},
      {std::numeric_limits<std::int64_t>::max(),
       R"({"frame":9223372036854775807,"call":"DrawBox"})"},
  };
  for (const auto& c : cases) {
    // A new stream for each case, so that out holds just that one line.
    std::ostringstream out;
    TraceWriter writer;
    writer.attach(&out);
    writer.emit(TraceLine(c.frame, "DrawBox"));
    EXPECT_EQ(out.str(), std::string(c.line) + "\n");
  }
}

TEST(TraceCounts, EveryCallIsCountedOnceWithOrWithoutAStream) {
  TraceWriter writer;
  // The result tells whether a stream is attached, false here and true below; the call is counted
  // either way.
  EXPECT_FALSE(writer.count("DrawBox"));
  EXPECT_FALSE(writer.count("DrawBox"));
  writer.emit(TraceLine(1, "DrawBox"));
  writer.emit(TraceLine(1, std::string("Print")));
  writer.emit(TraceLine(1, std::string("Print")));  // a line's text, at whatever address
  // Two calls of count and one emit: emit counts by itself, so using both for one call would count
  // it twice.
  EXPECT_EQ(writer.counts().at("DrawBox"), 3);
  EXPECT_EQ(writer.counts().at("Print"), 2);
  writer.clearCounts();
  EXPECT_TRUE(writer.counts().empty());
  writer.count("DrawBox");
  // The counts move along with the writer: the 1 from before plus the next call make 2.
  TraceWriter moved = std::move(writer);
  std::ostringstream out;
  moved.attach(&out);
  EXPECT_TRUE(moved.count("DrawBox"));
  EXPECT_EQ(moved.counts().at("DrawBox"), 2);
  EXPECT_EQ(out.str(), "");  // counting writes nothing
}

}  // namespace
}  // namespace sim
