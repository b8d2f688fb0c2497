// White-box tests: the plugin's sources linked into the test, the simulated host behind them.
// PluginTest gives every test a fresh host and fresh plugin globals, and records the trace.
#pragma once

#include <sstream>

#include <gtest/gtest.h>

#include "sampfuncs/trace_host.h"
#include "support/plugin_reset.h"
#include "support/trace.h"

namespace quorvel::test {

class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::resetHost();
    resetPluginGlobals();
    sim::traceHost().trace.attach(&traceOut_);
  }
  void TearDown() override { sim::traceHost().trace.attach(nullptr); }

  Trace trace() const { return parseTrace(traceOut_.str()); }
  void clearTrace() { traceOut_.str(""); }

 private:
  std::ostringstream traceOut_;
};

}  // namespace quorvel::test
