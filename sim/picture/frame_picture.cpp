// Painting a frame.
#include "picture/frame_picture.h"

#include "game/records.h"
#include "picture/scene.h"

namespace sim {

// Composes a frame from back to front: the backdrop, the chat window, the input line if it is
// open, the plugin's draw list and the mouse pointer. paintFrameOver keeps that order and hands
// the list to paintDrawList, which turns each command into a canvas primitive; paintFrame only
// supplies a new canvas. The order matters because each layer is painted over what is already
// there.
void paintDrawList(Canvas& canvas, const RealFont& font, const DrawList& drawn) {
  for (const DrawCommand& command : drawn) {
    switch (command.kind) {
      case DrawKind::Box:
        fillBox(canvas, command.x, command.y, command.w, command.h, command.color);
        break;
      case DrawKind::BorderedBox:
        borderedBox(canvas, command.x, command.y, command.w, command.h, command.color,
                    command.lineWidth, command.borderColor);
        break;
      case DrawKind::Line:
        // For a line, w and h carry the end point and not a size.
        line(canvas, command.x, command.y, command.w, command.h, command.lineWidth, command.color);
        break;
      case DrawKind::Print:
      case DrawKind::PrintShadow:
        text(canvas, font, command.text, command.color, command.textX, command.textY,
             {true, command.kind == DrawKind::PrintShadow});
        break;
    }
  }
}

Canvas paintFrame(const Game& state, const DrawList& drawn, const RealFont& font, int width,
                  int height, const GameView& view) {
  Canvas canvas(width, height, 0);
  paintFrameOver(canvas, state, drawn, font, view);
  return canvas;
}

void paintFrameOver(Canvas& canvas, const Game& state, const DrawList& drawn, const RealFont& font,
                    const GameView& view) {
  // A backdrop of another size is ignored and painted afresh, since assigning it would change the
  // canvas's size.
  const bool painted = view.backdrop != nullptr && view.backdrop->width() == canvas.width() &&
                       view.backdrop->height() == canvas.height();
  if (painted) {
    canvas = *view.backdrop;
  } else {
    paintBackdrop(canvas);
  }
  const std::uint32_t anchor = readChatAnchor(state);
  const bool inputOpen = readInputOpen(state);
  const RealFont& sceneFont = view.sceneFont != nullptr ? *view.sceneFont : font;
  paintChatWindow(canvas, sceneFont, anchor, view.chat != nullptr ? *view.chat : stockChatLines());
  if (inputOpen) {
    const std::string& typed = state.editBox.text;
    paintInputLine(canvas, sceneFont, anchor, typed, view.caret.value_or(typed.size()));
  }
  paintDrawList(canvas, font, drawn);
  // Last, so that the pointer lies over the plugin's drawing.
  if (inputOpen) paintPointer(canvas, state.cursor.x, state.cursor.y);
}

}  // namespace sim
