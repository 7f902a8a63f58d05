#include "engine/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>

#include "engine/Controls.h"
#include "engine/Form.h"

namespace Engine {
namespace {

// A toolbar picture as a screen reader offers it: a push button, named by its
// tooltip (Picture::tip), greyed while the picture is disabled, and pressed
// as a click presses it.
class PictureButton : public QAccessibleWidget {
 public:
  explicit PictureButton(Picture* picture) : QAccessibleWidget(picture, QAccessible::Button) {}

  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  void doAction(const QString& action) override {
    if (action != pressAction()) return;
    // From the event loop, not inside the call: the command opens a modal
    // dialog, and the assistive technology waits for this call to return.
    auto* picture = static_cast<Picture*>(widget());
    QMetaObject::invokeMethod(
        picture, [picture] { picture->press(); }, Qt::QueuedConnection);
  }
};

// The window whose close ends the application is its frame; every other
// window opens over it, as a dialog.
class Window : public QAccessibleWidget {
 public:
  explicit Window(Form* form) : QAccessibleWidget(form, QAccessible::Window) {}

  QAccessible::Role role() const override {
    return static_cast<const Form*>(widget())->endsApplication() ? QAccessible::Window
                                                                 : QAccessible::Dialog;
  }
};

// Asked for each class of an object, most derived first.
QAccessibleInterface* EngineControls(const QString& className, QObject* object) {
  if (className == QLatin1String(Picture::staticMetaObject.className()))
    return new PictureButton(static_cast<Picture*>(object));
  if (className == QLatin1String(Form::staticMetaObject.className()))
    return new Window(static_cast<Form*>(object));
  return nullptr;
}

}  // namespace

void UseAccessibleControls() {
  static const bool installed = (QAccessible::installFactory(EngineControls), true);
  (void)installed;
}

}  // namespace Engine
