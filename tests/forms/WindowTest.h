#pragma once

// One fixture for every window test. The windows are driven as a user would:
// keystrokes into boxes, clicks on buttons and pictures, answers typed into
// the input prompt. Modal boxes are answered from a script:
//
//   prompts.answer("2.5");       // the next prompt: type 2.5, press OK
//   prompts.cancel();            // the one after: press Cancel
//   click(find(form, "cmdOk"));  // returns when the flow is over
//   QCOMPARE(prompts.seen, (QList<Prompt>{{"Custo de matéria-prima", "Matéria-prima deve..."}}));
//
// A watchdog answers whatever comes without a script: an unexpected prompt
// is cancelled, an unexpected fault message or dialog is closed, and the
// test fails in cleanup(); a prompt that keeps coming back, or a modal box
// left open for long, ends the run with a message instead of hanging it.

#include <QApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "engine/FormEngine.h"
#include "numbers/Currency.h"

// A prompt as the user saw it: its title and its message, lines joined by "\n".
struct Prompt {
  QString title;
  QString message;
  friend bool operator==(const Prompt& a, const Prompt& b) {
    return a.title == b.title && a.message == b.message;
  }
};
// For QCOMPARE's failure messages.
char* toString(const Prompt& prompt);
char* toString(const QList<Prompt>& prompts);

// In a list of scripted answers: press Cancel instead of typing an answer.
inline const QString Cancelar = QStringLiteral("<Cancelar>");

// The scripted answers to the input prompts, taken in order.
class Prompts {
 public:
  void answer(const QString& text);  // types the text into the answer field, presses OK
  void cancel();                     // presses Cancel
  void close();                      // closes the prompt by its close box
  QList<Prompt> seen;                // every prompt that came, in order
  // Types the text into the answer field, then presses Cancel.
  void cancelAfterTyping(const QString& text);
  // Each answer in turn, Cancelar for the Cancel button.
  void answerEach(const QStringList& answers);
  bool done() const { return script_.empty(); }
  // For a prompt that comes when the script is empty: `reply` sees it and
  // decides on the spot by calling answer, cancel or close. Without a
  // reply, or when it decides nothing, the prompt is unexpected.
  void replyWith(std::function<void(const Prompt&)> reply) { reply_ = std::move(reply); }

 private:
  friend class Watchdog;
  struct Step {
    enum Kind { Answer, Cancel, Close } kind;
    QString text;
  };
  std::deque<Step> script_;
  std::function<void(const Prompt&)> reply_;
};

// The fault messages: each expected one is read and closed with its OK.
class Faults {
 public:
  void accept();     // the next fault message
  QStringList seen;  // the text of every fault message that came, in order
  bool done() const { return expected_ == 0; }
  // For a fault message that comes when none is expected: `reply` reads its
  // text and may accept() it. Otherwise it is unexpected.
  void replyWith(std::function<void(const QString& text)> reply) { reply_ = std::move(reply); }

 private:
  friend class Watchdog;
  int expected_ = 0;
  std::function<void(const QString&)> reply_;
};

// Windows shown modally by Show (the dialogs the main window opens).
class Dialogs {
 public:
  // The next window shown modally must be `name`; `act` runs inside its
  // Show, with its event loop running, and should end by hiding or closing
  // it. Without `act` it is closed by its close box. A check that fails
  // inside `act` returns from it early: the dialog is then closed by its
  // close box, so that the test goes on from its Show at once.
  void expect(const QString& name, std::function<void(Forms::Form&)> act = {});
  QStringList seen;  // the objectName of every window shown modally, in order
  bool done() const { return script_.empty(); }

 private:
  friend class Watchdog;
  struct Step {
    QString name;
    std::function<void(Forms::Form&)> act;
  };
  std::deque<Step> script_;
};

class Watchdog : public QObject {
  Q_OBJECT
 public:
  Watchdog(Prompts& prompts, Faults& faults, Dialogs& dialogs);
  QStringList unexpected;  // what came without a script

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void look();
  void answerPrompt(QWidget* box);
  void answerFault(QWidget* box);
  void answerDialog(Forms::Form* form);
  void later(QWidget* target, std::function<void(QWidget*)> act);

