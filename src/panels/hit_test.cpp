// Hit test of the cursor against a row's rectangle.
#include "panels/hit_test.h"

#include "host/plugin_handles.h"
#include "host/windows_codes.h"

CursorQuery askCursor() {
  CursorQuery cursor{pluginHandles.sampfuncs->getGame(), 0.0F, 0.0F, false, HitResult::Outside};
  if (cursor.game == nullptr) return cursor;  // no cursor to ask
  const stPoint at = cursor.game->getCursorPos();
  cursor.x = static_cast<float>(at.x);
  cursor.y = static_cast<float>(at.y);
  return cursor;
}

bool acrossColumn(const CursorQuery& cursor, float x, float width) {
  if (cursor.game == nullptr) return false;
  // Written so that a NaN edge fails its comparison and leaves the cursor outside.
  return cursor.x > x && cursor.x < x + width;
}

HitResult hitTestRow(CursorQuery& cursor, bool across, float y, float height) {
  if (!across) return HitResult::Outside;
  const float cy = cursor.y;
  if (!(cy > y - 1.0F && cy < y + height)) return HitResult::Outside;
  if (!cursor.buttonsAsked) {
    cursor.buttonsAsked = true;
    if (cursor.game->isKeyPressed(kVkLButton)) {
      cursor.inside = HitResult::LeftPressed;
    } else if (cursor.game->isKeyPressed(kVkRButton)) {
      cursor.inside = HitResult::RightPressed;
    } else {
      cursor.inside = HitResult::Hovered;
    }
  }
  return cursor.inside;
}
