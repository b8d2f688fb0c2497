// The direct limit's records, read from a recorded frame, and the frames made from them.
#include "tap_host/direct_frame.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "game/samp_module.h"
#include "host/samp_memory.h"

namespace taphost {
namespace {

constexpr stTextRect kNoClip{-1.0F, -1.0F, -1.0F, -1.0F};  // what every Print is handed
constexpr std::size_t kMostKeyQueries = 2;                 // a row asks the left, then the right

// The host's name of each call. No default: the compiler's -Wswitch names a call left out.
const char* opName(HostOp op) {
  switch (op) {
    case HostOp::GetGame:
      return "getGame";
    case HostOp::GetRender:
      return "getRender";
    case HostOp::GetSamp:
      return "getSAMP";
    case HostOp::IsConsoleOpened:
      return "isConsoleOpened";
    case HostOp::IsGtaMenuActive:
      return "isGTAMenuActive";
    case HostOp::GetCursorPos:
      return "getCursorPos";
    case HostOp::IsKeyPressed:
      return "isKeyPressed";
    case HostOp::GetInput:
      return "getInput";
    case HostOp::GetChat:
      return "getChat";
    case HostOp::GetDialog:
      return "getDialog";
    case HostOp::GetSampAddr:
      return "getSAMPAddr";
    case HostOp::DrawHeight:
      return "DrawHeight";
    case HostOp::DrawLength:
      return "DrawLength";
    case HostOp::Print:
      return "Print";
    case HostOp::PrintShadow:
      return "PrintShadow";
    case HostOp::DrawBox:
      return "DrawBox";
    case HostOp::DrawBorderedBox:
      return "DrawBorderedBox";
    case HostOp::DrawLine:
      return "DrawLine";
    case HostOp::EditBoxGetText:
      return "editBoxGetText";
    case HostOp::EditBoxSetText:
      return "editBoxSetText";
  }
  return "an unknown call";
}

// Walks a recording in order, each call taken as the one the frame's shape expects.
class CallReader {
 public:
  explicit CallReader(const Recording& recording) : calls_(recording.calls) {}

  bool next(HostOp op) const { return at_ < calls_.size() && calls_[at_].op == op; }

  const HostCall& take(HostOp op) {
    if (!next(op)) {
      throw std::runtime_error("the recorded frame's call " + std::to_string(at_) + " is " +
                               (at_ < calls_.size() ? opName(calls_[at_].op) : "past its end") +
                               ", where the direct frame makes " + opName(op));
    }
    return calls_[at_++];
  }

  void finish() const {
    if (at_ != calls_.size()) {
      throw std::runtime_error(
          "the recorded frame goes on after the direct frame's last call, "
          "with " +
          std::string(opName(calls_[at_].op)));
    }
  }

