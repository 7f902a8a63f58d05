/*
 * Drives windows in a Qt test with real key and mouse events, and answers the modal boxes that
 * would otherwise block it. A test queues its answers in prompts, faults and dialogs before the
 * action that opens a box. The watchdog polls from inside the box's own event loop, records the
 * box, takes the matching script entry and acts on it from a separate timer. Boxes without a
 * script are closed and noted; cleanup turns those notes, and script entries left over, into
 * failures. init and cleanup share reset, so windows and registered state do not pass between
 * tests. The layout checks measure whether a control's text fits inside it.
 */
#include "WindowTest.h"

#include <QAction>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <cmath>
#include <vector>

#include "numbers/NumberText.h"

namespace {

// Longer than any step of a test; a modal box open this long is a hang.
constexpr qint64 StuckAfterMs = 20000;
// Prompts that keep coming back without a script loop forever otherwise.
constexpr int UnexpectedLimit = 25;

// A function-local static is built on first call, so other source files can register steps during
// static initialization, whatever order the files are initialized in.
std::vector<void (*)()>& AlsoReset() {
  static std::vector<void (*)()> steps;
  return steps;
}

// Starts on first use, so readings mean something only as differences between each other.
QElapsedTimer& Clock() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock;
}

QString Describe(const QWidget* window) {
  return QStringLiteral("%1 \"%2\"").arg(window->objectName(), window->windowTitle());
}

}  // namespace

// QCOMPARE finds this overload by argument type and prints its result on a mismatch. QtTest frees
// the returned array, so it must come from QTest::toString.
char* toString(const Prompt& prompt) {
  return QTest::toString(QStringLiteral("{\"%1\", \"%2\"}").arg(prompt.title, prompt.message));
}

char* toString(const QList<Prompt>& prompts) {
  QStringList shown;
  for (const Prompt& prompt : prompts)
    shown << QStringLiteral("{\"%1\", \"%2\"}").arg(prompt.title, prompt.message);
  return QTest::toString(QLatin1Char('[') + shown.join(QStringLiteral(", ")) + QLatin1Char(']'));
}

// Steps are taken from the front, one per prompt, so they must be queued in the order the prompts
// will appear.
void Prompts::answer(const QString& text) {
  script_.push_back({Step::Answer, text});
}
void Prompts::cancel() {
  script_.push_back({Step::Cancel, {}});
}
// The text is typed before Cancel is clicked, which lets a test check that typed input is dropped.
void Prompts::cancelAfterTyping(const QString& text) {
  script_.push_back({Step::Cancel, text});
}
void Prompts::close() {
  script_.push_back({Step::Close, {}});
}
// An entry equal to Cancelar becomes a cancel instead of typed text: {"5", Cancelar} queues an
// Answer with "5", then a Cancel with no text.
void Prompts::answerEach(const QStringList& answers) {
  for (const QString& answer : answers) answer == Cancelar ? cancel() : this->answer(answer);
}

// Only a count is kept, so any fault message uses up one acceptance; a test that cares about the
// wording compares faults.seen.
void Faults::accept() {
  ++expected_;
}

// Matched by object name against the front entry only, so dialogs must come in the scripted order.
// act runs while the dialog is open.
void Dialogs::expect(const QString& name, std::function<void(Forms::Form&)> act) {
  script_.push_back({name, std::move(act)});
}

// ---------------------------------------------------------------------------

Watchdog::Watchdog(Prompts& prompts, Faults& faults, Dialogs& dialogs)
    : prompts_(prompts), faults_(faults), dialogs_(dialogs) {
  // The timer fires inside every nested event loop: a modal Show, a prompt,
  // a message box. It only looks and schedules; the answers run from timers
  // of their own, so that a prompt opened by an answer is seen too.
  connect(&timer_, &QTimer::timeout, this, &Watchdog::look);
  // Polls every 5 ms. The event filter on the next line needs qApp, so the application object must
  // exist before a Watchdog is built.
  timer_.start(5);
  qApp->installEventFilter(this);
}

