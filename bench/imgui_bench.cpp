// A peer for the frame benchmarks: the command panel's table drawn by Dear ImGui (Debian's
// libimgui-dev), with no rendering backend, its font atlas built once. One frame is NewFrame,
// the window and its three columns of rows (each a Selectable, lit under the cursor as the
// plugin's rows are), and Render, which builds the vertex buffers a backend would draw.
// Without the list clipper every row is laid out and drawn in a window tall enough for all of
// them, as the plugin draws every row; with it, the window is the screen and only the rows in
// view are processed.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "goals.h"
#include "least.h"

namespace {

constexpr float kScreenWidth = 1024.0F;
constexpr float kScreenHeight = 768.0F;
constexpr int kSampShare = 5;    // a fifth of the rows SA-MP commands, as in the scenes
constexpr int kSampSlots = 144;  // as far as the record holds
constexpr int kWarmFrames = 3;   // ImGui sizes its buffers over the first frames
constexpr float kFrameSeconds = 1.0F / 60.0F;

long imguiAllocations = 0;

void* imguiAllocate(std::size_t size, void* /*user*/) {
  ++imguiAllocations;
  return std::malloc(size);
}
void imguiFree(void* block, void* /*user*/) {
  std::free(block);
}

const char* const kWords[] = {"help",    "pm",  "report", "time",  "stats",
                              "weather", "car", "tp",     "admin", "heal"};

// The three columns' row texts, split as the command panel's scenes split them.
std::vector<std::vector<std::string>> columnsOf(int rows) {
  const int samp = std::min(rows / kSampShare, kSampSlots);
  const int sf = (rows - samp) / 2;
  const int counts[3] = {samp, sf, rows - samp - sf};
  std::vector<std::vector<std::string>> columns(3);
  int serial = 0;
  for (std::size_t c = 0; c < 3; ++c) {
    for (int i = 0; i < counts[c]; ++i, ++serial)
      columns[c].push_back(" " + std::string(kWords[serial % 10]) + std::to_string(serial));
  }
  return columns;
}

struct Table {
  std::vector<std::vector<std::string>> columns;
  int tableRows = 0;
};

void drawRows(const Table& table, int first, int end) {
  for (int r = first; r < end; ++r) {
    ImGui::TableNextRow();
    for (int c = 0; c < 3; ++c) {
      ImGui::TableSetColumnIndex(c);
      const auto& column = table.columns[static_cast<std::size_t>(c)];
      if (r < static_cast<int>(column.size()))
        ImGui::Selectable(column[static_cast<std::size_t>(r)].c_str());
    }
  }
}

void imguiFrame(const Table& table, bool clipped) {
  ImGui::NewFrame();
  const float height = clipped ? kScreenHeight
                               : ImGui::GetTextLineHeightWithSpacing() *
                                     (static_cast<float>(table.tableRows) + 4.0F);
  ImGui::SetNextWindowPos(ImVec2(0.0F, 0.0F));
  ImGui::SetNextWindowSize(ImVec2(kScreenWidth, height));
  ImGui::Begin("commands", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
  if (ImGui::BeginTable("columns", 3)) {
    if (clipped) {
      ImGuiListClipper clipper;
      clipper.Begin(table.tableRows);
      while (clipper.Step())
        drawRows(table, clipper.DisplayStart, clipper.DisplayEnd);
    } else {
      drawRows(table, 0, table.tableRows);
    }
    ImGui::EndTable();
  }
  ImGui::End();
  ImGui::Render();
}

void imguiTable(benchmark::State& state, bool clipped) {
  ImGui::SetAllocatorFunctions(imguiAllocate, imguiFree);
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(kScreenWidth, clipped ? kScreenHeight : 1.0e6F);
  io.DeltaTime = kFrameSeconds;
  // As Direct3D 9's backend says: past 65,536 vertices a list is cut by vertex offsets.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  io.MousePos = ImVec2(60.0F, 10.0F);  // on the first row, as in the plugin's scenes
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);  // the atlas, once

  Table table;
  table.columns = columnsOf(static_cast<int>(state.range(0)));
  for (const auto& column : table.columns)
    table.tableRows = std::max(table.tableRows, static_cast<int>(column.size()));
  for (int i = 0; i < kWarmFrames; ++i)
    imguiFrame(table, clipped);

  const long before = imguiAllocations;
  for (auto _ : state)
    imguiFrame(table, clipped);
  const long iterations = std::max<long>(1, static_cast<long>(state.iterations()));
  const long perFrame = (imguiAllocations - before + iterations - 1) / iterations;
  const ImDrawData* drawn = ImGui::GetDrawData();
  state.counters["rows"] = benchmark::Counter(static_cast<double>(state.range(0)));
  state.counters["vertices"] =
      benchmark::Counter(drawn != nullptr ? static_cast<double>(drawn->TotalVtxCount) : 0.0);
  ImGui::DestroyContext(context);
  bench::checkAllocations(state, perFrame);
}

void BM_ImGuiTable(benchmark::State& state) {
  imguiTable(state, false);
}
void BM_ImGuiClippedTable(benchmark::State& state) {
  imguiTable(state, true);
}

void sizes(benchmark::internal::Benchmark* b) {
  b->ArgName("rows")->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->ComputeStatistics("min",
                                                                                  bench::least);
}

}  // namespace

BENCHMARK(BM_ImGuiTable)->Apply(sizes);
BENCHMARK(BM_ImGuiClippedTable)->Apply(sizes);
