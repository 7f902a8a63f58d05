#pragma once

// Windows: one instance each, created on first use; modal Show, Hide, the
// close box; the end of the application; the handlers' edge where faults
// are reported.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/Activation.h"
#include "engine/Controls.h"
#include "engine/FaultReport.h"

class QEventLoop;
class QMenuBar;
class QScreen;
class QVBoxLayout;
class QWindow;

namespace Engine {

enum ShowStyle { Modeless = 0, Modal = 1 };

// A window. A window unit derives from it, creates its controls in its
// constructor, one line a control (its name, text and place), and connects
// its handlers with `on`:
//
//   frmPreco::frmPreco() : Form("frmPreco", "Calcule o preço", 4680, 3120) {
//     lblMC = label("lblMC", "Margem, %", {120, 720, 1215, 375})->tip("Faixa exemplo: (20 - 70)");
//     txtMC = textBox("txtMC", "", {120, 1080, 1215, 495}, lblMC);
//     ...
//     tabOrder({txtMC, txtLucro, cmdOk});
//     on(txtMC, &TextBox::Change, &frmPreco::txtMC_Change);
//   }
//
// Controls are placed in twips relative to their container: the client
// area (no `in`), a frame, or the picture box.
class Form : public QWidget {
  Q_OBJECT
 public:
  // The client area is given in twips; the window's frame and its menu bar,
  // if any, come on top of it.
  Form(const char* name, std::string_view caption, int clientWidth, int clientHeight);
  ~Form() override;

  // Modal: shows the window, lets only it take input and returns when it is
  // hidden or closed. Modeless: shows it and returns at once. A new window
  // gives the focus to the first control of its tab order, or every opening
  // does (everyOpeningFocusesFirst); a box that gets the focus so has its
  // text selected, as Tab leaves it, so that typing replaces it.
  void Show(ShowStyle style);
  // Makes the window invisible and ends its Show; the instance keeps
  // everything typed into it.
  void Hide();

  // The client area, where the controls live.
  QWidget* client() const { return client_; }
  // How much this window and its controls grow over their design: FontScale,
  // or less where the window would not fit its screen at that. Decided
  // again each time the window shows, and each time its screen changes
  // under it (another size, another free area, another screen).
  double scale() const { return scale_; }
  // Whether closing this window ends the application: the main window.
  bool endsApplication() const { return closingEnds_; }

 protected:
  // The Load event: runs once, when the instance is created, before it shows.
  virtual void Form_Load() {}

  Label* label(const char* name, std::string_view caption, Place place, QWidget* in = nullptr);
  // A label that shows a result; `captionLabel` names it for screen readers.
  Label* resultLabel(const char* name, const Label* captionLabel, Place place,
                     QWidget* in = nullptr);
  // A text box; `captionLabel` becomes its buddy and gives its accessible name.
  TextBox* textBox(const char* name, std::string_view text, Place place, Label* captionLabel,
                   QWidget* in = nullptr);
  Frame* frame(const char* name, std::string_view caption, Place place, QWidget* in = nullptr);
  CommandButton* commandButton(const char* name, std::string_view caption, Place place,
                               QWidget* in = nullptr);
  // The picture box docked along the top of the client area.
  PictureBox* pictureBox(const char* name, int heightTwips);
  // A picture's resource, named at the call so that it cannot change places
  // with the picture's name:
  //   picture("Image1", Resource{":/icons/Image1.xpm"}, {0, 0, 480, 360}, Picture1)
  struct Resource {
    constexpr explicit Resource(const char* file) : path(file) {}
    const char* path;
  };
  // Stretched unless told otherwise.
  Picture* picture(const char* name, Resource resource, Place place, QWidget* in = nullptr);
  // Top-level menus from left to right, then their items in order.
  Menu* menu(const char* name, std::string_view caption);
  MenuItem* menuItem(Menu* menu, const char* name, std::string_view caption);