// A window hidden and shown again before the next look is a new showing.
bool Watchdog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched->isWidgetType())
    handled_.removeAll(static_cast<QWidget*>(watched));
  // The filter only observes; returning false lets the event reach its receiver.
  return false;
}

void Watchdog::look() {
  // Forgets boxes that were destroyed or hidden. The entries are QPointers, so a new window at a
  // reused address is not mistaken for an old one.
  handled_.removeIf([](const QPointer<QWidget>& box) { return !box || !box->isVisible(); });

  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !window->isModal() || handled_.contains(window)) continue;
    // Marked before it is answered: the box stays visible until the deferred answer runs, and a
    // second look in between would take another script entry for it.
    handled_.append(window);
    if (window->objectName() == QLatin1String("inputBox"))
      answerPrompt(window);
    else if (window->objectName() == QLatin1String("faultMessage"))
      answerFault(window);
    else if (auto* form = qobject_cast<Forms::Form*>(window))
      answerDialog(form);
    else {
      // Closing the window lets the test run on; the note makes cleanup fail it.
      unexpected << QStringLiteral("modal window %1").arg(Describe(window));
      later(window, [](QWidget* box) { box->close(); });
    }
  }

  // Times how long the same modal window stays active; a change of window restarts the count. One
  // first seen at 3000 ms ends the run at the first look after 23000 ms. The whole run is aborted
  // because the test function is still blocked inside that window's event loop.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != oldest_) {
    oldest_ = modal;
    oldestSince_ = Clock().elapsed();
  } else if (modal && Clock().elapsed() - oldestSince_ > StuckAfterMs) {
    qFatal("Watchdog: %s has been open for %lld s; the test hangs in it",
           qPrintable(Describe(modal)), StuckAfterMs / 1000);
  }
  // The list is emptied in init, so the limit applies to each test: 25 notes are tolerated, the
  // 26th aborts.
  if (unexpected.size() > UnexpectedLimit)
    qFatal("Watchdog: %d modal boxes came without a script, the last: %s", int(unexpected.size()),
           qPrintable(unexpected.last()));
}

// Title and message are recorded at once, while the typing and clicking wait for a timer, so seen
// is in order of appearance.
void Watchdog::answerPrompt(QWidget* box) {
  auto* message = box->findChild<QLabel*>(QStringLiteral("inputBoxMessage"));
  const Prompt seen{box->windowTitle(), message ? message->text() : QString()};
  prompts_.seen << seen;

  // With the script empty, reply_ may queue a step for this very prompt, which is why the script
  // is tested again below. If it is still empty, the prompt is noted as unexpected and cancelled.
  if (prompts_.script_.empty() && prompts_.reply_) prompts_.reply_(seen);
  Prompts::Step step{Prompts::Step::Cancel, {}};
  if (prompts_.script_.empty()) {
    unexpected << QStringLiteral("prompt {\"%1\", \"%2\"}").arg(seen.title, seen.message);
  } else {
    step = prompts_.script_.front();
    prompts_.script_.pop_front();
  }
  // step is captured by value, since this function has returned by the time the lambda runs.
  later(box, [step](QWidget* prompt) {
    switch (step.kind) {
      case Prompts::Step::Answer:
        WindowTest::type(WindowTest::find(prompt, "inputBoxAnswer"), step.text);
        QTest::mouseClick(WindowTest::find(prompt, "inputBoxOk"), Qt::LeftButton);
        break;
      case Prompts::Step::Cancel:
        // For a plain cancel the text is empty and no key is sent.
        WindowTest::type(WindowTest::find(prompt, "inputBoxAnswer"), step.text);
        QTest::mouseClick(WindowTest::find(prompt, "inputBoxCancel"), Qt::LeftButton);
        break;
      case Prompts::Step::Close:
        prompt->close();
        break;
    }
  });
}

