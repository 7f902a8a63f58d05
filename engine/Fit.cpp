#include "engine/Fit.h"

#include <algorithm>

namespace Engine {

namespace {

// The design's size in the screen's own pixels: 15 twips a pixel, the
// scale of 1 in logical pixels at a device pixel ratio of 1.
constexpr double DesignScaleOnScreen = 1.0;
// The steps of the search; a menu bar settles within two or three.
constexpr int SearchSteps = 8;
// Just below the ratio that would fit, so that rounding to whole pixels
// does not leave the window a pixel too large.
constexpr double Undershoot = 0.998;

}  // namespace

QMargins GuessedFrame(int lineHeight) {
  return QMargins(4, 2 * lineHeight + 4, 4, 8);
}

QMargins FrameBetween(const QRect& outer, const QRect& inner) {
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

QMargins LearntFrame(const QMargins& guessed, const QList<QMargins>& drawn) {
  if (drawn.isEmpty()) return guessed;
  QMargins frame = drawn.first();
  for (const QMargins& other : drawn) {
    frame.setLeft(std::max(frame.left(), other.left()));
    frame.setTop(std::max(frame.top(), other.top()));
    frame.setRight(std::max(frame.right(), other.right()));
    frame.setBottom(std::max(frame.bottom(), other.bottom()));
  }
  return frame;
}

double SmallestScale(double fontScale, double devicePixelRatio) {
  return std::min(fontScale, DesignScaleOnScreen / devicePixelRatio);
}

double ScaleThatFits(double fontScale, double smallest, const QSize& room,
                     const std::function<QSize(double)>& sizeAt) {
  double scale = fontScale;
  for (int step = 0; step < SearchSteps && scale > smallest; ++step) {
    const QSize size = sizeAt(scale);
    const double fits =
        std::min(double(room.width()) / size.width(), double(room.height()) / size.height());
    if (fits >= 1) break;
    scale = std::max(smallest, scale * fits * Undershoot);
  }
  return scale;
}

QPoint PlaceInside(QPoint at, const QSize& size, const QMargins& frame, const QRect& area) {
  at.setX(std::min(at.x(), area.right() + 1 - frame.right() - size.width()));
  at.setY(std::min(at.y(), area.bottom() + 1 - frame.bottom() - size.height()));
  at.setX(std::max(at.x(), area.left() + frame.left()));
  at.setY(std::max(at.y(), area.top() + frame.top()));
  return at;
}

}  // namespace Engine