 private:
  const std::vector<HostCall>& calls_;
  std::size_t at_ = 0;
};

template <typename T>
T* object(const HostCall& call) {
  return static_cast<T*>(call.self);
}

LengthCall lengthOf(const HostCall& c) {
  return {c.text, c.a};
}
PrintCall printOf(const HostCall& c) {
  return {c.text, c.colors[0], c.x, c.y, c.a, c.b};
}
BoxCall boxOf(const HostCall& c) {
  return {c.ints[0], c.ints[1], c.ints[2], c.ints[3], c.colors[0]};
}
BorderedBoxCall borderedBoxOf(const HostCall& c) {
  return {c.ints[0], c.ints[1], c.ints[2], c.ints[3], c.colors[0], c.ints[4], c.colors[1]};
}
LineCall lineOf(const HostCall& c) {
  return {c.ints[0], c.ints[1], c.ints[2], c.ints[3], c.ints[4], c.colors[0]};
}

// The frame hook's opening: the menu, the objects the panels draw with, the input line and its
// text.
FrameObjects readOpening(CallReader& in) {
  FrameObjects o{};
  o.sf = object<SAMPFUNCS>(in.take(HostOp::GetGame));
  o.game = object<SFGame>(in.take(HostOp::IsGtaMenuActive));
  in.take(HostOp::GetSamp);
  o.samp = object<SFSAMP>(in.take(HostOp::GetInput));
  in.take(HostOp::GetRender);
  in.take(HostOp::GetChat);
  in.take(HostOp::GetSamp);
  in.take(HostOp::GetInput);
  in.take(HostOp::GetSampAddr);
  o.editBox = in.take(HostOp::EditBoxGetText).self;
  o.sampBase = sim::sampModuleBase();
  return o;
}

// The hook's closing: the menu and the dialog, for the key table.
void readClosing(CallReader& in) {
  in.take(HostOp::GetGame);
  in.take(HostOp::IsGtaMenuActive);
  in.take(HostOp::GetSamp);
  in.take(HostOp::GetDialog);
  in.finish();
}

std::vector<LengthCall> readLengths(CallReader& in) {
  std::vector<LengthCall> lengths;
  while (in.next(HostOp::DrawLength))
    lengths.push_back(lengthOf(in.take(HostOp::DrawLength)));
  return lengths;
}

RowCalls readRow(CallReader& in) {
  RowCalls row{};
  in.take(HostOp::DrawHeight);
  in.take(HostOp::GetGame);
  in.take(HostOp::GetCursorPos);
  while (in.next(HostOp::IsKeyPressed)) {
    const HostCall& key = in.take(HostOp::IsKeyPressed);
    if (row.keyQueries == kMostKeyQueries) throw std::runtime_error("a row asks for a third key");
    row.keys[row.keyQueries++] = key.ints[0];
  }
  in.take(HostOp::GetRender);
  row.box = boxOf(in.take(HostOp::DrawBox));
  row.print = printOf(in.take(HostOp::Print));
  return row;
}

void issueOpening(const FrameObjects& o) {
  o.sf->getGame();
  o.game->isGTAMenuActive();
  o.sf->getSAMP();
  o.samp->getInput();
  o.sf->getRender();
  o.samp->getChat();
  o.sf->getSAMP();
  o.samp->getInput();
  o.samp->getSAMPAddr();
  samp::editBoxGetText(o.sampBase, o.editBox);
}

void issueClosing(const FrameObjects& o) {
  o.sf->getGame();
  o.game->isGTAMenuActive();
  o.sf->getSAMP();
  o.samp->getDialog();
}

void issue(stFontInfo* font, const LengthCall& c) {
  font->DrawLength(*c.text, c.colorTagged);
}
void issue(stFontInfo* font, const PrintCall& c) {
  font->Print(*c.text, c.color, c.x, c.y, c.a, c.b, kNoClip);
}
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

void issueRows(const FrameObjects& o, const RowCalls* row, const RowCalls* end) {
  for (; row != end; ++row) {
    o.font->DrawHeight();
    o.sf->getGame();
    o.game->getCursorPos();
    for (std::uint8_t k = 0; k < row->keyQueries; ++k)
      o.game->isKeyPressed(row->keys[k]);
    o.sf->getRender();
    issue(o.render, row->box);
    issue(o.font, row->print);
  }
}

bool sameFloat(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;  // bit for bit: -0 and NaN payloads count
}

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

bool sameCall(const HostCall& a, const HostCall& b) {
  if (a.op != b.op || a.self != b.self || a.a != b.a || a.b != b.b) return false;
  if (std::memcmp(a.ints, b.ints, sizeof a.ints) != 0) return false;
  if (std::memcmp(a.colors, b.colors, sizeof a.colors) != 0) return false;
  if (!sameFloat(a.x, b.x) || !sameFloat(a.y, b.y)) return false;
  if ((a.text == nullptr) != (b.text == nullptr)) return false;
  return a.text == nullptr || *a.text == *b.text;
}

}  // namespace

CommandFrameCalls readCommandFrame(const Recording& recording) {
  CallReader in(recording);
  CommandFrameCalls f{};
  f.objects = readOpening(in);
  in.take(HostOp::GetSamp);
  in.take(HostOp::GetRender);
  in.take(HostOp::GetChat);
  in.take(HostOp::GetInput);
  f.objects.font = object<stFontInfo>(in.take(HostOp::DrawHeight));
  f.lengths = readLengths(in);
  const HostCall& box = in.take(HostOp::DrawBorderedBox);
  f.objects.render = object<SFRender>(box);
  f.box = borderedBoxOf(box);
  for (int i = 0; i < 3; ++i) {
    f.bars[i] = boxOf(in.take(HostOp::DrawBox));
    f.titles[i] = printOf(in.take(i == 0 ? HostOp::PrintShadow : HostOp::Print));
  }
  for (LineCall& separator : f.separators)
    separator = lineOf(in.take(HostOp::DrawLine));
  // The SA-MP column's rows have no header; every group after them has one.
  f.groups.push_back(GroupCalls{false, {}, {}, 0});
  while (!in.next(HostOp::Print)) {
    if (in.next(HostOp::DrawLength)) {
      GroupCalls group{true, lengthOf(in.take(HostOp::DrawLength)), {}, f.rows.size()};
      group.header = printOf(in.take(HostOp::Print));
      f.groups.push_back(group);
    } else {
      f.rows.push_back(readRow(in));
      f.groups.back().endRow = f.rows.size();
    }
  }
  f.footer = printOf(in.take(HostOp::Print));
  readClosing(in);
  return f;
}

RecallFrameCalls readRecallFrame(const Recording& recording) {
  CallReader in(recording);
  RecallFrameCalls f{};
  f.objects = readOpening(in);
  in.take(HostOp::GetSamp);
  in.take(HostOp::GetRender);
  in.take(HostOp::GetInput);
  in.take(HostOp::GetChat);
  f.objects.font = object<stFontInfo>(in.take(HostOp::DrawHeight));
  f.lengths = readLengths(in);
  const HostCall& box = in.take(HostOp::DrawBorderedBox);
  f.objects.render = object<SFRender>(box);
  f.box = borderedBoxOf(box);
  f.bar = boxOf(in.take(HostOp::DrawBox));
  f.titleLength = lengthOf(in.take(HostOp::DrawLength));
  f.title = printOf(in.take(HostOp::PrintShadow));
  while (in.next(HostOp::DrawHeight))
    f.rows.push_back(readRow(in));
  f.footerLength = lengthOf(in.take(HostOp::DrawLength));
  f.footer = printOf(in.take(HostOp::Print));
  readClosing(in);
  return f;
}

void issueFrame(const CommandFrameCalls& f) {
  const FrameObjects& o = f.objects;
  issueOpening(o);
  o.sf->getSAMP();
  o.sf->getRender();
  o.samp->getChat();
  o.samp->getInput();
  o.font->DrawHeight();
  for (const LengthCall& length : f.lengths)
    issue(o.font, length);
  issue(o.render, f.box);
  issue(o.render, f.bars[0]);
  issueShadow(o.font, f.titles[0]);
  issue(o.render, f.bars[1]);
  issue(o.font, f.titles[1]);
  issue(o.render, f.bars[2]);
  issue(o.font, f.titles[2]);
  issue(o.render, f.separators[0]);
  issue(o.render, f.separators[1]);
  const RowCalls* row = f.rows.data();
  for (const GroupCalls& group : f.groups) {
    if (group.hasHeader) {
      issue(o.font, group.headerLength);
      issue(o.font, group.header);
    }
    const RowCalls* end = f.rows.data() + group.endRow;
    issueRows(o, row, end);
    row = end;
  }
  issue(o.font, f.footer);
  issueClosing(o);
}

void issueFrame(const RecallFrameCalls& f) {
  const FrameObjects& o = f.objects;
  issueOpening(o);
  o.sf->getSAMP();
  o.sf->getRender();
  o.samp->getInput();
  o.samp->getChat();
  o.font->DrawHeight();
  for (const LengthCall& length : f.lengths)
    issue(o.font, length);
  issue(o.render, f.box);
  issue(o.render, f.bar);
  issue(o.font, f.titleLength);
  issueShadow(o.font, f.title);
  issueRows(o, f.rows.data(), f.rows.data() + f.rows.size());
  issue(o.font, f.footerLength);
  issue(o.font, f.footer);
  issueClosing(o);
}

std::string firstDifference(const Recording& expected, const Recording& actual) {
  const std::size_t common = std::min(expected.calls.size(), actual.calls.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (!sameCall(expected.calls[i], actual.calls[i])) {
      return "call " + std::to_string(i) + ": expected " + describe(expected.calls[i]) + ", made " +
             describe(actual.calls[i]);
    }
  }
  if (expected.calls.size() != actual.calls.size()) {
    return std::to_string(expected.calls.size()) + " calls expected, " +
           std::to_string(actual.calls.size()) + " made";
  }
  return {};
}

}  // namespace taphost
