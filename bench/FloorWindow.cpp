// The floor of the start-up benchmark: the main window's menu bar, picture
// strip and frame with its two labels, written directly against Qt Widgets
// and nothing else (no form engine, no model, no dialogs). The program can
// start no faster, and hold no less memory, than Qt itself needs for what
// it shows. Geometry (grown with the desktop's font as the windows grow),
// texts, fonts, pictures and the window icon are the main window's; only the
// caption differs, so that the benchmark can tell the two apart.

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {

// The windows' rule for their size: a twip is as many pixels as the
// desktop's font needs, that font's average letter width (or line height,
// whichever grows more) over that of the 8-point font at 96 dots an inch
// the twips were drawn for, 15 twips a pixel, with 5 % to spare.
double FontScale() {
  static const QString letters =
      QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const QFontMetricsF metrics(QApplication::font());
  const double letterWidth = metrics.horizontalAdvance(letters) / double(letters.size());
  return 1.05 * std::max(letterWidth / 6, metrics.height() / 13);
}

double pixelsPerTwip = 1.0 / 15;

int Px(int twips) {
  return qRound(twips * pixelsPerTwip);
}

// From the edges, as the windows place their controls.
QRect PxRect(int left, int top, int width, int height) {
  return {Px(left), Px(top), Px(left + width) - Px(left), Px(top + height) - Px(top)};
}

// The window icon at the program's sizes, from the same resource, added as
// Qt adds files to an icon.
QIcon WindowIcon() {
  QIcon icon;
  const QDir sizes(QStringLiteral(":/app-icon"));
  for (const QString& picture : sizes.entryList(QDir::Files)) icon.addFile(sizes.filePath(picture));
  return icon;
}

void AddMenu(QMenuBar* bar, const QString& caption, std::initializer_list<QString> items,
             std::initializer_list<int> disabled = {}) {
  QMenu* menu = bar->addMenu(caption);
  int i = 0;
  for (const QString& item : items) {
    QAction* action = menu->addAction(item);
    for (int d : disabled)
      if (d == i) action->setEnabled(false);
    ++i;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setWindowIcon(WindowIcon());
  pixelsPerTwip = FontScale() / 15;

  QWidget window;
  window.setWindowTitle(QStringLiteral("Zorvan floor"));
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* bar = new QMenuBar(&window);
  bar->setNativeMenuBar(false);
  layout->setMenuBar(bar);
  AddMenu(
      bar, QStringLiteral("&Custos"),
      {QStringLiteral("&Matéria-Prima"), QStringLiteral("&Impostos"), QStringLiteral("&Despesas")});
  AddMenu(bar, QStringLiteral("&Objetivo"), {QStringLiteral("&Lucro"), QStringLiteral("&Preço")},
          {0, 1});
  AddMenu(bar, QStringLiteral("&Parcelamento"), {QStringLiteral("Preço a pra&zo")});
  AddMenu(bar, QStringLiteral("&Ajuda"), {QStringLiteral("&Sobre")});
  AddMenu(bar, QStringLiteral("&Arquivo"), {QStringLiteral("&Sair")});

  auto* client = new QWidget(&window);
  layout->addWidget(client);

  // The strip: a sunken panel across the top, 495 twips high, the pictures
  // stretched to their places inside its border.
  auto* strip = new QFrame(client);
  strip->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  strip->setGeometry(0, 0, Px(5220), Px(495));
  const struct {
    int left;
    int height;
    const char* tip;
  } pictures[] = {{0, 360, "Matéria-prima"}, {600, 360, "Impostos"}, {1200, 360, "Despesas"},
                  {1800, 360, "Preço"},      {2400, 435, "Lucro"},   {3000, 360, "Preço a prazo"},
                  {3720, 360, "Sobre"},      {4440, 360, "Sair"}};
  const QRect inside = strip->contentsRect();
  int n = 1;
  for (const auto& p : pictures) {
    auto* picture = new QLabel(strip);
    picture->setPixmap(QPixmap(QStringLiteral(":/icons/Image%1.xpm").arg(n++)));
    picture->setScaledContents(true);
    picture->setGeometry(PxRect(p.left, 0, 480, p.height).translated(inside.topLeft()));
    picture->setToolTip(QString::fromUtf8(p.tip));
  }

  auto* frame = new QGroupBox(client);
  frame->setGeometry(PxRect(360, 720, 4455, 2415));
  auto* text = new QLabel(QString::fromUtf8("Entre com os custos primeiro e depois calcule o lucro "
                                            "para um determinado preço ou o preço para um "
                                            "determinado lucro.  Se preferir, calcule um preço a "
                                            "prazo entrando com os juros e o período."),
                          frame);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text->setGeometry(PxRect(360, 360, 3735, 1335));
  auto* hint = new QLabel(
      QString::fromUtf8("Use o teclado numérico (para decimais, use ponto em vez de vírgula!)"),
      frame);
  hint->setWordWrap(true);
  hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  hint->setGeometry(PxRect(360, 1800, 3735, 495));
  QFont arial;
  arial.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  arial.setPointSizeF(8.25 * pixelsPerTwip * 15);
  hint->setFont(arial);

  window.resize(Px(5220), Px(3480) + bar->sizeHint().height());
  window.show();
  return QApplication::exec();
}
