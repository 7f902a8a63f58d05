#pragma once

// The controls a window unit places: text boxes, labels, frames, command
// buttons, pictures, the picture box and menu items. Each one raises its
// events as the signals `Click`, `Change` and `GotFocus`; a window unit
// connects them to its handlers through Form::on, which reports faults.

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

namespace Forms {

// Positions and sizes in twips, relative to the container.
struct Place {
  int left;
  int top;
  int width;
  int height;
};

// 1440 twips an inch at 96 logical dots an inch: 15 twips a pixel. Qt's
// high-DPI scaling takes the logical pixels on to the screen.
constexpr int TwipsPerPixel = 15;
int Pixels(int twips);
QRect Pixels(const Place& place);

// Texts cross the engine boundary as UTF-8 std::string, the form that the
// number text functions read and write.
QString ToQString(std::string_view utf8);
std::string ToUtf8(const QString& text);

// A caption without its access-key marks and trailing " = ", as a screen
// reader should say it: "Fator = " -> "Fator", "&OK" -> "OK".
QString SpokenName(const QString& caption);

// Single-line text box. A write that changes the text raises Change at once,
// inside the write; so does every keystroke that changes it. GotFocus is
// raised when the focus moves into the box inside its window (Tab, a click,
// an access key, code), not when its window becomes active again, so that
// a message shown from GotFocus cannot bring itself back. The numeric
// keypad's decimal key types a point whatever the keyboard layout.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent);

  std::string Text() const;
  void setText(std::string_view text);

 signals:
  void Change();
  void GotFocus();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

enum class Align { Left, Center, Right };

// Label with a Caption; the text wraps inside the label's width. The
// setters return the label so that a window unit states a label in one line.
class Label : public QLabel {
  Q_OBJECT
 public:
  explicit Label(QWidget* parent);

  std::string Caption() const;
  void setCaption(std::string_view caption);

  Label* tip(std::string_view tooltip);
  Label* align(Align alignment);
  Label* arial(double points);
  Label* color(int red, int green, int blue);

  // A label that shows a result: named for screen readers after its caption
  // label, its text selectable by mouse and copied by a "Copiar" context
  // menu, and never taking the focus.
  void makeResult(const Label* captionLabel);
  bool isResult() const { return copyMenu_ != nullptr; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void copy();
  QMenu* copyMenu_ = nullptr;
};

// Frame grouping controls, with an optional caption. Its controls are placed
// relative to its own top-left corner.
class Frame : public QGroupBox {
  Q_OBJECT
 public:
  explicit Frame(QWidget* parent);
};

// Command button. It is neither a default nor a cancel button: Enter and
// Space press it only while it has the focus, Esc never does.
class CommandButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CommandButton(QWidget* parent);

 signals:
  void Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Picture drawn from a resource, stretched to its size or drawn at its own
// size. A disabled picture raises no Click. A resource that cannot be loaded
// leaves the picture blank.
class Picture : public QWidget {
  Q_OBJECT
 public:
  Picture(QWidget* parent, const QString& resource);

  Picture* tip(std::string_view tooltip);
  Picture* stretch(bool stretched);
  bool stretched() const { return stretched_; }
  const QPixmap& pixmap() const { return pixmap_; }

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPixmap pixmap_;
  bool stretched_ = true;
  bool pressed_ = false;
};

// Picture box docked along the top edge of the client area: it follows the
// client width, keeps its height and has a sunken border. Its pictures are
// placed inside the border.
class PictureBox : public QFrame {
  Q_OBJECT
 public:
  PictureBox(QWidget* client, int heightTwips);
  QWidget* inside() const { return inside_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void dock();
  QWidget* inside_;
};

// Menu item; while disabled it shows greyed and raises no Click.
class MenuItem : public QAction {
  Q_OBJECT
 public:
  MenuItem(const QString& caption, QObject* parent);

 signals:
  void Click();
};

using Menu = QMenu;

}  // namespace Forms
