// The trace's text: bytes escaped as the format says, numbers in their shortest form.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "sampfuncs/trace.h"

namespace sim {
namespace {

TEST(TraceFormat, TextsAreWrittenByteForByte) {
  const struct {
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

TEST(TraceFormat, LinesBuiltInTheWritersBufferCarryOnlyTheirOwnFields) {
  std::ostringstream out;
  TraceWriter writer;
  writer.attach(&out);
  const std::string quotes(300, '"');  // 1,800 bytes once escaped: past the buffer's first room
  std::string escaped;
  for (int i = 0; i < 300; ++i)
    escaped += "\\u0022";
  writer.write(std::move(writer.line(1, "Print").text("text", quotes).integer("n", INT64_MIN)));
  writer.write(std::move(writer.line(2, "DrawBox").color("color", 0x0000000AU).number("x", -0.5F)));
  writer.write(writer.line(3, "initPlugin"));
  EXPECT_EQ(out.str(), R"({"frame":1,"call":"Print","text":")" + escaped +
                           R"(","n":-9223372036854775808})"
                           "\n"
                           R"({"frame":2,"call":"DrawBox","color":"0000000A","x":-0.5})"
                           "\n"
                           R"({"frame":3,"call":"initPlugin"})"
                           "\n");
}

// More names than the writer finds by address: each still counted alone.
TEST(TraceCounts, ManyNamesAreEachCounted) {
  static char names[100][8];
  for (int i = 0; i < 100; ++i)
    std::snprintf(names[i], sizeof names[i], "c%d", i);
  TraceWriter writer;
  for (int round = 0; round < 3; ++round) {
    for (const char* name : names)
      writer.count(name);
  }
  ASSERT_EQ(writer.counts().size(), 100U);
  for (const auto& [name, calls] : writer.counts())
    EXPECT_EQ(calls, 3) << name;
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

}  // namespace
}  // namespace sim
