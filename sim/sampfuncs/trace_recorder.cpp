// The trace-writing front end's recorder (game/host_calls.h): each call with an effect counted and
// written as its trace line, drawing kept in the display list and handed to the real device, the
// font made and measured as the host was asked.
#include <cstdlib>
#include <string>
#include <utility>

#include "game/game.h"
#include "game/host_calls.h"
#include "sampfuncs/device_renderer.h"
#include "sampfuncs/trace_host.h"
#if QUORVEL_PICTURES
#include "sampfuncs/game_fonts.h"
#include "sampfuncs/real_font.h"
#endif

namespace {

using sim::Arg;
using sim::HostCall;
using sim::TraceLine;

// The host's state, found once: traceHost() is an exported function with a guarded static, too dear
// for every call the plugin makes.
sim::TraceHost& theTraceHost = sim::traceHost();

void writeField(TraceLine& line, const sim::TraceField& field, const HostCall& call) {
  const auto at = [](Arg arg, Arg first) {
    return static_cast<std::size_t>(static_cast<int>(arg) - static_cast<int>(first));
  };
  switch (field.arg) {
    case Arg::Int0:
    case Arg::Int1:
    case Arg::Int2:
    case Arg::Int3:
    case Arg::Int4:
      line.integer(field.key, call.ints[at(field.arg, Arg::Int0)]);
      return;
    case Arg::Unsigned0:
    case Arg::Unsigned1:
      line.integer(field.key, static_cast<std::uint32_t>(call.ints[at(field.arg, Arg::Unsigned0)]));
      return;
    case Arg::Color0:
    case Arg::Color1:
      line.color(field.key, call.colors[at(field.arg, Arg::Color0)]);
      return;
    case Arg::Text:
      line.text(field.key, call.text);
      return;
    case Arg::X:
      line.number(field.key, call.x);
      return;
    case Arg::Y:
      line.number(field.key, call.y);
      return;
    case Arg::A:
      line.boolean(field.key, call.a);
      return;
    case Arg::B:
      line.boolean(field.key, call.b);
      return;
  }
}

void writeLine(sim::TraceHost& h, const HostCall& call) {
  TraceLine line = h.trace.line(h.frame, call.row->traceCall);
  for (const sim::TraceField& field : call.row->fields) {
    if (field.key.empty()) break;
    writeField(line, field, call);
  }
  h.trace.write(std::move(line));
}

// Drawing goes to the real device when there is one, and into the display list when kept.
void draw(sim::TraceHost& h, const HostCall& c) {
  const sim::HostCallRow* row = c.row;
  const bool print = row == &sim::kPrint || row == &sim::kPrintShadow;
  if (h.device != nullptr) {
    if (print)
      h.device->print(std::string(c.text), c.colors[0], c.x, c.y, row == &sim::kPrintShadow);
    if (row == &sim::kDrawBox)
      h.device->box(c.ints[0], c.ints[1], c.ints[2], c.ints[3], c.colors[0]);
    if (row == &sim::kDrawBorderedBox)
      h.device->borderedBox(c.ints[0], c.ints[1], c.ints[2], c.ints[3], c.colors[0], c.ints[4],
                            c.colors[1]);
    if (row == &sim::kDrawLine)
      h.device->line(c.ints[0], c.ints[1], c.ints[2], c.ints[3], c.ints[4], c.colors[0]);
  }
  if (!h.keepsDrawing) return;
  sim::DrawCommand drawn;
  if (print) {
    drawn.kind = row == &sim::kPrint ? sim::DrawKind::Print : sim::DrawKind::PrintShadow;
    drawn.color = c.colors[0];
    drawn.textX = c.x;
    drawn.textY = c.y;
    drawn.text = c.text;
  } else {
    drawn = {row == &sim::kDrawBox           ? sim::DrawKind::Box
             : row == &sim::kDrawBorderedBox ? sim::DrawKind::BorderedBox
                                             : sim::DrawKind::Line,
             c.ints[0],
             c.ints[1],
             c.ints[2],
             c.ints[3],
             row == &sim::kDrawBox ? 0 : c.ints[4],
             c.colors[0],
             row == &sim::kDrawBorderedBox ? c.colors[1] : 0,
             0.0F,
             0.0F,
             {}};
  }
  h.drawn.push_back(std::move(drawn));
}

void makeHostFont(sim::TraceHost& h, const HostCall& c) {
  const std::string name(c.text);
  const int size = c.ints[0];
  const auto flags = static_cast<std::uint32_t>(c.ints[1]);
  if (h.device != nullptr) {
    h.device->createFont(name, size, flags);
    return;
  }
#if QUORVEL_PICTURES
  if (h.gameFontFolder.empty()) return;
  std::string note;
  constexpr std::uint32_t kBold = 1;
  // Nothing may be thrown into the plugin: a font that cannot be read leaves the metric font.
  try {
    h.realFont =
        sim::openGameFont(h.gameFontFolder, name, size, (flags & kBold) != 0, h.fallbackFont, note);
  } catch (const sim::FontError& error) {
    note = std::string(error.what()) + "; the metric font measures instead";
  }
  if (!note.empty()) h.notes.push_back(note);
#else
  (void)size;
  (void)flags;
#endif
}

void recordCall(const HostCall& call) {
  const sim::HostCallRow* row = call.row;
  if (row->kind == sim::CallKind::Query) return;
  sim::TraceHost& h = theTraceHost;
  const bool drawing = row == &sim::kPrint || row == &sim::kPrintShadow || row == &sim::kDrawBox ||
                       row == &sim::kDrawBorderedBox || row == &sim::kDrawLine;
  if (drawing && (h.device != nullptr || h.keepsDrawing)) draw(h, call);
  if (row->traceCall != nullptr && h.trace.count(row->traceCall)) writeLine(h, call);
  if (row == &sim::kCreateNewFont && !sim::game().nulls.font) makeHostFont(h, call);
}

float lineHeight() {
  const sim::TraceHost& h = theTraceHost;
  if (h.device != nullptr) return h.device->lineHeight();
#if QUORVEL_PICTURES
  if (h.realFont) return h.realFont->lineHeight();
#endif
  return sim::game().font.height;
}

float textLength(const std::string& text, bool colorTagged) {
  const sim::TraceHost& h = theTraceHost;
  if (h.device != nullptr) return h.device->length(text, colorTagged);
#if QUORVEL_PICTURES
  if (h.realFont) return h.realFont->length(text, colorTagged);
#endif
  return sim::metricLength(sim::game().font, text, colorTagged);
}

// Installed as the library loads: this front end is the only one in its process.
[[maybe_unused]] const bool installed = [] {
  sim::hostRecorder = {recordCall, lineHeight, textLength};
  return true;
}();

}  // namespace
