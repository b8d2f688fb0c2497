// The simulated host's ini reader against what Wine's kernel32 GetPrivateProfileStringA gave
// for the same file, key and buffer size (each expectation was read back under Wine 8).
#include <cstddef>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "sampfuncs/profile.h"

namespace {

// Hands sim::profileString the whole text of an ini file with a section, a key, a fallback and a
// buffer size, and compares the string it returns. Each row of the table is one such call with the
// fallback DEF, so DEF as the expected result means that no value was found. The size counts the
// terminating NUL, as in the Windows call, so a result has at most size minus one bytes. The last
// test calls the function directly because there the fallback is what varies.
struct ProfileCase {
  const char* name;
  std::string file;
  const char* section;
  const char* key;
  std::size_t size;
  std::string expected;
};

// Names the row in a failure message; it has to stay in the namespace of ProfileCase for
// GoogleTest to find it.
void PrintTo(const ProfileCase& c, std::ostream* out) {
  *out << c.name;
}

class ProfileString : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileString, ReadsAsWinesKernel32) {
  const ProfileCase& c = GetParam();
  EXPECT_EQ(sim::profileString(c.file, c.section, c.key, "DEF", c.size), c.expected);
}

using namespace std::string_literals;

// The value is 64 letters long: size 65 holds it with its terminator, 64 cuts it to 63, and both 1
// and 0 give an empty string.
const std::string kLong64 = "[overlay]\nwebsite = " + std::string(64, 'a') + "\n";
// Between quotes the same 64 letters need one byte more: size 66 returns them all, 65 only 63 of
// them.
const std::string kQuoted64 = "[overlay]\nwebsite = \"" + std::string(64, 'a') + "\"\n";

