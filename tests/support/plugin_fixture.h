// White-box tests: the plugin's sources linked into the test, the simulated host behind them.
// PluginTest gives every test a fresh host and a fresh plugin state, and records the trace.
#pragma once

#include <sstream>

#include <gtest/gtest.h>

#include "core/plugin_state.h"
#include "sampfuncs/trace_host.h"
#include "support/trace.h"

namespace quorvel::test {

class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::resetHost();
    resetPluginState();
    sim::traceHost().trace.attach(&traceOut_);
  }
  void TearDown() override { sim::traceHost().trace.attach(nullptr); }

  Trace trace() const { return parseTrace(traceOut_.str()); }
  void clearTrace() { traceOut_.str(""); }

 private:
  std::ostringstream traceOut_;
};

}  // namespace quorvel::test
