#pragma once

// How many pixels a twip is: the windows' places and sizes, drawn in twips,
// at the desktop's font and at a window's own scale.

#include <QFont>
#include <QRect>

namespace Engine {

// Positions and sizes in twips, relative to the container.
struct Place {
  int left;
  int top;
  int width;
  int height;
};

// The windows' places and sizes are twips drawn for an 8-point system font
// at 96 dots an inch: 15 twips a pixel, with an average letter 6
// pixels wide and a line 13 pixels high. A Linux desktop's font is wider, and
// larger again when the user or the theme sets it so; at 15 twips a pixel its
// captions and results would wrap or be cut. So a twip is as many pixels as
// the font the windows actually use needs: FontScale is that font's letter
// width (or line height, whichever grows more) over the design font's, and
// every window and control grows with it in proportion, as twips always
// grew with a "large fonts" system setting. Qt's high-DPI scaling takes the
// logical pixels on to the screen.
//
// A window takes that scale wherever its screen holds it so. One that would
// be larger than the available area of its screen takes a smaller scale of
// its own, with a font to match (Form::scale); Pixels with a scale converts
// at a window's scale, without one at FontScale.
double FontScale();
double FontScale(const QFont& font);  // the same measure of any font
int Pixels(int twips, double scale = FontScale());
QRect Pixels(const Place& place, double scale = FontScale());

// The application's font made as much smaller as `scale` is below
// FontScale, and a little more where hinting rounds a size up: never
// wider or taller, letter for letter, than the window's controls.
QFont FontAt(double scale);

}  // namespace Engine
