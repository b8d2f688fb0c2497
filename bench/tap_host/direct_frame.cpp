// The direct limit's records, read from a recorded frame, and the frames made from them.
#include "tap_host/direct_frame.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "game/samp_module.h"
#include "host/samp_memory.h"

namespace taphost {
namespace {

// Turns a recorded frame into flat records and plays it back. The read functions walk the drawing
// calls strictly in order through CallReader, while the queries are gathered apart as a list
// without duplicates. issueFrame() asks those queries first and then draws, and firstDifference()
// compares two recordings along the same split: drawing by position, queries as a set. Texts and
// host objects are carried as pointers from the recording the whole way.
constexpr stTextRect kNoClip{-1.0F, -1.0F, -1.0F, -1.0F};  // what every Print is handed
// Must not exceed the length of FrameObjects::keys, which readObjects() fills up to this count.
constexpr std::size_t kMostKeyQueries = 2;                 // the left button, then the right

const char* opName(HostOp op) {
  return op->name;
}

// Walks a recording's drawing calls in order, each taken as the one the frame's shape expects;
// the queries between them are skipped.
class CallReader {
 public:
  // Keeps pointers into recording.calls, so the recording must not grow while the reader is in
  // use.
  explicit CallReader(const Recording& recording) {
    for (const HostCall& call : recording.calls) {
      if (!isQuery(call.op)) calls_.push_back(&call);
    }
  }

  // Also false past the last call, so a loop on next() ends there by itself.
  bool next(HostOp op) const { return at_ < calls_.size() && calls_[at_]->op == op; }

  // Moves on only when the call matches. The position in the message counts drawing calls from 0,
  // with the queries left out.
  const HostCall& take(HostOp op) {
    if (!next(op)) {
      throw std::runtime_error("the recorded frame's drawing call " + std::to_string(at_) + " is " +
                               (at_ < calls_.size() ? opName(calls_[at_]->op) : "past its end") +
                               ", where the direct frame makes " + opName(op));
    }
    return *calls_[at_++];
  }

  void finish() const {
    if (at_ != calls_.size()) {
      throw std::runtime_error(
          "the recorded frame goes on after the direct frame's last call, "
          "with " +
          std::string(opName(calls_[at_]->op)));
    }
  }

