#include "WindowTest.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace {

// Longer than any step of a test; a modal box open this long is a hang.
constexpr qint64 StuckAfterMs = 20000;
// Prompts that keep coming back without a script loop forever otherwise.
constexpr int UnexpectedLimit = 25;

std::vector<void (*)()>& AlsoReset() {
  static std::vector<void (*)()> steps;
  return steps;
}

QElapsedTimer& Clock() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock;
}

// QTest::keyClicks knows only ASCII; other characters come as their text.
void TypeText(QWidget* control, const QString& keys) {
  for (const QChar key : keys) {
    if (key.unicode() < 0x80)
      QTest::keyClick(control, key.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(key), Qt::NoModifier);
  }
}

QString Describe(const QWidget* window) {
  return QStringLiteral("%1 \"%2\"").arg(window->objectName(), window->windowTitle());
}

}  // namespace

char* toString(const Prompt& prompt) {
  return QTest::toString(QStringLiteral("{\"%1\", \"%2\"}").arg(prompt.title, prompt.message));
}

char* toString(const QList<Prompt>& prompts) {
  QStringList shown;
  for (const Prompt& prompt : prompts)
    shown << QStringLiteral("{\"%1\", \"%2\"}").arg(prompt.title, prompt.message);
  return QTest::toString(QLatin1Char('[') + shown.join(QStringLiteral(", ")) + QLatin1Char(']'));
}

void Prompts::answer(const QString& text) {
  script_.push_back({Step::Answer, text});
}
void Prompts::cancel() {
  script_.push_back({Step::Cancel, {}});
}
void Prompts::close() {
  script_.push_back({Step::Close, {}});
}

void Faults::accept() {
  ++expected_;
}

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
  timer_.start(5);
  qApp->installEventFilter(this);
}

// A window hidden and shown again before the next look is a new showing.
bool Watchdog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched->isWidgetType())
    handled_.removeAll(static_cast<QWidget*>(watched));
  return false;
}

void Watchdog::look() {
  handled_.removeIf([](const QPointer<QWidget>& box) { return !box || !box->isVisible(); });

  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !window->isModal() || handled_.contains(window)) continue;
    handled_.append(window);
    if (window->objectName() == QLatin1String("inputBox"))
      answerPrompt(window);
    else if (window->objectName() == QLatin1String("faultMessage"))
      answerFault(window);
    else if (auto* form = qobject_cast<Forms::Form*>(window))
      answerDialog(form);
    else {
      unexpected << QStringLiteral("modal window %1").arg(Describe(window));
      later(window, [](QWidget* box) { box->close(); });
    }
  }

  QWidget* modal = QApplication::activeModalWidget();
  if (modal != oldest_) {
    oldest_ = modal;
    oldestSince_ = Clock().elapsed();
  } else if (modal && Clock().elapsed() - oldestSince_ > StuckAfterMs) {
    qFatal("Watchdog: %s has been open for %lld s; the test hangs in it",
           qPrintable(Describe(modal)), StuckAfterMs / 1000);
  }
  if (unexpected.size() > UnexpectedLimit)
    qFatal("Watchdog: %d modal boxes came without a script, the last: %s", int(unexpected.size()),
           qPrintable(unexpected.last()));
}

