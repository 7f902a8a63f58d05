// Turns one of the program's 32 x 32 pictures into the launcher icon of the
// hicolor theme: PNGs enlarged by whole factors, each source pixel becoming a
// square block, and an SVG with one square per pixel, so that every size stays
// as crisp as the drawing.
//
//   app_icon <picture.xpm> <output folder> <icon name> <size>...
//
// writes the hicolor tree: <output folder>/<size>x<size>/apps/<icon name>.png for
// each size and <output folder>/scalable/apps/<icon name>.svg.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>
#include <cstdio>

namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "app_icon: %s\n", qPrintable(message));
  return 1;
}

// A whole-factor enlargement: nearest-neighbour is exact only then.
bool IsWholeMultiple(int size, int source) {
  return size >= source && size % source == 0;
}

bool WritePng(const QImage& picture, int size, const QString& path) {
  const QImage enlarged = picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return enlarged.save(path, "PNG");
}

// One <rect> per run of equal pixels along a row; transparent pixels are left out.
bool WriteSvg(const QImage& picture, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) return false;
  QTextStream svg(&file);
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << picture.width() << "\" height=\""
      << picture.height() << "\" viewBox=\"0 0 " << picture.width() << ' ' << picture.height()
      << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < picture.height(); ++y) {
    int x = 0;
    while (x < picture.width()) {
      const QRgb colour = picture.pixel(x, y);
      int end = x + 1;
      while (end < picture.width() && picture.pixel(end, y) == colour) ++end;
      if (qAlpha(colour) != 0) {
        svg << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
            << "\" height=\"1\" fill=\"" << QColor(colour).name() << "\"/>\n";
      }
      x = end;
    }
  }
  svg << "</svg>\n";
  svg.flush();
  return file.error() == QFile::NoError;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Fail("usage: app_icon <picture.xpm> <output folder> <icon name> <size>...");
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QDir output(QString::fromLocal8Bit(argv[2]));
  const QString name = QString::fromLocal8Bit(argv[3]);

  QImage picture(source);
  if (picture.isNull()) return Fail("cannot read " + source);
  picture = picture.convertToFormat(QImage::Format_ARGB32);

  for (int i = 4; i < argc; ++i) {
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
    if (!ok || !IsWholeMultiple(size, picture.width()) || picture.width() != picture.height())
      return Fail(QStringLiteral("%1 is not a whole multiple of the %2 x %3 picture")
                      .arg(argv[i])
                      .arg(picture.width())
                      .arg(picture.height()));
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    if (!output.mkpath(folder)) return Fail("cannot make " + output.filePath(folder));
    const QString path = output.filePath(folder + '/' + name + ".png");
    if (!WritePng(picture, size, path)) return Fail("cannot write " + path);
  }

  if (!output.mkpath("scalable/apps"))
    return Fail("cannot make " + output.filePath("scalable/apps"));
  const QString svg = output.filePath("scalable/apps/" + name + ".svg");
  if (!WriteSvg(picture, svg)) return Fail("cannot write " + svg);
  return 0;
}
