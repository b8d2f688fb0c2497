// The scenario format's additions for writers: notes ("$schema", "comment") in every object,
// owner kinds by name, and errors that point: the file's name, a line and column for faults of
// the JSON text, the nearest known key, a key given twice, bytes after the document, one line.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "runner/scenario.h"

namespace sim {
namespace {

// Checks what readScenario accepts beyond plain keys and how it words its errors. The first tests
// read small scenarios and look at the resulting fields. The table kPointed then drives two tests,
// one reading each text from memory and one from a stream, and both must give the same message.
// The last tests put long runs of spaces behind a text to see how far a stream is read before a
// fault or the size limit stops it.
TEST(ScenarioNotes, AreSkippedInEveryObjectOfTheFormat) {
  const char* kNoted = R"({
    "$schema": "../docs/scenario.schema.json", "comment": "root",
    "clock": {"comment": "c", "frameMs": 20},
    "font": {"comment": "f", "height": 12.0, "widths": {"x": 3}},
    "screen": {"comment": "s", "width": 320},
    "samp": {"comment": "records", "inputOpen": true},
    "registry": [{"comment": "r", "command": "a", "ownerKind": 2, "owner": "P"}],
    "steps": [{"comment": "step", "set": {"comment": "set", "inputText": "/"},
               "messages": [{"comment": "m", "msg": 256}]}]
  })";
  // An unknown key is an error in this format, so the text being read at all shows that the notes
  // were skipped; the checks below show that their neighbours were still read.
  const Scenario s = readScenario(kNoted);
  EXPECT_EQ(s.frameMs, 20U);
  EXPECT_EQ(s.font.height, 12.0F);
  EXPECT_EQ(s.font.widths.size(), 1U);
  EXPECT_EQ(s.screen.width, 320);
  // The fallback is false, so true can only have come from the text.
  EXPECT_TRUE(s.samp.valueOr<bool>("inputOpen", false));
  // ASSERT ends the test here if the list has another size, before an element that isn't there is
  // indexed.
  ASSERT_EQ(s.registry.size(), 1U);
  EXPECT_EQ(s.registry[0].owner, "P");
  ASSERT_EQ(s.steps.size(), 1U);
  EXPECT_EQ(s.steps[0].set().valueOr<std::string>("inputText", {}), "/");
  EXPECT_EQ(s.steps[0].messages().at(0).msg, 256U);
}

// The keys of widths are data rather than names of the format, so the rule that skips notes must
// not apply inside it.
TEST(ScenarioNotes, AFontWidthsKeyIsATextToMeasureEvenWhenNamedComment) {
  const Scenario s = readScenario(R"({"font": {"widths": {"comment": 5}}})");
  EXPECT_EQ(s.font.widths.at("comment"), 5.0F);
}

TEST(ScenarioOwnerKinds, TakeTheNamesOfTheTwoKindsThePluginShows) {
  const Scenario s = readScenario(R"({"registry": [
    {"command": "a", "ownerKind": "script", "owner": "s"},
    {"command": "b", "ownerKind": "plugin", "owner": "P"},
    {"command": "c", "ownerKind": 3, "owner": "x"},
    {"command": "d", "ownerKind": 2, "owner": null}]})");
  ASSERT_EQ(s.registry.size(), 4U);
  // The names script and plugin become 1 and 2, while an integer such as 3 is kept as given
  // although it has no name.
  EXPECT_EQ(s.registry[0].ownerKind, 1);
  EXPECT_EQ(s.registry[1].ownerKind, 2);
  EXPECT_EQ(s.registry[2].ownerKind, 3);
  // A null owner is accepted and recorded as no owner.
  EXPECT_FALSE(s.registry[3].hasOwner);
}

// A text the reader must refuse, with the exact message. Lines and columns count from 1, and a
// text that ends too soon is reported one past its last byte: the 11 bytes of {"steps": [ give
// 1:12.
struct PointedError {
  const char* name;  // the case, for the test's name
  // A std::string rather than a C string, since some rows hold a NUL byte and the text must not
  // end there.
  std::string text;
  // Given to the reader as the file's name; it opens the message, with its own control bytes
  // escaped.
  const char* source;
  const char* message;
};

void PrintTo(const PointedError& c, std::ostream* out) {
  *out << c.name;
}

