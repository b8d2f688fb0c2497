// The panels and their helpers called straight, with a host object null: each skips what needs
// the object, draws nothing it cannot finish, and writes nothing into the input line.
#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "game/game.h"
#include "game/records.h"
#include "host/plugin_handles.h"
#include "panels/command_panel.h"
#include "panels/hit_test.h"
#include "panels/input_line.h"
#include "panels/one_row.h"
#include "panels/recall_panel.h"
#include "panels/row.h"
#include "support/case_name.h"
#include "support/plugin_fixture.h"

namespace quorvel::test {
namespace {

// The font has its own flag because it is a handle the plugin keeps, not one of the host objects
// NullHost can take away.
struct PanelNull {
  const char* what;
  sim::NullHost nulls;
  bool fontMissing;
};

void PrintTo(const PanelNull& c, std::ostream* out) {
  *out << c.what;
}

// Taking a pointer to member lets a case name the one object to remove while the others keep their
// defaults.
sim::NullHost only(bool sim::NullHost::*member) {
  sim::NullHost nulls;
  nulls.*member = true;
  return nulls;
}

class NullPanel : public PluginTest, public ::testing::WithParamInterface<PanelNull> {
 protected:
  // The order matters: the font and the catalogue are made while the host is whole, since
  // prepareCatalog prepares nothing without them. The nulls come next, and clearing the trace last
  // leaves only the panel's own calls in it.
  void SetUp() override {
    PluginTest::SetUp();
    pluginHandles.font = pluginHandles.sampfuncs->getRender()->CreateNewFont("Small Fonts", 8, 0);
    sim::setChatAnchor(200);
    sim::setCommands({"help"});
    sim::setRecalls({"hello"});
    prepareCatalog();
    // With the cursor on a row and the right button down, a panel that carried on would have a row
    // to light and a click to act on, and the trace would show it.
    sim::game().cursor = stPoint{60, 262};  // on the first row of either panel
    sim::game().rightPressed = true;
    if (GetParam().fontMissing) pluginHandles.font = nullptr;
    sim::setNullHost(GetParam().nulls);
    clearTrace();
  }
};

TEST_P(NullPanel, TheCommandPanelDrawsNothing) {
  drawCommandPanel("/", pluginState.sampRows, pluginState.credits, pluginState.matches);
  // The message is evaluated only when the expectation fails, so front() is not reached with an
  // empty trace.
  EXPECT_TRUE(trace().lines.empty()) << trace().callNames().front();
}

TEST_P(NullPanel, TheRecallPanelDrawsNothing) {
  drawRecallPanel("", pluginState.recallLines, pluginState.credits);
  EXPECT_TRUE(trace().lines.empty()) << trace().callNames().front();
}

INSTANTIATE_TEST_SUITE_P(Nulls, NullPanel,
                         ::testing::Values(PanelNull{"samp", only(&sim::NullHost::samp), false},
                                           PanelNull{"render", only(&sim::NullHost::render), false},
                                           PanelNull{"input", only(&sim::NullHost::input), false},
                                           PanelNull{"chat", only(&sim::NullHost::chat), false},
                                           PanelNull{"font", sim::NullHost{}, true}),
                         PrintedCaseName());

class NullHelpers : public PluginTest {};

TEST_F(NullHelpers, NoGameLeavesTheCursorOutside) {
  sim::game().cursor = stPoint{10, 10};
  // The same point and rectangle hit while the game is there, so the Outside below can come only
  // from the null.
  EXPECT_EQ(hitTest(0.0F, 0.0F, 100.0F, 100.0F), HitResult::Hovered);
  sim::setNullHost(only(&sim::NullHost::game));
  EXPECT_EQ(hitTest(0.0F, 0.0F, 100.0F, 100.0F), HitResult::Outside);
}

TEST_F(NullHelpers, NoInputLineToWriteIntoWritesNothing) {
  bool sim::NullHost::*const cases[] = {&sim::NullHost::samp, &sim::NullHost::input,
                                        &sim::NullHost::editBox};
  for (const auto member : cases) {
    sim::setNullHost(only(member));
    setInputText("/help");
    // The trace is not cleared between cases, so this also covers the cases before it, and the
    // single call counted at the end is the only one of the whole test.
    EXPECT_TRUE(trace().calls("SetInputText").empty());
  }
  // With the host whole again the same call does write, which shows that the empty results above
  // were not empty for some other reason.
  sim::setNullHost(sim::NullHost{});
  setInputText("/help");
  EXPECT_EQ(trace().calls("SetInputText").size(), 1U);
}

TEST_F(NullHelpers, ARowWithoutARendererStillPrintsAndMovesDown) {
  pluginHandles.font = pluginHandles.sampfuncs->getRender()->CreateNewFont("Small Fonts", 8, 0);
  clearTrace();
  sim::setNullHost(only(&sim::NullHost::render));
  int y = 100;
  drawRow(50, y, 80, 1, " help", "/help");
  EXPECT_TRUE(trace().calls("DrawBox").empty());
  EXPECT_EQ(trace().calls("Print").size(), 1U);
  // drawRow takes y by reference and advances it by one row, 100 + 12 = 112; the next row's place
  // depends on this even when no box was drawn.
  EXPECT_EQ(y, 112);
}

TEST_F(NullHelpers, NoFontOrNoInputRecordPreparesNothing) {
  sim::setCommands({"help"});
  prepareCatalog();  // no font made
  EXPECT_EQ(commandCatalog.tableRows, 0);
  pluginHandles.font = pluginHandles.sampfuncs->getRender()->CreateNewFont("Small Fonts", 8, 0);
  sim::setNullHost(only(&sim::NullHost::input));
  prepareCatalog();
  EXPECT_EQ(commandCatalog.tableRows, 0);
  sim::setNullHost(sim::NullHost{});
  prepareCatalog();
  // The one SA-MP command plus 2 gives 3 rows, and the two attempts that prepared nothing did not
  // keep this one from succeeding.
  EXPECT_EQ(commandCatalog.tableRows, 3);
}

}  // namespace
}  // namespace quorvel::test
