#include "engine/Scale.h"

#include <QApplication>
#include <QFontMetricsF>
#include <algorithm>

namespace Engine {

namespace {

// The system font the windows' twips were drawn for: 8 points at 96 dots an
// inch, 15 twips a pixel.
constexpr double DesignTwipsPerPixel = 15;
constexpr double DesignLetterWidth = 6;  // pixels, the average of a to z and A to Z
constexpr double DesignLineHeight = 13;  // pixels
// The windows fit their texts to the pixel in that font, and another face's
// letters keep the average but not each proportion: a caption of capitals
// or wide signs comes out a few per cent wider than the average says.
constexpr double Allowance = 1.05;

}  // namespace

double FontScale(const QFont& font) {
  static const QString letters =
      QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const QFontMetricsF metrics(font);
  const double letterWidth = metrics.horizontalAdvance(letters) / double(letters.size());
  // Whichever grew more, so that a caption fits both its width and its height.
  return Allowance * std::max(letterWidth / DesignLetterWidth, metrics.height() / DesignLineHeight);
}

double FontScale() {
  // Measured again only when the application's font changes.
  static QFont measured;
  static double scale = 0;
  const QFont font = QApplication::font();
  if (scale == 0 || font != measured) {
    measured = font;
    scale = FontScale(font);
  }
  return scale;
}

int Pixels(int twips, double scale) {
  return qRound(twips * scale / DesignTwipsPerPixel);
}

// From the edges, so that controls that meet in twips meet in pixels.
QRect Pixels(const Place& place, double scale) {
  const int left = Pixels(place.left, scale);
  const int top = Pixels(place.top, scale);
  return QRect(left, top, Pixels(place.left + place.width, scale) - left,
               Pixels(place.top + place.height, scale) - top);
}

QFont FontAt(double scale) {
  QFont font = QApplication::font();
  const bool inPoints = font.pointSizeF() > 0;
  double size = (inPoints ? font.pointSizeF() : font.pixelSize()) * scale / FontScale();
  for (int step = 0; step < 20; ++step, size *= 0.97) {
    if (inPoints)
      font.setPointSizeF(size);
    else
      font.setPixelSize(std::max(1, int(size)));
    if (FontScale(font) <= scale) break;
  }
  return font;
}

}  // namespace Engine