using namespace std::string_literals;

// clang-format off
const PointedError kPointed[] = {
    {"SyntaxFaultHasLineAndColumn", "{\n  \"samp\": {\n    \"chatAnchor\": 12,,\n  }\n}", "demo.json", "demo.json:3:22: syntax error while parsing object key - unexpected ','; expected string literal"},
    {"EndOfTextIsOnePastTheLastByte", R"({"steps": [)", "a.json", "a.json:1:12: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    {"SchemaFaultNamesFileAndPlace", R"({"steps": [{}, {}, {}, {"set": {"cursor": [1]}}]})", "demo.json", "demo.json: steps[3].set.cursor: expected [x, y]"},
    {"NumberOverflowPointsAtTheNumber", "{\"clock\":\n {\"startMs\": -1e400}}", "n.json", "n.json:2:14: number overflow parsing '-1e400'"},
    {"UnknownKeySuggestsTheCase", R"({"steps": [{"set": {"inputtext": "a"}}]})", "s.json", R"(s.json: steps[0].set: unknown key "inputtext"; did you mean "inputText"?)"},
    {"UnknownKeySuggestsASwap", R"({"stpes": []})", "s.json", R"(s.json: top level: unknown key "stpes"; did you mean "steps"?)"},
    {"UnknownKeySuggestsAMissingLetter", R"({"steps": [{"repat": 2}]})", "s.json", R"(s.json: steps[0]: unknown key "repat"; did you mean "repeat"?)"},
    {"UnknownKeyFarFromAnySuggestsNothing", R"({"clock": {"speed": 2}})", "s.json", R"(s.json: clock: unknown key "speed")"},
    {"DuplicateKeyAtTopLevel", R"({"steps": [], "steps": []})", "d.json", R"(d.json:1:15: key "steps" given twice)"},
    {"DuplicateKeyNamesItsObject", "{\"steps\": [{},\n  {\"set\": {\"inputText\": \"a\", \"inputText\": \"b\"}}]}", "d.json", R"(d.json:2:30: steps[1].set: key "inputText" given twice)"},
    {"DuplicateKeyWithEscapedQuote", R"({"a\"b": 1, "a\"b": 2})", "d.json", R"(d.json:1:13: key "a\"b" given twice)"},
    {"DuplicateNoteIsAnErrorToo", R"({"comment": "a", "comment": "b"})", "d.json", R"(d.json:1:18: key "comment" given twice)"},
    {"BytesAfterTheDocument", "{}\n\n{}", "t.json", "t.json:3:1: bytes after the document"},
    {"WordAfterTheDocument", "{} x", "t.json", "t.json:1:4: bytes after the document"},
    {"NulAfterTheDocument", "{}\n\0"s, "t.json", "t.json:2:1: bytes after the document (a NUL byte)"},
    {"NulInTheDocument", "{\"steps\":\0[]}"s, "t.json", "t.json:1:10: a NUL byte in the document"},
    {"NulInAText", "{\"comment\": \"a\0\"}"s, "t.json", "t.json:1:15: a NUL byte in the document"},
    {"ControlByteOfAKeyIsEscaped", R"({"samp": {"input\u0001Text\n": true}})", "c.json", R"(c.json: samp: unknown key "input\u0001Text\u000A"; did you mean "inputText"?)"},
    {"ControlByteInAFileNameIsEscaped", R"({"x": 1})", "a\nb\x1b.json", R"(a\u000Ab\u001B.json: top level: unknown key "x")"},
    {"C1ControlIsEscaped", R"({"\u009b2J": 1})", "c.json", R"(c.json: top level: unknown key "\u009B2J")"},
    {"ByteOfNoUtf8CharacterIsEscaped", "{\"comment\": \"\xE9\"}", "u.json", "u.json:1:15: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"\\xE9\"'"},
    {"NoteMustBeAText", R"({"steps": [{"comment": 3}]})", "n.json", "n.json: steps[0].comment: expected a text"},
    {"OwnerKindOfAnotherName", R"({"registry": [{"command": "a", "ownerKind": "cleo"}]})", "o.json", R"(o.json: registry[0].ownerKind: expected "script", "plugin" or an integer)"},
    {"OwnerKindOfAnotherType", R"({"registry": [{"command": "a", "ownerKind": 1.5}]})", "o.json", R"(o.json: registry[0].ownerKind: expected "script", "plugin" or an integer from -2147483648 to 2147483647)"},
};
// clang-format on