  // The order in which Tab moves the focus; the first control has the focus
  // when the window first shows.
  void tabOrder(std::initializer_list<QWidget*> controls);
  // The first control has the focus whenever the window opens, not only the
  // first time; a reopened window otherwise keeps the focus where it was.
  void everyOpeningFocusesFirst() { everyOpeningFocusesFirst_ = true; }
  // Opens the window with its client area at this screen position instead
  // of where the platform puts new windows, or nearer the screen's top left
  // as far as the window would not fit there; at the window's scale, and
  // again at each opening as long as the user has not moved it.
  void placeClientAt(int leftTwips, int topTwips);
  // The close box of this window ends the application.
  void closingEndsApplication() { closingEnds_ = true; }

  // Connects a control's event to a handler of the window unit, behind the
  // fault report: a fault escaping the handler is shown to the user, the
  // handler goes no further and the application goes on.
  template <class Control, class Signal, class Unit>
  void on(Control* control, Signal signal, void (Unit::*handler)()) {
    Unit* unit = static_cast<Unit*>(this);
    QObject::connect(control, signal, this, [this, unit, handler] {
      const HandlerOf running(this);
      RunHandler([unit, handler] { (unit->*handler)(); });
    });
  }
  template <class Control, class Signal, class Handler>
  void on(Control* control, Signal signal, Handler handler) {
    QObject::connect(control, signal, this, [this, handler] {
      const HandlerOf running(this);
      RunHandler(handler);
    });
  }

  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  template <class T>
  friend T& instance();
  friend void End();

  QWidget* container(QWidget* in) const;
  void place(QWidget* control, const Place& place);
  void load();
  // Why the window fits its screen again.
  enum class Refit { Opening, ScreenChanged };
  void fitToShow();
  void fitScreen(Refit why);
  void takeScale(double scale);
  QSize windowSize() const;
  QPoint placeAtScale() const;
  QScreen* placeScreen() const;
  void watchScreen();
  void refitSoon();
  void focusFirstControl();
  void belongTo(QWidget* owner);
  void quitShow();
  void discard();

  QVBoxLayout* layout_;
  QWidget* client_;
  QMenuBar* menuBar_ = nullptr;
  QSize clientTwips_;
  double scale_;
  // Every control's place, for a window that takes a scale of its own.
  struct Placed {
    QPointer<QWidget> control;
    Place place;
  };
  QList<Placed> places_;
  QList<QPointer<QWidget>> tabOrder_;
  bool placed_ = false;
  QPoint clientPositionTwips_;
  // Where the last fit put the client area: a window still there has not
  // been moved by the user since.
  QPoint fittedAt_;
  bool prepared_ = false;
  // The window and the screen whose changes refit this window.
  QPointer<QWindow> watchedWindow_;
  QPointer<QScreen> watchedScreen_;
  bool refitPending_ = false;
  bool closingEnds_ = false;
  bool everyOpeningFocusesFirst_ = false;
  QEventLoop* showLoop_ = nullptr;
};

namespace detail {
Form* FindInstance(const std::type_info& type);
void AddInstance(const std::type_info& type, Form* form);
}  // namespace detail

// The single instance of a window, created with its design-time values (and
// its Form_Load run) on first use, or again after its close box discarded it.
template <class T>
T& instance() {
  if (Form* existing = detail::FindInstance(typeid(T))) return *static_cast<T*>(existing);
  T* created = new T;
  detail::AddInstance(typeid(T), created);
  created->load();
  return *created;
}

// Whether the window's instance is alive (created and not discarded).
template <class T>
bool loaded() {
  return detail::FindInstance(typeid(T)) != nullptr;
}

// Ends the application at once, with exit code 0: every window is discarded,
// whatever was opened and hidden before.
void End();

// Deletes every window that is still alive; for the end of the start-up
// and between tests.
void DestroyAll();

// What End does once the windows are gone; QCoreApplication::exit unless a
// test puts a recorder in its place.
void SetEndAction(std::function<void(int exitCode)> action);

}  // namespace Engine