void Watchdog::answerFault(QWidget* box) {
  auto* message = qobject_cast<QMessageBox*>(box);
  const QString text = message ? message->text() : box->windowTitle();
  faults_.seen << text;
  // Called before the count is read, so a reply_ that calls accept() makes this same message an
  // expected one.
  if (faults_.expected_ == 0 && faults_.reply_) faults_.reply_(text);
  if (faults_.expected_ > 0)
    --faults_.expected_;
  else
    unexpected << QStringLiteral("fault message \"%1\"").arg(text);
  later(box, [](QWidget* shown) {
    auto* messageBox = qobject_cast<QMessageBox*>(shown);
    // A message box is left through its OK button, as a user would; a box without one is closed.
    if (QAbstractButton* ok = messageBox ? messageBox->button(QMessageBox::Ok) : nullptr)
      QTest::mouseClick(ok, Qt::LeftButton);
    else
      shown->close();
  });
}

void Watchdog::answerDialog(Forms::Form* form) {
  dialogs_.seen << form->objectName();
  std::function<void(Forms::Form&)> act;
  // A dialog with another name leaves the entry in place, so the test may fail both for the
  // unexpected dialog and for the entry never used.
  if (!dialogs_.script_.empty() && dialogs_.script_.front().name == form->objectName()) {
    act = dialogs_.script_.front().act;
    dialogs_.script_.pop_front();
  } else {
    unexpected << QStringLiteral("dialog %1").arg(Describe(form));
  }
  later(form, [act](QWidget* shown) {
    auto* dialog = static_cast<Forms::Form*>(shown);
    // No act means the dialog matched no script entry, so it is just closed.
    if (!act) {
      dialog->close();
      return;
    }
    // Left open by a failed check, the dialog would hold the test in its
    // Show until the watchdog ends the whole run.
    const QPointer<Forms::Form> guard(dialog);
    // act may close or destroy the dialog, so afterwards it is reached only through guard.
    act(*dialog);
    if (QTest::currentTestFailed() && guard && guard->isVisible()) guard->close();
  });
}

// Zero delay means the next pass of the event loop, once look has returned. The target may be
// hidden or deleted by then, hence the QPointer and the visibility test. With this as context, the
// call is dropped if the watchdog is gone.
void Watchdog::later(QWidget* target, std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, this, [target = QPointer<QWidget>(target), act = std::move(act)] {
    if (target && target->isVisible()) act(target);
  });
}

// ---------------------------------------------------------------------------

WindowTest::WindowTest() : watchdog_(prompts, faults, dialogs) {}

// Must run before the application object is created, because Qt reads the variable there. A
// platform already set in the environment is kept.
void WindowTest::usePlatform() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

void WindowTest::useFont() {
  const double points = qEnvironmentVariable("ZORVAN_TEST_FONT_POINTS").toDouble();
  // An unset or non-numeric variable converts to 0 and leaves the default font.
  if (points <= 0) return;
  QFont font = QApplication::font();
  font.setPointSizeF(points);
  QApplication::setFont(font);
}

void WindowTest::click(QWidget* control) {
  QTest::mouseClick(control, Qt::LeftButton);
}

// A character's key as a keyboard layout gives it: the key code of a
// printable character is its upper case (Qt::Key_A for "a", Qt::Key_Comma
// for ",", Qt::Key_Ccedilla for "ç"), and its text is the character itself,
// outside the Basic Multilingual Plane too. QTest::keyClicks would send
// Latin-1 only and mangle the rest.
void WindowTest::type(QWidget* control, const QString& keys) {
  // UCS-4 gives one element per character, so a surrogate pair is typed as a single key.
  for (const char32_t character : keys.toUcs4()) {
    if (character < 0x20 || character == 0x7f) {  // Tab, Return, Backspace...
      QTest::keyClick(control, static_cast<char>(character));
      continue;
    }
    const auto key = static_cast<Qt::Key>(QChar::toUpper(character));
    QTest::sendKeyEvent(QTest::Click, control, key, QString::fromUcs4(&character, 1),
                        Qt::NoModifier);
  }
}