// Only the first section of a name and the first key of a name in it count, and a key without an
// equals sign ends the search with the fallback. Bytes pass unchanged unless the file starts with
// the UTF-8 mark EF BB BF; then characters are converted to the ANSI code page, the euro sign to
// 0x80, and one without a code there becomes a question mark. The zero_byte row needs its s
// suffix, as a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileString,
    ::testing::Values(
        ProfileCase{"inline_comment_kept", "[overlay]\nwebsite = abc ; comment\n", "overlay",
                    "website", 100, "abc ; comment"},
        ProfileCase{"names_ignore_case", "[overlay]\nwebsite = abc\n", "OVERLAY", "WEBSITE", 100,
                    "abc"},
        ProfileCase{"comment_line", "[overlay]\n; website = x\n", "overlay", "; website", 100,
                    "DEF"},
        ProfileCase{"blanks_trimmed", "[overlay]\n\tcommandPanel\t=\ton\t\n", "overlay",
                    "commandPanel", 100, "on"},
        ProfileCase{"ctrl_z_is_blank",
                    "[overlay]\nwebsite =\x1a"
                    "off\x1a\n",
                    "overlay", "website", 100, "off"},
        ProfileCase{"nbsp_is_no_blank", "[overlay]\nwebsite =\xa0x\xa0\n", "overlay", "website",
                    100, "\xa0x\xa0"},
        ProfileCase{"first_duplicate", "[overlay]\nwebsite = first\nwebsite = second\n", "overlay",
                    "website", 100, "first"},
        ProfileCase{"first_section_only", "[overlay]\na = 1\n[OVERLAY]\nb = 2\n", "overlay", "b",
                    100, "DEF"},
        ProfileCase{"header_trimmed", "  [ overlay ]  \nwebsite = x\n", "overlay", "website", 100,
                    "x"},
        ProfileCase{"header_to_last_bracket", "[overlay]]\nwebsite = c\n", "overlay]", "website",
                    100, "c"},
        ProfileCase{"broken_header_ignored", "[overlay\nwebsite = a\n", "", "website", 100, "a"},
        ProfileCase{"keys_before_sections", "website = top\n[overlay]\n", "", "website", 100,
                    "top"},
        ProfileCase{"bare_cr_ends_a_line", "[overlay]\nwebsite = a\rrecallPanel = off\n", "overlay",
                    "recallPanel", 100, "off"},
        ProfileCase{"key_alone_gives_fallback", "[overlay]\nwebsite\nwebsite = x\n", "overlay",
                    "website", 100, "DEF"},
        ProfileCase{"empty_value", "[overlay]\nwebsite =\n", "overlay", "website", 100, ""},
        ProfileCase{"hash_is_no_comment", "[overlay]\n#commandPanel = off\n", "overlay",
                    "#commandPanel", 100, "off"},
        ProfileCase{"first_equals_splits", "[overlay]\nwebsite = a=b\n", "overlay", "website", 100,
                    "a=b"},
        ProfileCase{"quotes_dropped", "[overlay]\nwebsite = \" x \"\n", "overlay", "website", 100,
                    " x "},
        ProfileCase{"single_quotes_dropped", "[overlay]\nwebsite = 'x'\n", "overlay", "website",
                    100, "x"},
        ProfileCase{"lone_quote_kept", "[overlay]\nwebsite = \"\n", "overlay", "website", 100,
                    "\""},
        ProfileCase{"inner_quotes_kept", "[overlay]\nwebsite = \"ab\" c\n", "overlay", "website",
                    100, "\"ab\" c"},
        ProfileCase{"cut_to_size", kLong64, "overlay", "website", 64, std::string(63, 'a')},
        ProfileCase{"fits", kLong64, "overlay", "website", 65, std::string(64, 'a')},
        ProfileCase{"size_one", kLong64, "overlay", "website", 1, ""},
        ProfileCase{"size_zero", kLong64, "overlay", "website", 0, ""},
        ProfileCase{"quoted_fits", kQuoted64, "overlay", "website", 66, std::string(64, 'a')},
        ProfileCase{"quoted_fills_the_buffer", kQuoted64, "overlay", "website", 65,
                    std::string(63, 'a')},
        ProfileCase{"bytes_kept", "[overlay]\nwebsite = caf\xe9 \x81\x8d\x9d\xff\n", "overlay",
                    "website", 100, "caf\xe9 \x81\x8d\x9d\xff"},
        ProfileCase{"utf8_without_mark_kept", "[overlay]\nwebsite = caf\xc3\xa9\n", "overlay",
                    "website", 100, "caf\xc3\xa9"},
        ProfileCase{"utf8_mark_decodes",
                    "\xef\xbb\xbf[overlay]\nwebsite = \xe2\x82\xac \xe2\x80\x94 \xe4\xb8\xad\n",
                    "overlay", "website", 100, "\x80 \x97 ?"},
        ProfileCase{"utf8_mark_broken_sequence", "\xef\xbb\xbf[overlay]\nwebsite = \xe9\x80\n",
                    "overlay", "website", 100, "?"},
        ProfileCase{"zero_byte_ends_the_line", "[overlay]\nwebsite = a\0b\n"s, "overlay", "website",
                    100, "a"},
        ProfileCase{"no_file", "", "overlay", "website", 100, "DEF"},
        ProfileCase{"fallback_cut", "", "overlay", "website", 3, "DE"}));

TEST(ProfileFallback, LosesTrailingSpacesAndEnclosingQuotes) {
  // An empty file has no sections, so the fallback itself comes back; spaces are taken off its end
  // but, as the next line shows, not off its start.
  EXPECT_EQ(sim::profileString("", "s", "k", "DEF  ", 100), "DEF");
  EXPECT_EQ(sim::profileString("", "s", "k", "  DEF", 100), "  DEF");
  EXPECT_EQ(sim::profileString("", "s", "k", "\"DEF\"", 100), "DEF");
  // Five bytes are enough for DEF, its terminator and the one extra byte that a quoted value
  // takes, so nothing is cut.
  EXPECT_EQ(sim::profileString("", "s", "k", "\"DEF\"", 5), "DEF");
}

}  // namespace
