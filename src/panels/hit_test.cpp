// Hit test of the cursor against a row's rectangle.
#include "panels/hit_test.h"

#include "host/host_handles.h"
#include "host/windows_codes.h"

HitResult hitTest(float x, float y, float width, float height) {
  SFGame* game = hostHandles.sampfuncs->getGame();
  if (game == nullptr) return HitResult::Outside;  // no cursor to ask
  const stPoint cursor = game->getCursorPos();
  const auto cx = static_cast<float>(cursor.x);
  const auto cy = static_cast<float>(cursor.y);
  // Written so that a NaN edge fails its comparison and leaves the cursor outside.
  const bool inside = cx > x && cx < x + width && cy > y - 1.0F && cy < y + height;
  if (!inside) return HitResult::Outside;
  if (game->isKeyPressed(kVkLButton)) return HitResult::LeftPressed;
  if (game->isKeyPressed(kVkRButton)) return HitResult::RightPressed;
  return HitResult::Hovered;
}