// Replaces the clipboard's content, then pastes through the box's own key handling.
void WindowTest::paste(QWidget* box, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void WindowTest::retype(QWidget* box, const QString& text) {
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  // Typing replaces the selection made above, but empty text would send no key and leave the old
  // content, so it is deleted explicitly.
  if (text.isEmpty())
    QTest::keyClick(box, Qt::Key_Backspace);
  else
    type(box, text);
}

// Returns tabs + 1 names, beginning with the control focused now: two tabs give three names. Some
// widget must hold the focus at the start and after each Tab.
QStringList WindowTest::focusAfterTabs(int tabs) {
  QStringList order{QApplication::focusWidget()->objectName()};
  for (int step = 0; step < tabs; ++step) {
    tab(QApplication::focusWidget());
    order << QApplication::focusWidget()->objectName();
  }
  return order;
}

QString WindowTest::Texto(Currency value) {
  return QString::fromStdString(CurrencyToText(value));
}

void WindowTest::tab(QWidget* from) {
  QTest::keyClick(from, Qt::Key_Tab);
}

// Triggers the action directly, without opening its menu, so no popup has to be handled.
void WindowTest::choose(QAction* item) {
  item->trigger();
}

void WindowTest::checkControl(const QWidget* root, const char* name, const QWidget* container,
                              Forms::Place twips, const QString& text, const QString& tooltip) {
  const QWidget* control = find(root, name);
  // A failing QCOMPARE returns from this function only: the later checks are skipped, but the
  // caller goes on. The parent is compared first because geometry is relative to it.
  QCOMPARE(control->parentWidget(), container);
  QCOMPARE(control->geometry(), Forms::Pixels(twips, Forms::ScaleOf(control)));
  // Read as a property so that one line serves the different control classes; a group box keeps
  // its caption in title instead.
  QString shown = control->property("text").toString();
  if (auto* frame = qobject_cast<const QGroupBox*>(control)) shown = frame->title();
  QCOMPARE(shown, text);
  QCOMPARE(control->toolTip(), tooltip);
  showsWhole(control);
}

namespace {

// A caption as drawn: access-key marks hidden, "&&" as one "&".
QString Drawn(QString caption) {
  // Each "&" is dropped and the character after it kept, from left to right: "Save && E&xit"
  // becomes "Save & Exit".
  caption.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
  return caption;
}

// Rounded up, so a text of 41.2 px needs 42 and does not pass in 41.
int Advance(const QFont& font, const QString& text) {
  return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

QByteArray Say(const QString& control, const QString& what) {
  return (control + QStringLiteral(": ") + what).toUtf8();
}

}  // namespace

// Each kind of control is measured by its own rule; kinds not listed pass unchecked. The first
// failing check returns.
void WindowTest::showsWhole(const QWidget* control) {
  const QString name = control->objectName();
  if (auto* label = qobject_cast<const QLabel*>(control)) {
    const QRect room = label->contentsRect();
    const QFontMetricsF metrics(label->font());
    const QString text = label->text();
    // A result is one line whatever the label says: "0." over "2947418" is
    // another number.
    const auto* engineLabel = qobject_cast<const Forms::Label*>(label);
    if (!label->wordWrap() || (engineLabel && engineLabel->isResult())) {
      QVERIFY2(Advance(label->font(), text) <= room.width(),
               Say(name, QStringLiteral("\"%1\" takes %2 px of %3")
                             .arg(text)
                             .arg(Advance(label->font(), text))
                             .arg(room.width())));
      QVERIFY2(std::ceil(metrics.height()) <= room.height(), Say(name, "a line is taller than it"));
      return;
    }
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // The width has to be set before the line is read: this call decides where it breaks.
      line.setLineWidth(room.width());
      ++lines;
      const QString shown = text.mid(line.textStart(), line.textLength());
      // WordWrap does not split a word, so one that is too long shows up as a line wider than the
      // room.
      QVERIFY2(std::ceil(line.naturalTextWidth()) <= room.width(),
               Say(name, QStringLiteral("a word is wider than it: \"%1\"").arg(shown)));
      QVERIFY2(!shown.startsWith(QLatin1Char('$')) && !shown.startsWith(QLatin1Char('%')),
               Say(name, QStringLiteral("a unit sign wraps alone: \"%1\"").arg(shown)));
    }
    layout.endLayout();
    // Leading lies only between lines, so the last one's is taken off: three lines with spacing 15
    // and leading 1 need 44 px.
    const double height = lines * metrics.lineSpacing() - metrics.leading();
    QVERIFY2(std::ceil(height) <= room.height(),
             Say(name, QStringLiteral("%1 lines take %2 px of %3")
                           .arg(lines)
                           .arg(std::ceil(height))
                           .arg(room.height())));
  } else if (auto* button = qobject_cast<const QPushButton*>(control)) {
    // The option is filled by hand because the button's own initStyleOption is protected. The
    // style then gives the area left for the caption inside the border.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QString text = Drawn(button->text());
    QVERIFY2(Advance(button->font(), text) <= room.width(),
             Say(name, QStringLiteral("\"%1\" is wider than it").arg(text)));
    QVERIFY2(QFontMetrics(button->font()).height() <= room.height(),
             Say(name, "its caption is taller than it"));
  } else if (auto* frame = qobject_cast<const QGroupBox*>(control)) {
    // One font height is added to the title's width as an allowance for the space around it.
    QVERIFY2(Advance(frame->font(), frame->title()) + QFontMetrics(frame->font()).height() <=
                 frame->width(),
             Say(name, QStringLiteral("\"%1\" is wider than it").arg(frame->title())));
  } else if (auto* bar = qobject_cast<const QMenuBar*>(control)) {
    // Qt shows this extension button when the titles do not fit the bar; the ones moved behind it
    // could not be seen.
    const auto* chevron = bar->findChild<const QWidget*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY2(!chevron || !chevron->isVisible(), "a menu title is behind the menu bar's chevron");
    for (QAction* title : bar->actions()) {
      const QRect place = bar->actionGeometry(title);
      const QString text = Drawn(title->text());
      QVERIFY2(bar->rect().contains(place),
               Say(text, QStringLiteral("the menu title is outside the bar")));
      QVERIFY2(Advance(bar->font(), text) <= place.width(),
               Say(text, QStringLiteral("the menu title is cut")));
    }
  }
}

void WindowTest::init() {
  reset();
  prompts = Prompts();
  faults = Faults();
  dialogs = Dialogs();
  watchdog_.unexpected.clear();
  ended = false;
  // Stays -1 until the end action reports a code.
  exitCode = -1;
  Forms::SetEndAction([this](int code) {
    ended = true;
    exitCode = code;
  });
}

void WindowTest::cleanup() {
  // Results are copied and reset runs before the checks, because a failing QVERIFY2 returns at
  // once and would leave the windows open for the next test.
  const QStringList unexpected = watchdog_.unexpected;
  const bool scriptsUsed = prompts.done() && faults.done() && dialogs.done();
  reset();
  QVERIFY2(unexpected.isEmpty(),
           qPrintable(QStringLiteral("came without a script: ") + unexpected.join("; ")));
  QVERIFY2(scriptsUsed, "a scripted prompt answer, fault or dialog never came");
}

// The order matters: an open popup is closed first, then the forms go, then pending deleteLater
// calls are carried out now instead of at some later event loop. The registered steps come last,
// when the forms have been destroyed.
void WindowTest::reset() {
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  Forms::DestroyAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (void (*step)() : AlsoReset()) step();
}

// Steps run in order of registration at every reset, and are not removed; one added twice runs
// twice.
void WindowTest::alsoReset(void (*step)()) {
  AlsoReset().push_back(step);
}

// Aborts the run, so a mistyped control name stops here with both names printed.
void WindowTest::missing(const QObject* root, const char* name) {
  qFatal("No control named %s in %s", name, root ? qPrintable(root->objectName()) : "(null)");
}
