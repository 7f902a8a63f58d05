// Saves what one X window shows as a PNG, for the README's pictures of the
// running program.
//
//   window_shot <X window id> <picture.png>
//
// The id is the one xwininfo prints (decimal or 0x-hexadecimal).

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_shot <X window id> <picture.png>\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  bool ok = false;
  const WId window = QString::fromLocal8Bit(argv[1]).toULongLong(&ok, 0);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!ok || !screen) {
    std::fprintf(stderr, "window_shot: no window %s on this display\n", argv[1]);
    return 1;
  }
  const QPixmap shot = screen->grabWindow(window);
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "window_shot: could not save window %s as %s\n", argv[1], argv[2]);
    return 1;
  }
  return 0;
}
