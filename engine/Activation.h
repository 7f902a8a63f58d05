#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace Forms {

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

}  // namespace Forms