 private:
  std::vector<const HostCall*> calls_;
  std::size_t at_ = 0;
};

// The recorded pointer has lost its type and the cast is unchecked: T must be the class that the
// call's op belongs to.
template <typename T>
T* object(const HostCall& call) {
  return static_cast<T*>(call.self);
}

PrintCall printOf(const HostCall& c) {
  return {c.text, c.colors[0], c.x, c.y, c.a, c.b};
}
BoxCall boxOf(const HostCall& c) {
  return {c.ints[0], c.ints[1], c.ints[2], c.ints[3], c.colors[0]};
}
// The integers and colours are stored in separate arrays, so the border width is ints[4] although
// it stands between the two colours in the call.
BorderedBoxCall borderedBoxOf(const HostCall& c) {
  return {c.ints[0], c.ints[1], c.ints[2], c.ints[3], c.colors[0], c.ints[4], c.colors[1]};
}
LineCall lineOf(const HostCall& c) {
  return {c.ints[0], c.ints[1], c.ints[2], c.ints[3], c.ints[4], c.colors[0]};
}

// A query's identity: what it asks of which object (a key, a text and its flag). Its answer
// cannot change within a frame.
struct Query {
  HostOp op;
  const void* self;
  int key;
  const std::string* text;
  bool flag;
  // Texts are compared by content, as each recorded call has its own copy: the same words at two
  // addresses are one query. A null text equals only another null.
  bool operator==(const Query& other) const {
    return op == other.op && self == other.self && key == other.key && flag == other.flag &&
           (text == nullptr) == (other.text == nullptr) &&
           (text == nullptr || *text == *other.text);
  }
};

std::vector<Query> queriesOf(const Recording& recording) {
  std::vector<Query> queries;
  for (const HostCall& c : recording.calls) {
    if (!isQuery(c.op)) continue;
    const bool length = c.op == &sim::kDrawLength;
    // The key is filled only for isKeyPressed, the text and flag only for DrawLength. Other
    // queries get neutral values, so two of them are equal when op and object are.
    const Query q{c.op, c.self, c.op == &sim::kIsKeyPressed ? c.ints[0] : 0,
                  length ? c.text : nullptr, length && c.a};
    // Keeps the first occurrence, so the list is in the order of first asking.
    if (std::find(queries.begin(), queries.end(), q) == queries.end()) queries.push_back(q);
  }
  return queries;
}

// The result refers into the recording. A missing op throws, so readObjects() rejects a frame that
// lacks one of the calls it looks up.
const HostCall& firstOf(const Recording& recording, HostOp op) {
  for (const HostCall& c : recording.calls) {
    if (c.op == op) return c;
  }
  throw std::runtime_error(std::string("the recorded frame makes no ") + opName(op));
}

// The objects the frame calls, and the buttons it asks, from the recording.
FrameObjects readObjects(const Recording& recording) {
  FrameObjects o{};
  // Each object is found as the receiver of a call made on it: the SAMPFUNCS pointer from getGame,
  // the render pointer from a DrawBox.
  o.sf = object<SAMPFUNCS>(firstOf(recording, &sim::kGetGame));
  o.game = object<SFGame>(firstOf(recording, &sim::kGetCursorPos));
  o.samp = object<SFSAMP>(firstOf(recording, &sim::kGetInput));
  o.font = object<stFontInfo>(firstOf(recording, &sim::kDrawHeight));
  o.render = object<SFRender>(firstOf(recording, &sim::kDrawBox));
  o.editBox = firstOf(recording, &sim::kEditBoxGetText).self;
  // Asked of the module and not the recording; editBoxGetText() needs it beside the edit box.
  o.sampBase = sim::sampModuleBase();
  for (const Query& q : queriesOf(recording)) {
    if (q.op == &sim::kDrawLength) o.lengths.push_back(LengthCall{q.text, q.flag});
    if (q.op != &sim::kIsKeyPressed) continue;
    // Tested before the write: with two keys stored, the next index would be 2, one past the end
    // of keys.
    if (o.keyQueries == kMostKeyQueries) throw std::runtime_error("a frame asks for a third key");
    o.keys[o.keyQueries++] = q.key;
  }
  return o;
}

// The lines after the fixed part, to the frame's end: each a Print, after its box if it has one.
std::vector<RowCalls> readRows(CallReader& in) {
  std::vector<RowCalls> rows;
  // DrawBox, Print, Print gives two rows, the first with a box and the second without. A box that
  // no Print follows makes take() throw.
  while (in.next(&sim::kDrawBox) || in.next(&sim::kPrint)) {
    RowCalls row{};
    row.hasBox = in.next(&sim::kDrawBox);
    if (row.hasBox) row.box = boxOf(in.take(&sim::kDrawBox));
    row.print = printOf(in.take(&sim::kPrint));
    rows.push_back(row);
  }
  return rows;
}

// Every query the frame needs, once: the menu, the host objects, the input line and its text,
// the font's height, the cursor and the buttons.
void issueQueries(const FrameObjects& o) {
  // The answers are dropped: the drawing uses the recorded pointers. The order here is free too,
  // since queries are compared as a set.
  o.sf->getGame();
  o.game->isGTAMenuActive();
  o.sf->getSAMP();
  o.samp->getInput();
  o.sf->getRender();
  o.samp->getChat();
  o.samp->getDialog();
  o.samp->getSAMPAddr();
  samp::editBoxGetText(o.sampBase, o.editBox);
  o.font->DrawHeight();
  for (const LengthCall& length : o.lengths)
    o.font->DrawLength(*length.text, length.colorTagged);
  o.game->getCursorPos();
  for (std::uint8_t k = 0; k < o.keyQueries; ++k)
    o.game->isKeyPressed(o.keys[k]);
}

void issue(stFontInfo* font, const PrintCall& c) {
  font->Print(*c.text, c.color, c.x, c.y, c.a, c.b, kNoClip);
}
// Has its own name because a shadowed title uses the same PrintCall record, so an overload could
// not tell the two apart.
void issueShadow(stFontInfo* font, const PrintCall& c) {
  font->PrintShadow(*c.text, c.color, c.x, c.y, c.a, c.b, kNoClip);
}
void issue(SFRender* render, const BoxCall& c) {
  render->DrawBox(c.x, c.y, c.w, c.h, c.color);
}
void issue(SFRender* render, const BorderedBoxCall& c) {
  render->DrawBorderedBox(c.x, c.y, c.w, c.h, c.fill, c.borderWidth, c.borderColor);
}
void issue(SFRender* render, const LineCall& c) {
  render->DrawLine(c.x1, c.y1, c.x2, c.y2, c.width, c.color);
}

// The range is half-open; with no rows both pointers are equal and nothing is drawn.
void issueRows(const FrameObjects& o, const RowCalls* row, const RowCalls* end) {
  for (; row != end; ++row) {
    if (row->hasBox) issue(o.render, row->box);
    issue(o.font, row->print);
  }
}

bool sameFloat(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;  // bit for bit: -0 and NaN payloads count
}

// Prints every slot, used or not: ints 1,2,3,4 with colour 5 and no text give
// (1,2,3,4,0,5,0,0.000000,0.000000,00), the last two digits being flags a and b. Floats are
// rounded to six decimals, so two that differ in their bits may read the same.
std::string describe(const HostCall& c) {
  std::string text = opName(c.op);
  text += "(";
  for (const int v : c.ints)
    text += std::to_string(v) + ",";
  for (const std::uint32_t v : c.colors)
    text += std::to_string(v) + ",";
  text +=
      std::to_string(c.x) + "," + std::to_string(c.y) + "," + (c.a ? "1" : "0") + (c.b ? "1" : "0");
  if (c.text != nullptr) text += ",\"" + *c.text + "\"";
  return text + ")";
}

// Only a key is spelled out; a query that differs in its object or text shows just the op's name.
std::string describe(const Query& q) {
  std::string text = opName(q.op);
  if (q.op == &sim::kIsKeyPressed) text += "(" + std::to_string(q.key) + ")";
  return text;
}

// The first query of `asked` that `made` does not ask, as text; empty when there is none.
std::string missingQuery(const std::vector<Query>& asked, const std::vector<Query>& made) {
  // Looks one way only, so firstDifference() calls it twice with the lists swapped.
  for (const Query& q : asked) {
    if (std::find(made.begin(), made.end(), q) == made.end()) return describe(q);
  }
  return {};
}

std::vector<const HostCall*> drawingOf(const Recording& recording) {
  std::vector<const HostCall*> calls;
  for (const HostCall& c : recording.calls) {
    if (!isQuery(c.op)) calls.push_back(&c);
  }
  return calls;
}

// Objects are compared by address, so both recordings must come from the same host objects. The
// arrays are compared whole, unused slots included.
bool sameCall(const HostCall& a, const HostCall& b) {
  if (a.op != b.op || a.self != b.self || a.a != b.a || a.b != b.b) return false;
  if (std::memcmp(a.ints, b.ints, sizeof a.ints) != 0) return false;
  if (std::memcmp(a.colors, b.colors, sizeof a.colors) != 0) return false;
  if (!sameFloat(a.x, b.x) || !sameFloat(a.y, b.y)) return false;
  if ((a.text == nullptr) != (b.text == nullptr)) return false;
  return a.text == nullptr || *a.text == *b.text;
}

}  // namespace

// DrawLength is named apart from its kind. CallReader, queriesOf() and drawingOf() all split on
// this answer, so a change here moves a call between the ordered and the unordered comparison.
bool isQuery(HostOp op) {
  return op->kind == sim::CallKind::Query || op == &sim::kDrawLength;
}

CommandFrameCalls readCommandFrame(const Recording& recording) {
  CallReader in(recording);
  CommandFrameCalls f{};
  f.objects = readObjects(recording);
  f.box = borderedBoxOf(in.take(&sim::kDrawBorderedBox));
  // Expects box, shadowed print, box, print, box, print. These must be taken before readRows(),
  // which would accept a box and a print as a row.
  for (int i = 0; i < 3; ++i) {
    f.bars[i] = boxOf(in.take(&sim::kDrawBox));
    f.titles[i] = printOf(in.take(i == 0 ? &sim::kPrintShadow : &sim::kPrint));
  }
  for (LineCall& separator : f.separators)
    separator = lineOf(in.take(&sim::kDrawLine));
  f.rows = readRows(in);
  // readRows() stops at the first call that is neither a box nor a print; without this check the
  // rest of the frame would be dropped silently.
  in.finish();
  return f;
}

RecallFrameCalls readRecallFrame(const Recording& recording) {
  CallReader in(recording);
  RecallFrameCalls f{};
  f.objects = readObjects(recording);
  f.box = borderedBoxOf(in.take(&sim::kDrawBorderedBox));
  f.bar = boxOf(in.take(&sim::kDrawBox));
  f.title = printOf(in.take(&sim::kPrintShadow));
  f.rows = readRows(in);
  in.finish();
  return f;
}

// The calls are written out in the order readCommandFrame() takes them; the two must change
// together.
void issueFrame(const CommandFrameCalls& f) {
  const FrameObjects& o = f.objects;
  issueQueries(o);
  issue(o.render, f.box);
  issue(o.render, f.bars[0]);
  issueShadow(o.font, f.titles[0]);
  issue(o.render, f.bars[1]);
  issue(o.font, f.titles[1]);
  issue(o.render, f.bars[2]);
  issue(o.font, f.titles[2]);
  issue(o.render, f.separators[0]);
  issue(o.render, f.separators[1]);
  issueRows(o, f.rows.data(), f.rows.data() + f.rows.size());
}

void issueFrame(const RecallFrameCalls& f) {
  const FrameObjects& o = f.objects;
  issueQueries(o);
  issue(o.render, f.box);
  issue(o.render, f.bar);
  issueShadow(o.font, f.title);
  issueRows(o, f.rows.data(), f.rows.data() + f.rows.size());
}

std::string firstDifference(const Recording& expected, const Recording& actual) {
  const std::vector<const HostCall*> want = drawingOf(expected);
  const std::vector<const HostCall*> made = drawingOf(actual);
  const std::size_t common = std::min(want.size(), made.size());
  // The shared part is compared before the counts, so with 10 calls expected and 9 made, a
  // mismatch at call 4 is reported as call 4 and not as a wrong count.
  for (std::size_t i = 0; i < common; ++i) {
    if (!sameCall(*want[i], *made[i])) {
      return "drawing call " + std::to_string(i) + ": expected " + describe(*want[i]) + ", made " +
             describe(*made[i]);
    }
  }
  if (want.size() != made.size()) {
    return std::to_string(want.size()) + " drawing calls expected, " + std::to_string(made.size()) +
           " made";
  }
  const std::vector<Query> asked = queriesOf(expected);
  const std::vector<Query> madeQueries = queriesOf(actual);
  std::string missing = missingQuery(asked, madeQueries);
  if (!missing.empty()) return "the frame asks " + missing + ", the direct frame does not";
  missing = missingQuery(madeQueries, asked);
  if (!missing.empty()) return "the direct frame asks " + missing + ", the frame does not";
  return {};
}

}  // namespace taphost
