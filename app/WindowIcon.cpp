#include "WindowIcon.h"

#include <QDir>
#include <QIconEngine>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <algorithm>

namespace {

// The window icon's sizes, kept as the resources' names ("16.png") until a
// window system asks for a picture; each size is then read once and kept.
// QIcon::addFile in Qt 6 reads and decodes a file as it is added, so that a
// start-up would decode every size although a window system on X11 takes
// only the ones it is offered, a Wayland compositor none (it shows the
// desktop entry's icon), and the offscreen platform none.
class IconFiles : public QIconEngine {
 public:
  explicit IconFiles(const QDir& folder) {
    for (const QString& name : folder.entryList(QDir::Files)) {
      const int side = QStringView(name).left(name.indexOf(QLatin1Char('.'))).toInt();
      if (side > 0) sizes_.append({side, folder.filePath(name), {}});
    }
    std::sort(sizes_.begin(), sizes_.end(),
              [](const Size& a, const Size& b) { return a.side < b.side; });
  }

  QIconEngine* clone() const override { return new IconFiles(*this); }
  QString key() const override { return QStringLiteral("IconFiles"); }
  bool isNull() override { return sizes_.isEmpty(); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const Size& size : sizes_) sizes.append(QSize(size.side, size.side));
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const Size* best = bestFor(size);
    return best ? Served(best->side, size) : QSize();
  }

  // The picture of the smallest size that covers `size`, or the largest,
  // shrunk to fit where it is larger. Every mode and state look alike: a
  // window icon is only ever shown as it is.
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    Size* best = bestFor(size);
    if (!best) return {};
    if (best->picture.isNull()) best->picture.load(best->file);
    const QSize served = Served(best->side, size);
    if (best->picture.size() == served) return best->picture;
    return best->picture.scaled(served, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect,
                        pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
  }

 private:
  struct Size {
    int side;
    QString file;
    QPixmap picture;  // null until asked for
  };

  // A picture of `side` as it is where it fits `size`, else shrunk into it.
  static QSize Served(int side, const QSize& size) {
    const QSize drawn(side, side);
    if (drawn.width() <= size.width() && drawn.height() <= size.height()) return drawn;
    return drawn.scaled(size, Qt::KeepAspectRatio);
  }

  Size* bestFor(const QSize& size) {
    if (sizes_.isEmpty()) return nullptr;
    const int wanted = std::max(size.width(), size.height());
    for (Size& candidate : sizes_)
      if (candidate.side >= wanted) return &candidate;
    return &sizes_.last();
  }

  QList<Size> sizes_;
};

}  // namespace

QIcon WindowIcon() {
  return QIcon(new IconFiles(QDir(QStringLiteral(":/app-icon"))));
}
