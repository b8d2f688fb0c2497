// The runner's hold on the caller's trace stream ends with the run, also when the run fails.
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "runner/run.h"
#include "sampfuncs/host.h"

namespace sim {
namespace {

TEST(Run, AFailedLoadLeavesNoTraceStreamBehind) {
  std::ostringstream trace;
  RunOptions options;
  options.pluginPath = "/nonexistent/quorvel.so";
  options.trace = &trace;
  EXPECT_THROW(runScenario(readScenario("{}"), options), std::runtime_error);
  host().trace.emit(TraceLine(1, "DrawBox"));  // the stream may be gone by now
  EXPECT_EQ(trace.str(), "");
}

}  // namespace
}  // namespace sim
