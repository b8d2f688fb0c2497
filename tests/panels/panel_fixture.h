// White-box panel tests: a fresh host and plugin with the plugin's font made, the trace empty.
#pragma once

#include "game/game.h"
#include "host/plugin_handles.h"
#include "support/plugin_fixture.h"

namespace quorvel::test {

class PanelTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    pluginHandles.font = pluginHandles.sampfuncs->getRender()->CreateNewFont("Small Fonts", 8, 0);
    sim::game().font.height = 12.0F;
    clearTrace();
  }
  void cursorAt(int x, int y) { sim::game().cursor = stPoint{x, y}; }
  void buttons(bool left, bool right) {
    sim::game().leftPressed = left;
    sim::game().rightPressed = right;
  }
};

}  // namespace quorvel::test
