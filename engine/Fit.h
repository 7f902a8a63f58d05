#pragma once

// How a window fits the free area of its screen: the frame the window
// manager draws around it, the scale at which it fits, and its place. Pure
// geometry in the window's logical pixels, so that a table of screens and
// frames checks it without a window; Form asks it each time a window shows
// and each time its screen changes under it.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

namespace Engine {

// The window manager's frame, guessed before any of our windows has one:
// window managers draw their titles at the desktop's font, so a title bar
// two lines high (`lineHeight` is the font's) with its border, 4 pixels at
// the sides and 8 at the bottom, where some draw a grip. Openbox's frame,
// at an 11-point font at 130 dots an inch, is less than half of that. A
// guess too large costs a window that hardly fits a few per cent of its
// size; one too small would put its OK below the screen.
QMargins GuessedFrame(int lineHeight);

// The frame drawn around a window: its outer rectangle, frame included,
// less its client's.
QMargins FrameBetween(const QRect& outer, const QRect& inner);

// The frame to fit a window for: the one the window manager drew around our
// windows, the larger side by side where they differ (the main window shows
// first, so a dialog gets the real frame), or the guess while none has been
// drawn.
QMargins LearntFrame(const QMargins& guessed, const QList<QMargins>& drawn);

// The smallest scale a window takes to fit its screen: its design size in
// the screen's own pixels, 15 twips a pixel, the desktop's face at about 7
// points where the design had an 8-point font; never above the font's. The
// tallest window, the profit dialog, is then 370 pixels high and 359 wide
// with its frame on top, so every window fits a 1024x600 screen at any font
// and scale with room for a panel or two. A screen whose free area is
// smaller than a window at that (about 420 pixels high, far below any
// laptop's) gets the window at this scale all the same, larger than the
// area: its title bar at the area's top left, where the window manager's
// move reaches the rest (Alt and a drag), and Tab and the access keys every
// control.
double SmallestScale(double fontScale, double devicePixelRatio);

// The font's scale, or the largest smaller one, down to `smallest`, at
// which the window's size (`sizeAt` a scale) fits `room`, the free area
// less the frame. A menu bar's height does not follow the scale exactly,
// so the fit is taken again until it holds.
double ScaleThatFits(double fontScale, double smallest, const QSize& room,
                     const std::function<QSize(double scale)>& sizeAt);

// Where a window of `size` whose client area would be at `at` goes so that
// its frame lies inside the area, moved no further than that; one larger
// than the area keeps its title bar's corner in it.
QPoint PlaceInside(QPoint at, const QSize& size, const QMargins& frame, const QRect& area);

}  // namespace Engine
