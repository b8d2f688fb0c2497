// The mouse against a rectangle: whether the cursor is inside and which button the host reports.
// Called by the row primitives, once per row and frame.
#pragma once

enum class HitResult : int {
  Outside = 0,       // the cursor is not inside
  Hovered = 1,       // inside, no button pressed
  LeftPressed = 3,   // inside, left button pressed (with or without the right one)
  RightPressed = 6,  // inside, right button pressed and the left one not
};

// Every edge open: x < cursor x < x + width, y - 1 < cursor y < y + height, as floats. The
// buttons are asked only when the cursor is inside.
HitResult hitTest(float x, float y, float width, float height);