class PointedErrors : public ::testing::TestWithParam<PointedError> {};

TEST_P(PointedErrors, NameTheFileAndThePlaceOnOneLine) {
  const PointedError& c = GetParam();
  try {
    readScenario(c.text, c.source);
    // Reached only when nothing was thrown; an exception of another type isn't caught below and
    // fails the test as well.
    FAIL() << "accepted " << c.text;
  } catch (const ScenarioError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message, c.message);
    for (const char byte : message) {
      // Where char is signed, a byte such as 0xE9 is negative and would count as below 0x20
      // without the cast.
      EXPECT_FALSE(static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F)
          << "a control byte in: " << message;
    }
  }
}

// Read from a stream as it is parsed, a text gives the same error, the same place.
TEST_P(PointedErrors, AreTheSameReadFromAStream) {
  const PointedError& c = GetParam();
  // Built from the whole std::string, so NUL bytes reach the stream too.
  std::istringstream in{std::string(c.text)};
  try {
    // The limit of 1 MiB is far above the length of any row, so the error comes from the text and
    // not from its size.
    readScenario(in, c.source, std::size_t{1} << 20U);
    FAIL() << "accepted " << c.text;
  } catch (const ScenarioError& error) {
    EXPECT_EQ(std::string(error.what()), c.message);
  }
}

// Both tests of PointedErrors run for each row.
INSTANTIATE_TEST_SUITE_P(Cases, PointedErrors, ::testing::ValuesIn(kPointed),
                         [](const ::testing::TestParamInfo<PointedError>& test) {
                           return std::string(test.param.name);
                         });

// The first fault of the text ends the reading: what follows it is never read, however much
// there is. (A step's fault waits for the text's end, as a fault of the text would be reported
// before it; the steps after it are not kept.)
TEST(ScenarioStream, StopsReadingAtTheFirstFaultOfTheText) {
  // 16 MiB of spaces follow each start, enough to tell a reader that stops early from one that
  // reads to the end.
  constexpr std::size_t kMany = std::size_t{1} << 24U;
  // Each start already holds its fault: a NUL byte, a word that is no value, a key given twice,
  // and bytes after a finished document. The s suffix keeps the NUL, which a plain literal would
  // end at.
  for (const std::string& start :
       {"\0"s, "{\"steps\": [x"s, "{\"steps\": [], \"steps\": "s, "{\"clock\": {}} {"s}) {
    std::istringstream in(start + std::string(kMany, ' '));
    // The limit is twice the padding and so above the whole length, which leaves the fault as the
    // only cause of the error.
    EXPECT_THROW(readScenario(in, "s.json", kMany * 2), ScenarioError) << start;
    // Less than 64 KiB may have been taken. If the stream had run to its end and failed, tellg
    // would give -1, which the cast makes huge, so the check fails then too.
    EXPECT_LT(static_cast<std::size_t>(in.tellg()), std::size_t{1} << 16U) << start;
  }
}

// A stream is read up to its limit and no further; a scenario at the limit is read.
TEST(ScenarioStream, RefusesAStreamPastItsLimit) {
  const std::string text = R"({"steps": [{}, {}]})";
  std::istringstream whole(text);
  // The limit equals the text's length, so the limit itself is still allowed.
  EXPECT_EQ(readScenario(whole, "s.json", text.size()).steps.size(), 2U);
  // Spaces inside an open array are valid JSON, so over these 100011 bytes nothing but the limit
  // can stop the reader before the end.
  std::istringstream endless(R"({"steps": [)" + std::string(100000, ' '));
  try {
    readScenario(endless, "s.json", 5000);
    FAIL() << "read past the limit";
  } catch (const ScenarioError& error) {
    EXPECT_EQ(std::string(error.what()), "s.json: larger than 5000 bytes");
  }
  // Allows for up to 4096 bytes taken beyond the limit, so at most 9096 bytes have left the
  // stream.
  EXPECT_LE(static_cast<std::size_t>(endless.tellg()), 5000U + 4096U);
}

}  // namespace
}  // namespace sim
