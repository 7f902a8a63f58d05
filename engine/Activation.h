#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace Engine {

// While a modal box is open: when it closes, the window that was active
// before gets the activation back, and with it its focus, on every
// platform (not all window managers, and not the offscreen platform, give it
// back by themselves). Focus that comes back this way raises no GotFocus.
class ActivationReturn {
 public:
  ActivationReturn() : window_(QApplication::activeWindow()) {}
  ~ActivationReturn() {
    if (window_ && window_->isVisible() && QApplication::activeWindow() != window_)
      window_->activateWindow();
  }
  ActivationReturn(const ActivationReturn&) = delete;
  ActivationReturn& operator=(const ActivationReturn&) = delete;

 private:
  QPointer<QWidget> window_;
};

// The window whose handler is running, the innermost one while handlers
// nest (a dialog's handler runs inside the Show that the main window's
// handler called). Whatever a handler opens belongs to its window.
class HandlerOf {
 public:
  explicit HandlerOf(QWidget* window) : outer_(running()) { running() = window; }
  ~HandlerOf() { running() = outer_; }
  HandlerOf(const HandlerOf&) = delete;
  HandlerOf& operator=(const HandlerOf&) = delete;

  // The window that owns a box or a dialog opened now: the running
  // handler's, unless a modal box of another window is over it, or else the
  // one the user is in (the top of the modal chain, or the active window).
  // A window system keeps an owned window above its owner and minimises and
  // restores the two together; a box owned by a window under another's
  // modal box could open beneath that box.
  static QWidget* opener() {
    QWidget* modal = QApplication::activeModalWidget();
    if (running() && running()->isVisible() && (!modal || modal == running())) return running();
    return modal ? modal : QApplication::activeWindow();
  }

 private:
  static QPointer<QWidget>& running() {
    static QPointer<QWidget> window;
    return window;
  }
  QPointer<QWidget> outer_;
};

}  // namespace Engine
