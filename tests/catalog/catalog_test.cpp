// The catalogue's build from the host's registry and the SA-MP command table.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "game/records.h"
#include "game/registry.h"
#include "host/plugin_handles.h"
#include "support/case_name.h"
#include "support/plugin_fixture.h"

namespace quorvel::test {
namespace {

// Builds the command catalogue from a simulated registry and command table and checks its groups,
// widths, counts and rows. The table of cases drives one parameterised test; two more tests cover
// an oversized command count and the text of the rows. Each of them fills the simulated game
// first, then makes the font, then calls prepareCatalog and reads the global commandCatalog. The
// small helpers here write registry entries that differ only in the owner's kind, presence and
// name.
sim::RegistryEntry plugin(const char* owner, const char* command) {
  return {command, kPluginOwner, true, owner};
}
// `thread` is the bare name; the expected group title carries the ".cs" that the build adds.
sim::RegistryEntry script(const char* thread, const char* command) {
  return {command, kScriptOwner, true, thread};
}
// With a plugin's or script's kind, such an entry differs from a usable one in its missing owner,
// so a case can show that the kind alone is not enough.
sim::RegistryEntry ownerless(std::int32_t kind, const char* command) {
  return {command, kind, false, ""};
}
// The owner is present here, so only the kind can be the reason that the entry is skipped.
sim::RegistryEntry otherKind(std::int32_t kind, const char* command) {
  return {command, kind, true, "someone"};
}

// A built CommandGroup in plain form, with bare command names in place of composed rows, so that a
// case can spell it out as a literal.
struct Group {
  std::string name;
  std::vector<std::string> commands;
  // Vectors of groups are compared element by element with this, so the order of groups and of
  // commands counts as well as their content.
  bool operator==(const Group& other) const {
    return name == other.name && commands == other.commands;
  }
};

// GoogleTest finds this by its argument's namespace and prints a failed comparison as P{a;d;}
// instead of raw bytes.
void PrintTo(const Group& group, std::ostream* out) {
  *out << group.name << "{";
  for (const std::string& command : group.commands)
    *out << command << ";";
  *out << "}";
}

// Default metric font: 6 px per byte, so the padded titles measure 168, 174 and 168.
constexpr float kSampTitle = 168.0F;
// A column starts at its title's width, and a name widens it only when its own width plus 20 is
// greater: 154 + 20 leaves 174 as it is, while 210 + 20 makes 230.
constexpr float kSfTitle = 174.0F;
constexpr float kCleoTitle = 168.0F;

// What goes into one build and what must come out. tableRows is the tallest column plus 2, where a
// column of groups takes a row for each group and each command: in the worked example SF has 2 + 3
// = 5 against 3 SA-MP names and 1 + 1 for CLEO, so 7.
struct CatalogCase {
  const char* name;
  std::vector<sim::RegistryEntry> registry;
  std::vector<std::string> sampCommands;
  std::map<std::string, float> widths;  // listed widths in the metric font
  std::vector<Group> sf;
  std::vector<Group> cleo;
  float sampWidth, sfWidth, cleoWidth;
  int sfGroups, sfCommands, cleoGroups, cleoCommands, tableRows;
};

void PrintTo(const CatalogCase& c, std::ostream* out) {
  *out << c.name;
}

// Must stay above kCases: both are initialised at run time in the order they are defined, and the
// table copies this string.
const std::string k33(33, 'n');  // fills its field: no terminator in the record

// One case per line, however long.
// clang-format off
const CatalogCase kCases[] = {
    {"worked example", {plugin("P", "a"), script("s", "b"), plugin("Q", "c"), plugin("P", "d"), otherKind(0, "e")}, {"help", "pm", "q"}, {}, {{"P", {"a", "d"}}, {"Q", {"c"}}}, {{"s.cs", {"b"}}}, kSampTitle, kSfTitle, kCleoTitle, 2, 3, 1, 1, 7},
    {"empty registry", {}, {"help", "pm", "q", "me"}, {}, {}, {}, kSampTitle, kSfTitle, kCleoTitle, 0, 0, 0, 0, 6},
    {"nothing at all", {}, {}, {}, {}, {}, kSampTitle, kSfTitle, kCleoTitle, 0, 0, 0, 0, 2},
    {"interleaved owners keep one group each, at the first command's place", {plugin("P", "x"), plugin("Q", "y"), plugin("P", "z"), plugin("R", "w"), plugin("P", "v")}, {}, {}, {{"P", {"x", "z", "v"}}, {"Q", {"y"}}, {"R", {"w"}}}, {}, kSampTitle, kSfTitle, kCleoTitle, 3, 5, 0, 0, 10},
    {"other owner kinds are skipped: nothing stored, counted or measured", {otherKind(0, "wide"), otherKind(3, "wide"), otherKind(-1, "wide"), ownerless(7, "wide")}, {}, {{"wide", 500.0F}, {"someone", 500.0F}}, {}, {}, kSampTitle, kSfTitle, kCleoTitle, 0, 0, 0, 0, 2},
    {"a null owner is skipped like an unknown kind", {ownerless(kPluginOwner, "wide"), ownerless(kScriptOwner, "wide"), plugin("P", "a")}, {}, {{"wide", 500.0F}}, {{"P", {"a"}}}, {}, kSampTitle, kSfTitle, kCleoTitle, 1, 1, 0, 0, 4},
    {"a script's title gets .cs but is measured without it", {script("abc", "x")}, {}, {{"abc", 160.0F}, {"abc.cs", 400.0F}}, {}, {{"abc.cs", {"x"}}}, kSampTitle, kSfTitle, 180.0F, 0, 0, 1, 1, 4},
    {"a width equal to the column's leaves it; a wider one widens it", {plugin("P", "eq"), script("s", "more")}, {}, {{"eq", 154.0F}, {"more", 148.5F}}, {{"P", {"eq"}}}, {{"s.cs", {"more"}}}, kSampTitle, kSfTitle, 168.5F, 1, 1, 1, 1, 4},
    {"plugin names and commands widen the SF column", {plugin("WidePlugin", "c1"), plugin("N", "widecommand")}, {}, {{"WidePlugin", 200.0F}, {"widecommand", 210.0F}}, {{"WidePlugin", {"c1"}}, {"N", {"widecommand"}}}, {}, kSampTitle, 230.0F, kCleoTitle, 2, 2, 0, 0, 6},
    {"duplicates stay and count", {plugin("P", "a"), plugin("P", "a"), script("s", "b"), script("s", "b")}, {}, {}, {{"P", {"a", "a"}}}, {{"s.cs", {"b", "b"}}}, kSampTitle, kSfTitle, kCleoTitle, 1, 2, 1, 2, 5},
    {"one name as plugin and as script gives a group in each column", {plugin("X", "p"), script("X", "s")}, {}, {}, {{"X", {"p"}}}, {{"X.cs", {"s"}}}, kSampTitle, kSfTitle, kCleoTitle, 1, 1, 1, 1, 4},
    {"two scripts with one thread name share a group", {script("dup", "a"), plugin("P", "b"), script("dup", "c")}, {}, {}, {{"P", {"b"}}}, {{"dup.cs", {"a", "c"}}}, kSampTitle, kSfTitle, kCleoTitle, 1, 1, 1, 2, 5},
    {"names are compared exactly: case and spaces matter", {plugin("p", "a"), plugin("P", "b"), plugin("P ", "c")}, {}, {}, {{"p", {"a"}}, {"P", {"b"}}, {"P ", {"c"}}}, {}, kSampTitle, kSfTitle, kCleoTitle, 3, 3, 0, 0, 8},
    {"SA-MP names widen only past the title", {}, {"short", "longcommand", "mid"}, {{"short", 100.0F}, {"longcommand", 200.0F}}, {}, {}, 220.0F, kSfTitle, kCleoTitle, 0, 0, 0, 0, 5},
    {"a SA-MP name filling its field is read within it", {}, {k33}, {}, {}, {}, 33 * 6.0F + 20.0F, kSfTitle, kCleoTitle, 0, 0, 0, 0, 3},
};
// clang-format on

class CatalogBuild : public PluginTest, public ::testing::WithParamInterface<CatalogCase> {};

TEST_P(CatalogBuild, GroupsMeasuresAndCounts) {
  const CatalogCase& c = GetParam();
  SCOPED_TRACE(c.name);
  // A text without a listed width measures 6 px per byte, so a case lists just the names whose
  // width matters to it.
  sim::game().font.widths.insert(c.widths.begin(), c.widths.end());
  sim::setCommands(c.sampCommands);
  sim::setRegistry(c.registry);
  pluginHandles.font = pluginHandles.sampfuncs->getRender()->CreateNewFont("Small Fonts", 8, 0);

  prepareCatalog();
  sim::setRegistry({});  // the owners go away: the catalogue must hold its own copies

  // Takes the indent off each row, so the result compares with the bare names of the case.
  auto groups = [](const std::vector<CommandGroup>& built) {
    std::vector<Group> plain;
    for (const CommandGroup& group : built) {
      Group names{group.name, {}};
      for (const std::string& row : group.rows)
        names.commands.emplace_back(rowCommand(row));
      plain.push_back(names);
    }
    return plain;
  };
  const CommandCatalog& built = commandCatalog;
  EXPECT_EQ(groups(built.sfGroups), c.sf);
  EXPECT_EQ(groups(built.cleoGroups), c.cleo);
  // Exact comparison of floats holds because the widths are whole or half pixels, which a float
  // stores without rounding.
  EXPECT_EQ(built.sampWidth, c.sampWidth);
  EXPECT_EQ(built.sfWidth, c.sfWidth);
  EXPECT_EQ(built.cleoWidth, c.cleoWidth);
  EXPECT_EQ(built.sfGroupCount, c.sfGroups);
  EXPECT_EQ(built.sfCommandCount, c.sfCommands);
  EXPECT_EQ(built.cleoGroupCount, c.cleoGroups);
  EXPECT_EQ(built.cleoCommandCount, c.cleoCommands);
  EXPECT_EQ(built.tableRows, c.tableRows);

  // Every element handed over was destroyed through the host's destructor.
  EXPECT_EQ(sim::game().commandInfosConstructed, static_cast<long>(c.registry.size()));
  // Skipped entries are included: the worked example hands over 5 elements and keeps 4, yet all 5
  // must be destroyed.
  EXPECT_EQ(sim::game().commandInfosDestroyed, sim::game().commandInfosConstructed);
}

INSTANTIATE_TEST_SUITE_P(Cases, CatalogBuild, ::testing::ValuesIn(kCases), PrintedCaseName());

using CatalogRecord = PluginTest;

// A raw count beyond the record's slots reads as the 144 slots that fit before the count.
TEST_F(CatalogRecord, CommandCountIsClampedToTheRecordsSlots) {
  sim::setCommands({"a"});
  // The table holds one name, but the count claims the largest 32-bit value, which would be -1 if
  // it were read as signed.
  sim::setCommandCount(0xFFFFFFFFU);
  pluginHandles.font = pluginHandles.sampfuncs->getRender()->CreateNewFont("Small Fonts", 8, 0);
  prepareCatalog();
  // 144 slots plus the 2 rows that even an empty table has.
  EXPECT_EQ(commandCatalog.tableRows, 146);
  EXPECT_EQ(commandCatalog.sampWidth, kSampTitle);  // the empty slots measure 0 + 20
}

using CatalogRows = PluginTest;

// Each command's row is composed at the build: an indenting space, then the whole name, which a
// click writes and the typed text matches; it shows at most 511 bytes of it, and is measured
// whole.
TEST_F(CatalogRows, ARowIsAnIndentAndTheWholeNameShownToIts511thByte) {
  const std::string wide(600, 'w');
  // The width is listed for the whole name only; a name cut to 511 bytes would miss this entry and
  // measure 511 * 6 = 3066 instead.
  sim::game().font.widths[wide] = 700.0F;
  sim::setRegistry({plugin("P", "help"), plugin("P", wide.c_str()), script("s", "")});
  pluginHandles.font = pluginHandles.sampfuncs->getRender()->CreateNewFont("Small Fonts", 8, 0);
  prepareCatalog();
  // Asserted, not just expected, as the next line indexes the first group.
  ASSERT_EQ(commandCatalog.sfGroups.size(), 1U);
  const std::vector<std::string>& rows = commandCatalog.sfGroups[0].rows;
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(rows, (std::vector<std::string>{" help", " " + wide}));
  EXPECT_EQ(rowCommand(rows[1]), wide);
  // 512 bytes in all, as the indent is not counted in the 511.
  EXPECT_EQ(rowShown(rows[1]), " " + std::string(511, 'w'));
  EXPECT_EQ(rowShown(rows[0]), " help");
  EXPECT_EQ(commandCatalog.sfWidth, 720.0F);
  ASSERT_EQ(commandCatalog.cleoGroups.size(), 1U);
  // An empty command name still gets its row, which is the indent alone.
  EXPECT_EQ(commandCatalog.cleoGroups[0].rows, (std::vector<std::string>{" "}));
}

}  // namespace
}  // namespace quorvel::test