void Watchdog::answerPrompt(QWidget* box) {
  auto* message = box->findChild<QLabel*>(QStringLiteral("inputBoxMessage"));
  const Prompt seen{box->windowTitle(), message ? message->text() : QString()};
  prompts_.seen << seen;

  if (prompts_.script_.empty() && prompts_.reply_) prompts_.reply_(seen);
  Prompts::Step step{Prompts::Step::Cancel, {}};
  if (prompts_.script_.empty()) {
    unexpected << QStringLiteral("prompt {\"%1\", \"%2\"}").arg(seen.title, seen.message);
  } else {
    step = prompts_.script_.front();
    prompts_.script_.pop_front();
  }
  later(box, [step](QWidget* prompt) {
    switch (step.kind) {
      case Prompts::Step::Answer:
        TypeText(WindowTest::find(prompt, "inputBoxAnswer"), step.text);
        QTest::mouseClick(WindowTest::find(prompt, "inputBoxOk"), Qt::LeftButton);
        break;
      case Prompts::Step::Cancel:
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
  if (faults_.expected_ == 0 && faults_.reply_) faults_.reply_(text);
  if (faults_.expected_ > 0)
    --faults_.expected_;
  else
    unexpected << QStringLiteral("fault message \"%1\"").arg(text);
  later(box, [](QWidget* shown) {
    auto* messageBox = qobject_cast<QMessageBox*>(shown);
    if (QAbstractButton* ok = messageBox ? messageBox->button(QMessageBox::Ok) : nullptr)
      QTest::mouseClick(ok, Qt::LeftButton);
    else
      shown->close();
  });
}

void Watchdog::answerDialog(Forms::Form* form) {
  dialogs_.seen << form->objectName();
  std::function<void(Forms::Form&)> act;
  if (!dialogs_.script_.empty() && dialogs_.script_.front().name == form->objectName()) {
    act = dialogs_.script_.front().act;
    dialogs_.script_.pop_front();
  } else {
    unexpected << QStringLiteral("dialog %1").arg(Describe(form));
  }
  later(form, [act](QWidget* shown) {
    auto* dialog = static_cast<Forms::Form*>(shown);
    if (act)
      act(*dialog);
    else
      dialog->close();
  });
}

void Watchdog::later(QWidget* target, std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, this, [target = QPointer<QWidget>(target), act = std::move(act)] {
    if (target && target->isVisible()) act(target);
  });
}

// ---------------------------------------------------------------------------

WindowTest::WindowTest() : watchdog_(prompts, faults, dialogs) {}

void WindowTest::usePlatform() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

void WindowTest::click(QWidget* control) {
  QTest::mouseClick(control, Qt::LeftButton);
}

void WindowTest::type(QWidget* control, const QString& keys) {
  QTest::keyClicks(control, keys);
}

void WindowTest::retype(QWidget* box, const QString& text) {
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  type(box, text);
}

void WindowTest::tab(QWidget* from) {
  QTest::keyClick(from, Qt::Key_Tab);
}

void WindowTest::choose(QAction* item) {
  item->trigger();
}

void WindowTest::compareControl(const QWidget* root, const QString& name, const QRect& place,
                                const QString& text, const QString& tooltip) {
  const QWidget* control = find(root, qPrintable(name));
  QCOMPARE(control->geometry(), place);
  QCOMPARE(control->property("text").toString(), text);
  QCOMPARE(control->toolTip(), tooltip);
}

void WindowTest::init() {
  reset();
  prompts = Prompts();
  faults = Faults();
  dialogs = Dialogs();
  watchdog_.unexpected.clear();
  ended = false;
  exitCode = -1;
  Forms::SetEndAction([this](int code) {
    ended = true;
    exitCode = code;
  });
}

void WindowTest::cleanup() {
  const QStringList unexpected = watchdog_.unexpected;
  const bool scriptsUsed = prompts.done() && faults.done() && dialogs.done();
  reset();
  QVERIFY2(unexpected.isEmpty(),
           qPrintable(QStringLiteral("came without a script: ") + unexpected.join("; ")));
  QVERIFY2(scriptsUsed, "a scripted prompt answer, fault or dialog never came");
}

void WindowTest::reset() {
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  Forms::DestroyAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (void (*step)() : AlsoReset()) step();
}

void WindowTest::alsoReset(void (*step)()) {
  AlsoReset().push_back(step);
}

void WindowTest::missing(const QObject* root, const char* name) {
  qFatal("No control named %s in %s", name, root ? qPrintable(root->objectName()) : "(null)");
}
