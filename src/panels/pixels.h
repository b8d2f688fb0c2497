// Pixel arithmetic of the panels' layout: the rounding rule and the one conversion of a float
// coordinate to the renderer's integers. Used by the row primitives and both panels.
#pragma once

// floor(v + 0.5) in single precision: halves go up (12.5 -> 13, -2.5 -> -2).
float roundHalfUp(float v);

// A float coordinate as the renderer's integer: truncated toward zero. A value the integer cannot
// hold saturates (NaN gives 0), so a wild font metric cannot make the conversion undefined.
int toPixel(float v);
