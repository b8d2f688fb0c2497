// What Wine's kernel32 GetPrivateProfileStringA gives for an ini file, a section, a key and a
// buffer size: the cases the simulated host's reader must match natively
// (tests/settings/profile_test.cpp) and that tests/wine/profile_probe.cpp checks against Wine
// itself.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quorvel::test {

// Describes calls of an ini-file reader as data: each entry holds a file's bytes, the arguments
// and the bytes that must come back. profileCases() first builds the texts that are shared by
// several entries or too long to write out, then returns the table by value, so a caller may keep
// or change its copy. Entries do not build on one another and can run in any order. Two size rules
// run through the expected bytes: an unquoted value is cut to size - 1 bytes, a list of names to
// size - 2.
struct ProfileCase {
  const char* name;
  // A std::string because some files hold zero bytes, as UTF-16 text does. A literal with a zero
  // byte needs the s suffix, which keeps its full length; without it the text would end at the
  // first zero.
  std::string file;     // the ini file's bytes; empty: no file
  // An empty name is not null: it selects the keys that stand above the first section, as in
  // keys_before_sections.
  const char* section;  // null: list the sections
  const char* key;      // null: list the section's keys
  std::size_t size;     // of the buffer
  // In a list each name is followed by a zero byte, which counts as part of the result; a list
  // that was cut may end in the middle of a name.
  std::string expected;
  // Comes back when the key is not found or has no '=', and then loses trailing spaces and
  // enclosing quotes but keeps leading spaces. A list of sections does not use it: with no file
  // that list is empty. It is the last field, so an entry that is content with "DEF" leaves it
  // out.
  const char* fallback = "DEF";
};

