#pragma once

// The controls a window unit places: text boxes, labels, frames, command
// buttons, pictures, the picture box and menu items. Each one raises its
// events as the signals `Click`, `Change` and `GotFocus`; a window unit
// connects them to its handlers through Form::on, which reports faults.

#include <QAction>
#include <QColor>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QStyleOptionGroupBox>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scale.h"  // IWYU pragma: export
#include "engine/Text.h"   // IWYU pragma: export

namespace Engine {

// Single-line text box. A write that changes the text raises Change at once,
// inside the write; so does every keystroke that changes it. GotFocus is
// raised when the focus moves into the box inside its window (Tab, a click,
// an access key, code), not when its window becomes active again, so that
// a message shown from GotFocus cannot bring itself back.
//
// Every box holds a number as text, of any length. The comma key, on the
// main keyboard or the keypad, types a point whatever the keyboard layout;
// a paste stays as pasted. A text that the reading takes only in part, with
// digits left unread ("9,90" reads 9), is flagged while it stands: the frame
// in red (PartReadingColour), and a tooltip and accessible description such as
// "Lido como 9 — use o ponto para decimais". The flag changes neither the
// text nor its reading.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent);

  std::string Text() const;
  void setText(std::string_view text);

  // The flag's text while the box's text is read only in part, else empty.
  const QString& partReading() const { return partReading_; }

 signals:
  void Change();
  void GotFocus();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void flagPartReading();
  // The text in UTF-8, converted once at each change: the flag and every
  // handler that reads the box read this.
  std::string text_;
  QString partReading_;
  QString toolTipUnflagged_;
  QString descriptionUnflagged_;
};

// The colour of the flagged frame on a window of this palette: the design's
// red where it stands out 3:1 against the window, as a cue that is not text
// must; else the same red made lighter (on a dark window) or darker (on a
// mid-grey one), as little as that takes, and never so far that it stops
// reading as red.
QColor PartReadingColour(const QPalette& palette);

class Label;

// Ctrl+C in a window copies the selection of its result label, if one has a
// selection; otherwise the focused control copies its own. A window keeps
// at most one selection: one made in a box or a result label clears the
// others' (ClearResultSelections), so that Ctrl+C copies the last one the
// user made.
bool CopySelectedResult(QKeyEvent* event, QWidget* focused);
void ClearResultSelections(const QWidget* window, const Label* except = nullptr);

enum class Align { Left, Center, Right };

// Label with a Caption, on one line unless the window unit makes it wrap
// (wraps) inside the label's width. The setters return the label so that a
// window unit states a label in one line.
class Label : public QLabel {
  Q_OBJECT
 public:
  explicit Label(QWidget* parent);

  std::string Caption() const;
  void setCaption(std::string_view caption);

  Label* tip(std::string_view tooltip);
  Label* align(Align alignment);
  // Arial at the designed size, grown with its window's scale; where
  // Arial itself is absent, Liberation Sans, which has its metrics.
  Label* arial(double points);
  // The window took another scale: Arial at the new size, a result fitted again.
  void takeWindowScale(double scale);
  Label* wraps();
  Label* color(int red, int green, int blue);

  // A label that shows a result: named for screen readers after its caption
  // label, with its text as its description at every change, its text
  // selectable by mouse and copied by a "Copiar" context menu, and never
  // taking the focus.
  void makeResult(const Label* captionLabel);
  bool isResult() const { return copyMenu_ != nullptr; }
  // The font a result is drawn in: the window's, or smaller where the text
  // would not fit the label's width otherwise.
  void fitResult();
  // What "Copiar" copies: the selected part, or the whole text.
  void copy();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void describeValue();
  void selectionMade();
  bool fitsWithoutMeasuring(const QFont& font, double room);
  QMenu* copyMenu_ = nullptr;
  double arialPoints_ = 0;  // 0: the window's font
  double windowScale_;      // its window's, as the window last told it
  // The advance of each character results are written with, at the font
  // they were measured in.
  QFont advancesFont_;
  std::vector<double> advances_;
};

// Frame grouping controls, with an optional caption. Its controls are placed
// relative to its own top-left corner.
class Frame : public QGroupBox {
  Q_OBJECT
 public:
  explicit Frame(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // What the frame was last drawn as; drawn again when any of it changes.
  // Read from the one style option the style draws the frame from (Of).
  struct Look {
    QRect rect;
    qreal pixelRatio = 0;
    int state = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    qint64 palette = 0;
    QFont font;
    QString caption;
    int captionAlignment = 0;
    QColor captionColour;
    int features = 0;
    int lineWidth = 0;
    int midLineWidth = 0;
    int subControls = 0;
    int activeSubControls = 0;
    const QStyle* style = nullptr;
    static Look Of(const QStyleOptionGroupBox& option, const QWidget& frame);
    bool operator==(const Look& other) const;
  };
  Look drawn_;
  QImage drawing_;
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
// size (grown with the windows); either way as pixel art, each of its pixels
// a sharp block, never smoothed. A disabled picture raises no Click. A
// resource that cannot be loaded leaves the picture blank.
class Picture : public QWidget {
  Q_OBJECT
 public:
  Picture(QWidget* parent, const QString& resource);

  Picture* tip(std::string_view tooltip);
  Picture* stretch(bool stretched);
  bool stretched() const { return stretched_; }
  const QPixmap& pixmap() const { return pixmap_; }

  // A press without the mouse (an assistive technology's): raises Click as a
  // click would, that is not while the picture is disabled nor while another
  // window is modal over its own.
  void press();
  // The window took another scale: an unstretched picture grows with it.
  void takeWindowScale(double scale);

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
  double windowScale_;
};

// Picture box docked along the top edge of the client area: it follows the
// client width, keeps its height and has a sunken border. Its pictures are
// placed inside the border.
class PictureBox : public QFrame {
  Q_OBJECT
 public:
  PictureBox(QWidget* client, int heightTwips);
  QWidget* inside() const { return inside_; }
  // Its height at the window's new scale.
  void takeWindowScale(double scale);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void dock();
  QWidget* inside_;
  int heightTwips_;
  double windowScale_;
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

}  // namespace Engine