  Prompts& prompts_;
  Faults& faults_;
  Dialogs& dialogs_;
  QTimer timer_;
  QList<QPointer<QWidget>> handled_;
  QPointer<QWidget> oldest_;  // the modal box on the screen longest, and since when
  qint64 oldestSince_ = 0;
};

class WindowTest : public QObject {
  Q_OBJECT
 public:
  WindowTest();
  // Offscreen, unless QT_QPA_PLATFORM names another platform.
  static void usePlatform();
  // The application font at ZORVAN_TEST_FONT_POINTS points, as a desktop
  // theme sets it; unset, the platform's own.
  static void useFont();
  // One more step of what every test starts and ends with, for a test
  // program to add before it runs (StartFromZero.cpp adds the zero cost sheet).
  static void alsoReset(void (*step)());

  // The child of `root` with this objectName; a missing one ends the run.
  template <class T = QWidget>
  static T* find(const QObject* root, const char* name) {
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    if (!found) missing(root, name);
    return found;
  }
  template <class T = QWidget>
  static T* find(const QObject& root, const char* name) {
    return find<T>(&root, name);
  }

  // The window's instance, shown modelessly so that the test can drive it
  // from outside, and active.
  template <class T>
  static T& open() {
    T& form = Forms::instance<T>();
    form.Show(Forms::Modeless);
    if (!QTest::qWaitForWindowActive(&form))
      qWarning("window %s not active", qPrintable(form.objectName()));
    return form;
  }

  static void click(QWidget* control);  // left mouse button
  // One keystroke a character, as the keyboard sends it, whatever the
  // character: "9,90" is 9, the comma key, 9 and 0.
  static void type(QWidget* control, const QString& keys);
  // The text put on the clipboard and pasted with Ctrl+V.
  static void paste(QWidget* box, const QString& text);
  static void tab(QWidget* from);     // the Tab key
  static void choose(QAction* item);  // a menu item
  // Replaces a box's text as a user would: Ctrl+A, then type over the
  // selection (Backspace for an empty text), so that the box never holds
  // an empty text on the way.
  static void retype(QWidget* box, const QString& text);
  // The objectName of the focused control, then of the one the focus
  // reaches after each of `tabs` presses of Tab.
  static QStringList focusAfterTabs(int tabs);
  // An amount as CurrencyToText writes it.
  static QString Texto(Currency value);

  // The one layout check of a control: `name` under `root` sits in
  // `container` where the window unit places it (twips, grown with the windows'
  // font), holds this text and tooltip, and shows its text whole
  // (showsWhole). A failure fails the test but returns from here only: call
  // it last, or check QTest::currentTestFailed().
  static void checkControl(const QWidget* root, const char* name, const QWidget* container,
                           Forms::Place twips, const QString& text, const QString& tooltip = {});
  // Every text of the control shows whole in the control's own font: a
  // label's on one line, or, where it wraps, within its height with no line
  // begun by a unit sign; a button's caption; a frame's title; each title
  // of a menu bar, none pushed behind the bar's extension chevron. Other
  // controls pass.
  static void showsWhole(const QWidget* control);

 protected:
  Prompts prompts;
  Faults faults;
  Dialogs dialogs;
  bool ended = false;  // End was called...
  int exitCode = -1;   // ...with this exit code
  // What came without a script so far (cleanup() fails the test for it).
  const QStringList& unexpected() const { return watchdog_.unexpected; }

 protected slots:
  // Each test starts with no window (and with a zero cost sheet, in the tests
  // of the windows); a test class with its own init() or cleanup() calls
  // these first.
  void init();
  void cleanup();

 private:
  [[noreturn]] static void missing(const QObject* root, const char* name);
  static void reset();
  Watchdog watchdog_;
};

#define ZORVAN_WINDOW_TEST_MAIN(TestClass)  \
  int main(int argc, char** argv) {         \
    WindowTest::usePlatform();              \
    QApplication application(argc, argv);   \
    WindowTest::useFont();                  \
    TestClass test;                         \
    return QTest::qExec(&test, argc, argv); \
  }