// The using-directive stays inside the function so that the header does not spill it into the
// files that include it. Elements of a braced list are copied into the vector, so the text of more
// than 16 MiB exists several times over while the table is built; call this once and keep the
// result. Names, sections, keys and fallbacks are plain pointers to literals, and a new entry must
// not point them at a string built here, which would be gone on return.
inline std::vector<ProfileCase> profileCases() {
  using namespace std::string_literals;
  // The value is 64 letters, and the terminating zero needs a byte too: size 65 gives all of them,
  // size 64 gives 63, and sizes 1 and 0 give none.
  const std::string long64 = "[overlay]\nwebsite = " + std::string(64, 'a') + "\n";
  // With its quotes the value is 66 bytes long. Size 66 gives all 64 letters, but size 65 gives
  // only 63, although 64 letters and a zero would just fill it: the fit is judged with the quotes
  // still on.
  const std::string quoted64 = "[overlay]\nwebsite = \"" + std::string(64, 'a') + "\"\n";
  // Comments, keys without '=', a section twice, a section without a name.
  const std::string listing =
      "; comment line\n;[overlay]\nabove = 1\nnoequals\n; x = y\n[overlay]\ncommandPanel = off\n"
      ";commented = 1\nlonelykey\nwebsite=\n  spaced key  = v\n[ other ]\nrecallPanel = on\n"
      "[overlay]\nagain = 1\n[]\nempty = 1\n";
  // Past any cap a reader might put on the file: 16 MiB of comments, then the section.
  std::string afterCap = "[other]\n";
  // Each added line is 2 + 1021 + 1 = 1024 bytes. After 16384 of them the text, with the 8 bytes
  // of its first header, is 16 MiB + 8 bytes long and the loop ends.
  while (afterCap.size() <= (std::size_t{16} << 20))
    afterCap += "; " + std::string(1021, 'c') + "\n";
  // This section starts past the 16 MiB mark, so a reader that stopped there would give "DEF" and
  // not "far".
  afterCap += "[overlay]\nwebsite = far\n";
  // Listing and looking up differ. A lookup finds "; website" as a key, while a list of keys
  // leaves out comment lines and lines without '='. Both use only the first section of a name, so
  // "again" is not listed, yet the list of sections names overlay twice and skips "[]". Two
  // unnamed keys in a row leave one empty name. Text with a byte order mark is converted to code
  // page 1252, the euro sign to 80, with '?' for what does not fit and two of them for a character
  // beyond U+FFFF; without a mark the bytes stay as they are.
  return {
      {"inline_comment_kept", "[overlay]\nwebsite = abc ; comment\n", "overlay", "website", 100,
       "abc ; comment"},
      {"names_ignore_case", "[overlay]\nwebsite = abc\n", "OVERLAY", "WEBSITE", 100, "abc"},
      {"comment_line_is_a_key", "[overlay]\n; website = x\n", "overlay", "; website", 100, "x"},
      {"blanks_trimmed", "[overlay]\n\tcommandPanel\t=\ton\t\n", "overlay", "commandPanel", 100,
       "on"},
      {"ctrl_z_is_blank",
       "[overlay]\nwebsite =\x1a"
       "off\x1a\n",
       "overlay", "website", 100, "off"},
      {"nbsp_is_no_blank", "[overlay]\nwebsite =\xa0x\xa0\n", "overlay", "website", 100,
       "\xa0x\xa0"},
      {"first_duplicate", "[overlay]\nwebsite = first\nwebsite = second\n", "overlay", "website",
       100, "first"},
      {"first_section_only", "[overlay]\na = 1\n[OVERLAY]\nb = 2\n", "overlay", "b", 100, "DEF"},
      {"header_trimmed", "  [ overlay ]  \nwebsite = x\n", "overlay", "website", 100, "x"},
      {"header_to_last_bracket", "[overlay]]\nwebsite = c\n", "overlay]", "website", 100, "c"},
      {"broken_header_ignored", "[overlay\nwebsite = a\n", "", "website", 100, "a"},
      {"keys_before_sections", "website = top\n[overlay]\n", "", "website", 100, "top"},
      {"bare_cr_ends_a_line", "[overlay]\nwebsite = a\rrecallPanel = off\n", "overlay",
       "recallPanel", 100, "off"},
      {"key_alone_gives_fallback", "[overlay]\nwebsite\nwebsite = x\n", "overlay", "website", 100,
       "DEF"},
      {"empty_value", "[overlay]\nwebsite =\n", "overlay", "website", 100, ""},
      {"hash_is_no_comment", "[overlay]\n#commandPanel = off\n", "overlay", "#commandPanel", 100,
       "off"},
      {"first_equals_splits", "[overlay]\nwebsite = a=b\n", "overlay", "website", 100, "a=b"},
      {"quotes_dropped", "[overlay]\nwebsite = \" x \"\n", "overlay", "website", 100, " x "},
      {"single_quotes_dropped", "[overlay]\nwebsite = 'x'\n", "overlay", "website", 100, "x"},
      {"lone_quote_kept", "[overlay]\nwebsite = \"\n", "overlay", "website", 100, "\""},
      {"inner_quotes_kept", "[overlay]\nwebsite = \"ab\" c\n", "overlay", "website", 100,
       "\"ab\" c"},
      {"cut_to_size", long64, "overlay", "website", 64, std::string(63, 'a')},
      {"fits", long64, "overlay", "website", 65, std::string(64, 'a')},
      {"size_one", long64, "overlay", "website", 1, ""},
      {"size_zero", long64, "overlay", "website", 0, ""},
      {"quoted_fits", quoted64, "overlay", "website", 66, std::string(64, 'a')},
      {"quoted_fills_the_buffer", quoted64, "overlay", "website", 65, std::string(63, 'a')},
      {"bytes_kept", "[overlay]\nwebsite = caf\xe9 \x81\x8d\x9d\xff\n", "overlay", "website", 100,
       "caf\xe9 \x81\x8d\x9d\xff"},
      {"utf8_without_mark_kept", "[overlay]\nwebsite = caf\xc3\xa9\n", "overlay", "website", 100,
       "caf\xc3\xa9"},
      {"utf8_mark_decodes",
       "\xef\xbb\xbf[overlay]\nwebsite = \xe2\x82\xac \xe2\x80\x94 \xe4\xb8\xad\n", "overlay",
       "website", 100, "\x80 \x97 ?"},
      {"utf8_mark_broken_sequence", "\xef\xbb\xbf[overlay]\nwebsite = \xe9\x80\n", "overlay",
       "website", 100, "?"},
      {"zero_byte_ends_the_line", "[overlay]\nwebsite = a\0b\n"s, "overlay", "website", 100, "a"},
      {"zero_byte_in_a_key", "[overlay]\ncommandPanel\0junk = off\n"s, "overlay", "commandPanel",
       100, "off"},
      {"zero_byte_key_unmatched", "[overlay]\ncommandPanel\0junk = off\n"s, "overlay",
       "commandPanel junk", 100, "DEF"},
      {"zero_byte_before_equals", "[overlay]\nwebsite\0 = x\n"s, "overlay", "website", 100, "x"},
      {"zero_byte_ends_a_value", "[overlay]\nwebsite = ff.example\x0c\0\n"s, "overlay", "website",
       100, "ff.example\x0c"},
      {"zero_byte_in_a_quoted_value", "[overlay]\nwebsite = \"a\0\"\n"s, "overlay", "website", 100,
       "\"a"},
      {"zero_byte_in_quotes", "[overlay]\nwebsite = \"a\0b\"\n"s, "overlay", "website", 100, "\"a"},
      {"zero_byte_in_a_header", "[overlay\0]\nwebsite = x\n"s, "overlay", "website", 100, "x"},
      {"zero_byte_header_junk", "[overlay\0junk]\nwebsite = x\n"s, "overlay", "website", 100, "x"},
      {"zero_byte_opens_a_line", "[overlay]\n\0website = x\n"s, "overlay", "website", 100, "DEF"},
      {"utf16le_mark",
       "\xff\xfe[\0o\0v\0e\0r\0l\0a\0y\0]\0\n\0w\0e\0b\0s\0i\0t\0e\0 \0=\0 \0\xe9\0 \0\xac\x20\n\0"s,
       "overlay", "website", 100, "\xe9 \x80"},
      {"utf16be_mark",
       "\xfe\xff\0[\0o\0v\0e\0r\0l\0a\0y\0]\0\n\0w\0e\0b\0s\0i\0t\0e\0 \0=\0 \0\xe9\0 \x20\xac\0\n"s,
       "overlay", "website", 100, "\xe9 \x80"},
      {"utf16le_not_in_1252", "\xff\xfe[\0s\0]\0\n\0k\0=\0\x2d\x4e\x3d\xd8\x00\xde\x00\xd8\n\0"s,
       "s", "k", 100, "????"},
      {"utf16le_next_line_no_blank", "\xff\xfe[\0s\0]\0\n\0k\0=\0\x85\0x\0\xa0\0\n\0"s, "s", "k",
       100, "?x\xa0"},
      // The odd last byte on a line of its own: kernel32 reads it with whatever byte follows the
      // file in memory, so only a line it cannot reach is a case both readers must agree on.
      {"utf16le_odd_length", "\xff\xfe[\0s\0]\0\n\0k\0=\0v\0\n\0x"s, "s", "k", 100, "v"},
      {"utf16le_without_mark", "[\0s\0]\0\n\0k\0=\0v\0\n\0"s, "s", "k", 100, "DEF"},
      {"utf16le_mark_only", "\xff\xfe"s, "s", "k", 100, "DEF"},
      {"utf8_mark_four_bytes", "\xef\xbb\xbf[s]\nk = \xf0\x9f\x98\x80\n", "s", "k", 100, "??"},
      {"section_after_16_mib", afterCap, "overlay", "website", 100, "far"},
      {"no_file", "", "overlay", "website", 100, "DEF"},
      {"fallback_cut", "", "overlay", "website", 3, "DE"},
      {"fallback_trailing_spaces", "", "s", "k", 100, "DEF", "DEF  "},
      {"fallback_leading_spaces", "", "s", "k", 100, "  DEF", "  DEF"},
      {"fallback_quotes", "", "s", "k", 100, "DEF", "\"DEF\""},
      {"fallback_quotes_fill", "", "s", "k", 5, "DEF", "\"DEF\""},
      // A null section lists the sections, a null key the section's keys (see windows_api.h).
      {"sections_listed", listing, nullptr, "k", 200, "overlay\0other\0overlay\0"s},
      {"sections_cut", listing, nullptr, "k", 12, "overlay\0ot"s},
      {"sections_cut_in_the_first", listing, nullptr, "k", 8, "overla"},
      {"sections_size_three", listing, nullptr, "k", 3, "o"},
      {"sections_size_two", listing, nullptr, "k", 2, ""},
      {"sections_size_one", listing, nullptr, "k", 1, ""},
      {"sections_one_that_fills", "[overlay]\n", nullptr, "k", 9, "overlay"},
      {"sections_one_that_fits", "[overlay]\n", nullptr, "k", 10, "overlay\0"s},
      {"sections_no_file", "", nullptr, "k", 100, ""},
      {"sections_utf8_mark", "\xef\xbb\xbf[caf\xc3\xa9]\n", nullptr, "k", 100, "caf\xe9\0"s},
      {"keys_above_every_section", listing, "", nullptr, 200, "above\0"s},
      {"keys_above_cut", listing, "", nullptr, 3, "a"},
      {"keys_size_two_give_the_fallback", listing, "", nullptr, 2, "D"},
      {"keys_listed", listing, "overlay", nullptr, 200, "commandPanel\0website\0spaced key\0"s},
      {"keys_cut", listing, "OVERLAY", nullptr, 12, "commandPan"},
      {"keys_of_a_missing_section", listing, "missing", nullptr, 200, "DEF"},
      {"keys_no_file", "", "overlay", nullptr, 100, "DEF"},
      {"keys_unnamed",
       "[overlay]\nwebsite = a\n= empty name\nWebsite = b\nx = 1\n= second\n= third\ny=2\n",
       "overlay", nullptr, 200, "website\0\0Website\0x\0\0y\0"s},
      {"keys_unnamed_first", "[overlay]\n= x\nwebsite = a\n", "overlay", nullptr, 200, "DEF"},
      {"keys_only_comments", "[overlay]\n;website = a\nnoequals\n", "overlay", nullptr, 200, "DEF"},
  };
}

}  // namespace quorvel::test
