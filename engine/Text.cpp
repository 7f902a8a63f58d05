/*
 * Converts text between the engine's UTF-8 strings and Qt's QString, and reduces captions to
 * speakable names.
 */
#include "engine/Text.h"

#include <QRegularExpression>

namespace Engine {

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text) {
  return text.toUtf8().toStdString();
}

QString SpokenName(const QString& caption) {
  QString name = caption;
  // Of a doubled mark one stays: "A && B" becomes "A & B".
  name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  name = name.trimmed();
  if (name.endsWith(QLatin1Char('='))) name.chop(1);
  return name.trimmed();
}

}  // namespace Engine
