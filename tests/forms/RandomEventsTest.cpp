// A long random stream of what a user can do, sent to the real windows. The
// dialogs are opened as a user opens them, through the main window's pictures
// and menus; inside each one come keystrokes, pastes of long and strange
// texts, clicks, OK and the close box, and every prompt is answered on the
// spot: a passing answer, a refused one, an empty one, Cancel, the close box.
// After every event the application must still stand: no exception escaped
// a handler, the cost sheet keeps its rules, every prompt is one of the
// system's own and comes from its own dialog in its own order, every fault
// message names its kind and every result label shows a number or nothing.
//
// The stream is seeded. The seed is printed first, and a failure, a crash or
// a hang names it with the event at which it came, so that the same stream
// can be sent again:
//
//   ZORVAN_SEED=123 ZORVAN_EVENTS=100000 tests/forms/RandomEvents_tests

#include <unistd.h>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMap>
#include <QMenuBar>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <typeinfo>

#include "engine_support/WindowTest.h"
#include "forms/frmZorvan.h"
#include "model/Module1.h"
#include "model_support/Folhas.h"
#include "numbers/NumberText.h"

// Qt's table of hooks for debugging tools, from its private qhooks_p.h.
QT_BEGIN_NAMESPACE
extern Q_CORE_EXPORT quintptr qtHookData[];
QT_END_NAMESPACE

using namespace Engine;

namespace {

constexpr quint64 DefaultSeed = 20030510;
constexpr long long DefaultEvents = 5000;
constexpr int HangSeconds = 30;  // no event for this long: the stream hangs
constexpr int LongestBurst = 60;
// A prompt asked more often than this in one event never lets go.
constexpr int PromptLoopLimit = 40;
constexpr int FaultLoopLimit = 40;

quint64 SeedFromEnvironment() {
  bool ok = false;
  const quint64 seed = qEnvironmentVariable("ZORVAN_SEED").toULongLong(&ok);
  return ok ? seed : DefaultSeed;
}

long long EventsFromEnvironment() {
  bool ok = false;
  const long long events = qEnvironmentVariable("ZORVAN_EVENTS").toLongLong(&ok);
  return ok && events > 0 ? events : DefaultEvents;
}

// ---------------------------------------------------------------------------
// Where the stream stood, for a crash or a hang: told from a signal handler
// or from another thread, so only with write(2); the last event's text is
// read only once the stream has stopped.

std::atomic<quint64> StreamSeed{DefaultSeed};
std::atomic<long long> StreamEvents{DefaultEvents};
std::atomic<long long> EventNow{0};
char LastEvent[256];  // what that event was, in UTF-8

// The C runtime's write counts in size_t on POSIX, in unsigned int on Windows.
void WriteBytes(const char* bytes, size_t count) {
#ifdef _WIN32
  (void)!write(STDERR_FILENO, bytes, static_cast<unsigned>(count));
#else
  (void)!write(STDERR_FILENO, bytes, count);
#endif
}

void WriteNumber(unsigned long long n) {
  char digits[24];
  int count = 0;
  do {
    digits[sizeof digits - 1 - count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  WriteBytes(digits + sizeof digits - count, static_cast<size_t>(count));
}

void WriteText(const char* text) {
  size_t length = 0;
  while (text[length] != '\0') ++length;
  WriteBytes(text, length);
}

void SayWhereTheStreamStopped(const char* what) {
  WriteText("\nRandomEvents: ");
  WriteText(what);
  WriteText(" at event ");
  WriteNumber(static_cast<unsigned long long>(EventNow.load()));
  WriteText(" (");
  WriteText(LastEvent);
  WriteText("); replay with ZORVAN_SEED=");
  WriteNumber(StreamSeed.load());
  WriteText(" ZORVAN_EVENTS=");
  WriteNumber(static_cast<unsigned long long>(StreamEvents.load()));
  WriteText("\n");
}

extern "C" void OnFatalSignal(int signalNumber) {
  SayWhereTheStreamStopped("the application died");
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

void SayWhereOnCrash() {
  for (const int signalNumber : {SIGSEGV, SIGABRT, SIGFPE, SIGILL})
    std::signal(signalNumber, OnFatalSignal);
#ifdef SIGBUS  // POSIX's; Windows has no such signal
  std::signal(SIGBUS, OnFatalSignal);
#endif
}

// Ends the run when no event has been sent for a while: a handler that
// never returns, or a prompt or message that keeps coming back.
class HangGuard {
 public:
  HangGuard() : thread_([this] { watch(); }) {}
  ~HangGuard() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  void watch() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock<std::mutex> lock(mutex_);
    long long last = EventNow.load();
    Clock::time_point since = Clock::now();
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) {
      const long long now = EventNow.load();
      if (now != last) {
        last = now;
        since = Clock::now();
      } else if (Clock::now() - since > std::chrono::seconds(HangSeconds)) {
        SayWhereTheStreamStopped("the application hangs");
        std::abort();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

// ---------------------------------------------------------------------------
// Every QObject alive, kept through the hooks Qt has for debugging tools
// (qhooks_p.h: the table's size at 1, the callbacks for an object made and
// an object destroyed at 3 and 4), set before the application is made. Any
// thread may make or destroy one; the set and its lock are never destroyed,
// since Qt's own objects go on ending after main has returned.

std::mutex& LiveLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::set<QObject*>& Live() {
  static auto* live = new std::set<QObject*>;
  return *live;
}

void KeepLiveObjects() {
  constexpr int Size = 1, AddObject = 3, RemoveObject = 4;
  if (qtHookData[Size] <= RemoveObject) qFatal("RandomEvents: Qt has no object hooks");
  Live();
  qtHookData[AddObject] = reinterpret_cast<quintptr>(+[](QObject* object) {
    const std::lock_guard<std::mutex> lock(LiveLock());
    Live().insert(object);
  });
  qtHookData[RemoveObject] = reinterpret_cast<quintptr>(+[](QObject* object) {
    const std::lock_guard<std::mutex> lock(LiveLock());
    Live().erase(object);
  });
}

// The objects alive in the thread of the windows. Qt's thread pool starts
// and ends threads of its own as it likes (on Windows for drawing), each
// with objects of its own: those are not the application's.
long long LiveObjectsOfTheWindows() {
  QThread* windows = QCoreApplication::instance()->thread();
  const std::lock_guard<std::mutex> lock(LiveLock());
  return std::count_if(Live().begin(), Live().end(), [windows](QObject* object) {
    return object->thread() == windows && !qobject_cast<QThread*>(object);
  });
}

// ---------------------------------------------------------------------------

// What escaped an event handler into the event loop: only ArithmeticFault
// may leave the numbers, and the handlers' edge reports it, so anything
// that arrives here is a fault of the windows.
QStringList& Escaped() {
  static QStringList escaped;
  return escaped;
}

class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const ArithmeticFault& fault) {
      Escaped() << QStringLiteral("an unreported ArithmeticFault (%1) from an event for %2")
                       .arg(FaultText(fault.kind()), receiver->objectName());
    } catch (const std::exception& exception) {
      Escaped() << QStringLiteral("%1 (%2) from an event for %3")
                       .arg(QString::fromLatin1(typeid(exception).name()),
                            QString::fromUtf8(exception.what()), receiver->objectName());
    } catch (...) {
      Escaped() << QStringLiteral("an exception from an event for %1").arg(receiver->objectName());
    }
    return false;
  }
};

// ---------------------------------------------------------------------------

// The same numbers on every machine: mt19937_64 is fully specified, and the
// ranges are taken by remainder rather than by a library distribution.
class Dice {
 public:
  explicit Dice(quint64 seed) : engine_(seed) {}
  int below(int n) { return static_cast<int>(engine_() % static_cast<quint64>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  template <class T>
  const T& pick(const QList<T>& from) {
    return from[below(static_cast<int>(from.size()))];
  }
  // An index into `weights`, each chosen in proportion to its weight.
  int weighted(const QList<int>& weights) {
    int total = 0;
    for (const int weight : weights) total += weight;
    int roll = below(total);
    for (int i = 0; i < weights.size(); ++i) {
      if (roll < weights[i]) return i;
      roll -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
  }

 private:
  std::mt19937_64 engine_;
};

// ---------------------------------------------------------------------------
// The system's prompts, each with the window whose OK flow or price flow
// asks it, its letter in the order in which a flow asks them, and answers
// known to pass or to fail its rule.

const QString TaxSumLine = QStringLiteral("Soma dos impostos deve ser menor que 100!");

struct PromptRule {
  Prompt shown;         // title and message, lines joined by "\n"
  QString dialog;       // the one window that asks it
  QChar code;           // its letter in the flow's order
  bool emptyPasses;     // an empty answer, Cancel and the close box read as 0
  QStringList passing;  // typed answers that pass its rule
  QStringList refused;  // typed answers that fail it
};

const QList<PromptRule>& SystemPrompts() {
  // The three tax rates are tested only by their sum: rates from `passing`
  // add up to less than 100, rates from `refused` need not.
  static const QList<PromptRule> rules{
      {{"Perda", "Perda não pode ser 100% ou maior!"},
       "frmMateriaPrima",
       'L',
       true,
       {"3", "0", "99.99", "3.456", "abc", "-0"},
       {"100", "-1", "99.999", "150", "-0.01"}},
      {{"Peso específico", "0 < Peso específico <= 10"},
       "frmMateriaPrima",
       'W',
       false,
       {"1.2", "10", "0.0001", "7.1", "1e400", "0.71"},
       {"0", "10.0001", "-2", "abc", ".", "-", "0.00004", "11"}},
      {{"Custo de matéria-prima", "Matéria-prima deve ter um custo!"},
       "frmMateriaPrima",
       'K',
       false,
       {"2.5", "0.0001", "99.99", "1,5", "2.50"},
       {"0", "-2.5", "0.00004", "x", "-"}},
      {{"ICMS", "0 <= ICMS < 100% !\n" + TaxSumLine},
       "frmImpostos",
       'I',
       true,
       {"18", "12", "0", "0.5"},
       {"100", "60", "-150", "99.99"}},
      {{"PIS/COFINS", "0 <= PIS+COFINS < 100% !\n" + TaxSumLine},
       "frmImpostos",
       'P',
       true,
       {"2.65", "4", "0"},
       {"100", "50", "-20", "99.99"}},
      {{"CPMF", "0 <= CPMF < 100% !\n" + TaxSumLine},
       "frmImpostos",
       'C',
       true,
       {"0.38", "0.2", "0"},
       {"100", "30", "-1"}},
      {{"Comissão", "0 <= Comissão < 100% !"},
       "frmDespesas",
       'M',
       true,
       {"5", "7", "0", "99.99"},
       {"100", "-1", "250", "-0.01"}},
      {{"Frete", "0 <= Frete < 100% !"},
       "frmDespesas",
       'F',
       true,
       {"5", "1", "0", "99.99"},
       {"100", "-1", "1000", "-0.01"}},
      // Typed, ",5" is 0.5: the comma key types a point.
      {{"Preço", "Qual será o preço?"},
       "frmLucro",
       'R',
       false,
       {"2.5", "10", "0.0001", "10.00", "25", ",5"},
       {"0", "-1", ".", "-", "0.00004", "R$ 5", "abc"}},
  };
  return rules;
}

const PromptRule* RuleOf(const Prompt& shown) {
  for (const PromptRule& rule : SystemPrompts())
    if (rule.shown == shown) return &rule;
  return nullptr;
}

// The order in which one event of a window may ask its prompts: each test of
// an OK flow finished before the next; the three rates a cycle at a time (a
// fault may cut the last cycle short); the price as often as it is refused.
const QMap<QString, QRegularExpression>& PromptOrders() {
  static const QMap<QString, QRegularExpression> orders{
      {"frmMateriaPrima", QRegularExpression("^L*W*K*$")},
      {"frmImpostos", QRegularExpression("^(IPC)*(IP?)?$")},
      {"frmDespesas", QRegularExpression("^M*F*$")},
      {"frmLucro", QRegularExpression("^R*$")},
  };
  return orders;
}

// The answer that settles a prompt: a passing answer to it, or, for the tax
// rates, passing answers to the whole cycle that it begins.
QString SettledBy(QChar code) {
  if (code == 'I') return QStringLiteral("IPC");
  if (code == 'P' || code == 'C') return {};
  return QString(code);
}

const QStringList FaultTexts{"Estouro de capacidade.", "Divisão por zero.", "Operação inválida."};

// Long and strange texts, for pastes and prompt answers.
const QStringList& StrangeTexts() {
  static const QStringList texts{
      QString(3000, '9'),
      QString(400, '9'),
      "0." + QString(2000, '0') + "1",
      "1" + QString(308, '0'),
      "1" + QString(309, '0'),
      "-",
      "----",
      "+-+-",
      "--5",
      "..",
      ".5.5",
      "5-",
      "1,5",
      "1.5,3",
      ",",
      "%",
      "çãé€",
      "١٢٣",
      "５",
      "\u00a05",
      "😀",
      "\u200f7",
      "1e400",
      "1E3",
      "-0",
      "-0.0",
      "+5",
      "99999999999999999999",
      "922337203685477.5807",
      "922337203685477.5808",
      "-922337203685477.5808",
      "92233720368547.75807",
      "0.00005",
      "0.00015",
      "NaN",
      "inf",
      "-inf",
      "0x1p3",
      "   12",
      "\t7",
      "1 000",
      "32767",
      "32768",
      "-32769",
      "40000",
      "100",
      "99.999",
      "-150",
      "-100",
      "1e-400",
      QString(QChar(0)) + "5",
  };
  return texts;
}

// The strange texts that can be typed, as a prompt's answer is: no control
// characters, which only a paste brings.
const QStringList& TypableStrangeTexts() {
  static const QStringList texts = [] {
    QStringList typable;
    for (const QString& text : StrangeTexts())
      if (std::none_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; }))
        typable << text;
    return typable;
  }();
  return texts;
}

// Numbers a user would type, a keystroke at a time.
const QStringList PlainNumbers{"2.5",  "1.2",   "3",       "0.30",  "10",    "18", "2.65",
                               "0.38", "5",     "100",     "144.9", "30",    "60", "2",
                               "1.5",  "99.99", "0",       "-5",    "-150",  "45", "90",
                               "30.6", "7",     "55.0462", "1000",  "40000", ".5", "-1"};

// What SingleToText and CurrencyToText write.
const QRegularExpression NumberText("^-?[0-9]+(\\.[0-9]+)?(E[+-][0-9]{2,})?$");

const QMap<QString, QStringList> ResultLabels{
    {"frmLucro", {"lblK1", "lblLucro1", "lblMC1", "lblFatura1", "lblContrib1"}},
    {"frmPreco", {"lblPreco1"}},
    {"frmPrazo", {"lblPrazo1"}},
};

// The main window's commands: picture, menu item, the dialog it opens (none
// for the exit), whether it waits for the raw-material cost, and the access
// keys of its menu and item where they are unambiguous.
struct Command {
  const char* picture;
  const char* menuItem;
  const char* dialog;
  bool objective;
  char menuKey;
  char itemKey;
};

const QList<Command> Commands{
    {"Image1", "mnuCustosMateriaPrima", "frmMateriaPrima", false, 'C', 'M'},
    {"Image2", "mnuCustosImpostos", "frmImpostos", false, 'C', 'I'},
    {"Image3", "mnuCustosDespesas", "frmDespesas", false, 'C', 'D'},
    {"Image4", "mnuObjetivoLucro", "frmLucro", true, 'O', 'L'},
    {"Image5", "mnuObjetivoPreco", "frmPreco", true, 'O', 'P'},
    {"Image6", "mnuParcelamentoPrecoAPrazo", "frmPrazo", false, 'P', 'Z'},
    {"Image7", "mnuAjudaSobre", "frmSobre", false, 0, 0},
    {"Image8", "mnuArquivoSair", nullptr, false, 0, 0},
};
// How often each command is chosen; the exit rarely, the main window's close
// box (the last weight) more rarely still.
const QList<int> CommandWeights{14, 14, 14, 18, 14, 14, 5, 1, 1};

Qt::Key KeyOf(char letter) {
  return static_cast<Qt::Key>(Qt::Key_A + (letter - 'A'));
}

QString Shown(const QString& text) {
  QString shown =
      text.size() > 24 ? text.left(12) + QStringLiteral("…(%1 characters)").arg(text.size()) : text;
  shown.replace(QChar(0), QStringLiteral("\\0"));
  return QLatin1Char('"') + shown + QLatin1Char('"');
}

bool Open(const QPointer<Form>& form) {
  return form && form->isVisible();
}

Form* LiveWindow(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<Form*>(window); form && form->objectName() == name) return form;
  return nullptr;
}

// Whether a field's text, as the dialog wrote it back, reads again to the
// same value: below about 5 x 10^11, where a double still holds the fourth
// decimal. A percentage is written a hundred times larger.
bool ReadsBack(Currency value, long long timesWritten = 1) {
  const long long limit = 5'000'000'000'000'000 / timesWritten;
  return value.n > -limit && value.n < limit;
}

// The offscreen platform says at every window what it cannot do; a long
// stream would drown its own report in that.
QtMessageHandler TestMessages = nullptr;

void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
    return;
  TestMessages(type, context, message);
}

}  // namespace

class RandomEventsTest : public WindowTest {
  Q_OBJECT
 private slots:
  void initTestCase() { TestMessages = qInstallMessageHandler(QuietPlatform); }
  void init();
  void anEscapedExceptionIsCaught();
  void randomStream();

 private:
  // The stream.
  void command();
  void startAgain();
  void workIn(Form& dialog);
  void eventIn(Form& dialog);
  void keystroke(QWidget* target);
  void pasteInto(Form& dialog);
  void typeNumber(Form& dialog);
  void copyAResult(Form& dialog);
  void closeMenus();
  void replyTo(const Prompt& shown);
  void replyToFault(const QString& text);

  // Each event, and the checks after it.
  void userEvent(const QString& what);
  void verify(bool promptOpen = false);
  void verifyStoredFigures(Form& dialog);
  void fail(const QString& what);
  bool stopping() const { return !failure_.isEmpty() || events_ >= budget_; }
  QWidget* focusIn(Form& dialog) const;

  quint64 seed_ = DefaultSeed;
  long long budget_ = DefaultEvents;
  long long events_ = 0;
  Dice dice_{DefaultSeed};
  QString failure_;
  QStringList recent_;                      // the last events, for the failure message
  quint64 digest_ = 0xcbf29ce484222325ULL;  // of every event: a replay sends the same stream

  QPointer<Form> current_;       // the dialog the stream works in
  bool objectivesOpen_ = false;  // a raw-material OK has completed since the start
  bool ending_ = false;          // an exit command was given

  // The prompts and fault messages of the event in progress.
  struct Flow {
    QString codes;
    QMap<QChar, bool> settled;
    QMap<QChar, int> asked;
    int faults = 0;
  } flow_;
  qsizetype promptsChecked_ = 0;
  qsizetype faultsChecked_ = 0;

  QMap<QString, int> opened_, promptsBy_, faultsBy_;
  int restarts_ = 0;
  QList<long long> objectsLeft_;  // the objects alive after each end
};

void RandomEventsTest::init() {
  WindowTest::init();
  Escaped().clear();
  prompts.replyWith([this](const Prompt& shown) { replyTo(shown); });
  faults.replyWith([this](const QString& text) { replyToFault(text); });
}

// The stream relies on this to see an exception that escaped a handler.
void RandomEventsTest::anEscapedExceptionIsCaught() {
  struct Throwing : QObject {
    bool event(QEvent*) override { throw std::out_of_range("stray"); }
  } throwing;
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&throwing, &event);
  QCOMPARE(Escaped().size(), 1);
  QVERIFY(Escaped().first().contains("stray"));
}

void RandomEventsTest::randomStream() {
  seed_ = SeedFromEnvironment();
  budget_ = EventsFromEnvironment();
  dice_ = Dice(seed_);
  StreamSeed = seed_;
  StreamEvents = budget_;
  qInfo("RandomEvents: seed %llu, %lld events (replay with ZORVAN_SEED=%llu ZORVAN_EVENTS=%lld)",
        seed_, budget_, seed_, budget_);
  SayWhereOnCrash();
  HangGuard hangGuard;
  QElapsedTimer clock;
  clock.start();

  open<frmZorvan>();
  while (!stopping()) command();
  // Qt makes a few objects of its own when first asked (the clipboard's
  // data, say), so the first runs may leave more than the one before; a run
  // that leaks leaves more again at every later end.
  if (objectsLeft_.size() >= 4 && objectsLeft_.last() > objectsLeft_[objectsLeft_.size() / 2]) {
    QStringList left;
    for (const long long count : objectsLeft_) left << QString::number(count);
    fail(QStringLiteral("the objects alive after each end grow: ") + left.join(' '));
  }

  qInfo("RandomEvents: %lld events in %.1f s, stream digest %016llx; %d restarts", events_,
        static_cast<double>(clock.elapsed()) / 1000.0, digest_, restarts_);
  auto counts = [](const QMap<QString, int>& counted) {
    QStringList shown;
    for (auto it = counted.begin(); it != counted.end(); ++it)
      shown << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return shown.join(", ");
  };
  qInfo("RandomEvents: dialogs opened: %s", qUtf8Printable(counts(opened_)));
  qInfo("RandomEvents: prompts: %s", qUtf8Printable(counts(promptsBy_)));
  qInfo("RandomEvents: fault messages: %s", qUtf8Printable(counts(faultsBy_)));
  // Qt Test cuts long messages short; the whole story goes before it.
  if (!failure_.isEmpty()) std::fprintf(stderr, "RandomEvents: %s\n", qUtf8Printable(failure_));
  QVERIFY2(failure_.isEmpty(), qPrintable(failure_.section('\n', 0, 1)));
}

// ---------------------------------------------------------------------------
// The main window: one command a time, by its picture, its menu opened with
// the mouse, its access keys, or the menu item chosen directly.

void RandomEventsTest::command() {
  auto& main = instance<frmZorvan>();
  const int choice = dice_.weighted(CommandWeights);
  if (choice == Commands.size()) {
    ending_ = true;
    userEvent(QStringLiteral("frmZorvan: close box"));
    main.close();
    startAgain();
    return;
  }
  const Command& chosen = Commands[choice];
  const bool enabled = !chosen.objective || objectivesOpen_;
  const qsizetype seenBefore = dialogs.seen.size();
  if (chosen.dialog && enabled)
    dialogs.expect(chosen.dialog, [this](Form& dialog) { workIn(dialog); });
  if (!chosen.dialog) ending_ = true;

  auto* item = find<QAction>(main, chosen.menuItem);
  auto* menu = qobject_cast<QMenu*>(item->parent());
  switch (dice_.weighted({40, 25, chosen.menuKey ? 20 : 0, 15})) {
    case 0:
      userEvent(QStringLiteral("frmZorvan: click %1").arg(chosen.picture));
      click(find(main, chosen.picture));
      break;
    case 1: {
      userEvent(QStringLiteral("frmZorvan: menu %1 by the mouse").arg(chosen.menuItem));
      auto* bar = find<QMenuBar>(main.window(), "");
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
      if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) {
        fail(QStringLiteral("the menu %1 does not open").arg(menu->objectName()));
        break;
      }
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
      break;
    }
    case 2:
      userEvent(QStringLiteral("frmZorvan: Alt+%1, %2").arg(chosen.menuKey).arg(chosen.itemKey));
      QTest::keyClick(&main, KeyOf(chosen.menuKey), Qt::AltModifier);
      if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) {
        const QWidget* active = QApplication::activeWindow();
        fail(QStringLiteral("Alt+%1 does not open its menu (active window: %2)")
                 .arg(chosen.menuKey)
                 .arg(active ? active->objectName() : QStringLiteral("none")));
        break;
      }
      QTest::keyClick(menu, KeyOf(chosen.itemKey));
      break;
    default:
      userEvent(QStringLiteral("frmZorvan: choose %1").arg(chosen.menuItem));
      choose(item);
      break;
  }
  closeMenus();

  if (ending_) {
    if (!ended) fail(QStringLiteral("the exit command did not end the application"));
    startAgain();
    return;
  }
  const QStringList came = dialogs.seen.mid(seenBefore);
  const QStringList expected =
      chosen.dialog && enabled ? QStringList{chosen.dialog} : QStringList{};
  if (came != expected)
    fail(QStringLiteral("%1 opened [%2] instead of [%3]")
             .arg(chosen.menuItem, came.join(", "), expected.join(", ")));
  if (!came.isEmpty()) ++opened_[came.first()];
  verify();
}

// A new run of the application, after the exit: a new main window and a
// cost sheet back at zero.
void RandomEventsTest::startAgain() {
  if (!ended) fail(QStringLiteral("the application did not end"));
  if (loaded<frmZorvan>()) fail(QStringLiteral("the main window outlived the end"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<Form*>(window))
      fail(QStringLiteral("%1 outlived the end").arg(window->objectName()));
  // Nothing of a run outlives it: no widget at all, and no more objects
  // than the runs before left (see randomStream).
  if (const qsizetype widgets = QApplication::allWidgets().size(); widgets != 0)
    fail(QStringLiteral("%1 widgets outlived the end").arg(widgets));
  objectsLeft_ << LiveObjectsOfTheWindows();
  FolhaZerada();
  ended = false;
  ending_ = false;
  objectivesOpen_ = false;
  ++restarts_;
  open<frmZorvan>();
  verify();
}

void RandomEventsTest::closeMenus() {
  for (int tries = 0; QApplication::activePopupWidget() && tries < 5; ++tries) {
    userEvent(QStringLiteral("Escape to a menu"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  }
  if (QWidget* popup = QApplication::activePopupWidget()) {
    fail(QStringLiteral("the menu %1 stays open").arg(popup->objectName()));
    popup->close();
  }
}

// ---------------------------------------------------------------------------
// Inside a dialog, shown modally: a burst of events until the dialog goes
// away by its OK or its close box, or the burst is over and the close box
// takes it away.

void RandomEventsTest::workIn(Form& shown) {
  QPointer<Form> dialog(&shown);
  current_ = dialog;
  const int length = 1 + dice_.below(LongestBurst);
  for (int i = 0; i < length && Open(dialog) && !stopping(); ++i) eventIn(*dialog);
  if (Open(dialog)) {
    userEvent(QStringLiteral("%1: close box").arg(dialog->objectName()));
    dialog->close();
    verify();
  }
  current_ = nullptr;
}

void RandomEventsTest::eventIn(Form& dialog) {
  QPointer<Form> guard(&dialog);
  const QString name = dialog.objectName();
  const QList<TextBox*> boxes = dialog.findChildren<TextBox*>();
  const bool results = ResultLabels.contains(name);
  auto* ok = find<CommandButton>(dialog, "cmdOk");

  bool closed = false;
  switch (dice_.weighted(
      {70, 6, boxes.isEmpty() ? 0 : 8, boxes.isEmpty() ? 0 : 5, 5, 1, 2, results ? 2 : 0})) {
    case 0:
      keystroke(focusIn(dialog));
      break;
    case 1:
      pasteInto(dialog);
      break;
    case 2: {
      TextBox* box = dice_.pick(boxes);
      userEvent(QStringLiteral("%1: click %2").arg(name, box->objectName()));
      QTest::mouseClick(box, Qt::LeftButton, {},
                        QPoint(1 + dice_.below(box->width() - 2), box->height() / 2));
      break;
    }
    case 3:
      typeNumber(dialog);
      break;
    case 4:
      userEvent(QStringLiteral("%1: click cmdOk").arg(name));
      click(ok);
      break;
    case 5: {
      // The access key presses the button as an animation, the click coming
      // a moment later; a user's next action comes after it.
      userEvent(QStringLiteral("%1: Alt+O").arg(name));
      QPointer<CommandButton> button(ok);
      QTest::keyClick(focusIn(dialog), Qt::Key_O, Qt::AltModifier);
      if (!QTest::qWaitFor([button] { return !button || !button->isDown(); }, 2000))
        fail(QStringLiteral("%1: Alt+O leaves cmdOk pressed").arg(name));
      break;
    }
    case 6:
      userEvent(QStringLiteral("%1: close box").arg(name));
      closed = true;
      dialog.close();
      break;
    default:
      copyAResult(dialog);
      break;
  }
  // Hidden by anything but its close box: the OK flow has run to its end.
  if (guard && !closed && !guard->isVisible()) {
    if (name == QLatin1String("frmMateriaPrima")) objectivesOpen_ = true;
    verifyStoredFigures(*guard);
  }
  verify();
}

QWidget* RandomEventsTest::focusIn(Form& dialog) const {
  QWidget* focused = QApplication::focusWidget();
  if (focused && focused->window() == &dialog) return focused;
  if (QWidget* own = dialog.focusWidget()) return own;
  return &dialog;
}

void RandomEventsTest::keystroke(QWidget* target) {
  const QString into = target->window()->objectName() + QStringLiteral(": ");
  const QString at = QStringLiteral(" into ") + target->objectName();
  struct Key {
    int weight;
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  static const QList<Key> keys{
      {6, "Backspace", Qt::Key_Backspace, Qt::NoModifier},
      {3, "Delete", Qt::Key_Delete, Qt::NoModifier},
      {2, "Left", Qt::Key_Left, Qt::NoModifier},
      {1, "Right", Qt::Key_Right, Qt::NoModifier},
      {2, "Home", Qt::Key_Home, Qt::NoModifier},
      {1, "End", Qt::Key_End, Qt::NoModifier},
      {5, "Tab", Qt::Key_Tab, Qt::NoModifier},
      {2, "Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier},
      {3, "keypad decimal point", Qt::Key_Period, Qt::KeypadModifier},
      {3, "keypad decimal comma", Qt::Key_Comma, Qt::KeypadModifier},
      {3, "Ctrl+A", Qt::Key_A, Qt::ControlModifier},
      {1, "Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
      {1, "Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
      {1, "Ctrl+X", Qt::Key_X, Qt::ControlModifier},
      {1, "Ctrl+C", Qt::Key_C, Qt::ControlModifier},
      {1, "Ctrl+V", Qt::Key_V, Qt::ControlModifier},
      {1, "Enter", Qt::Key_Return, Qt::NoModifier},
      {1, "Escape", Qt::Key_Escape, Qt::NoModifier},
      {1, "Space", Qt::Key_Space, Qt::NoModifier},
  };
  static const QString characters = QStringLiteral("0123456789.,-+eExaz ");
  static const QString foreign = QStringLiteral("çãé€½٣５");
  // Characters: digits most often, then the signs, letters, foreign letters.
  switch (dice_.weighted({30, 4, 2, 2, 3, 1})) {
    case 0: {
      const QChar digit('0' + dice_.below(10));
      userEvent(into + QStringLiteral("key %1").arg(digit) + at);
      type(target, QString(digit));
      return;
    }
    case 1:
      userEvent(into + QStringLiteral("key .") + at);
      type(target, QString('.'));
      return;
    case 2:
      userEvent(into + QStringLiteral("key ,") + at);
      type(target, QString(','));
      return;
    case 3: {
      const QChar character = characters.at(dice_.below(static_cast<int>(characters.size())));
      userEvent(into + QStringLiteral("key %1").arg(character) + at);
      type(target, QString(character));
      return;
    }
    case 4: {
      const QChar character = foreign.at(dice_.below(static_cast<int>(foreign.size())));
      userEvent(into + QStringLiteral("key %1").arg(character) + at);
      type(target, QString(character));
      return;
    }
    default: {
      QList<int> weights;
      for (const Key& key : keys) weights << key.weight;
      const Key& key = keys[dice_.weighted(weights)];
      userEvent(into + QString::fromLatin1(key.name) + at);
      if (key.key == Qt::Key_Comma)
        QTest::keyClick(target, ',', key.modifiers);
      else
        QTest::keyClick(target, key.key, key.modifiers);
      return;
    }
  }
}

// A strange text from the clipboard into a box, over its selection (all of
// it, half the time). A box without the focus is clicked first.
void RandomEventsTest::pasteInto(Form& dialog) {
  const QString name = dialog.objectName();
  const QList<TextBox*> boxes = dialog.findChildren<TextBox*>();
  if (boxes.isEmpty()) {
    keystroke(focusIn(dialog));
    return;
  }
  auto* box = qobject_cast<TextBox*>(focusIn(dialog));
  if (!box) {
    box = dice_.pick(boxes);
    userEvent(QStringLiteral("%1: click %2").arg(name, box->objectName()));
    click(box);
    verify();
    if (stopping() || !dialog.isVisible()) return;
  }
  if (dice_.chance(50)) {
    userEvent(QStringLiteral("%1: Ctrl+A into %2").arg(name, box->objectName()));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    verify();
    if (stopping() || !dialog.isVisible()) return;
  }
  const QString text = dice_.pick(StrangeTexts());
  QGuiApplication::clipboard()->setText(text);
  userEvent(QStringLiteral("%1: paste %2 into %3").arg(name, Shown(text), box->objectName()));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// A plain number typed into the focused box, one keystroke at a time, each
// an event of its own.
void RandomEventsTest::typeNumber(Form& dialog) {
  QPointer<Form> guard(&dialog);
  const QString number = dice_.pick(PlainNumbers);
  for (qsizetype i = 0; i < number.size() && Open(guard) && !stopping(); ++i) {
    QWidget* target = focusIn(dialog);
    userEvent(QStringLiteral("%1: key %2 into %3 (typing %4)")
                  .arg(dialog.objectName(), number.at(i), target->objectName(), number));
    type(target, QString(number.at(i)));
    if (i + 1 < number.size()) verify();
  }
}

// The context menu of a result label, and its "Copiar" or Escape; what it
// copied may come back later by Ctrl+V.
void RandomEventsTest::copyAResult(Form& dialog) {
  const QString name = dialog.objectName();
  auto* label = find<Label>(dialog, qPrintable(dice_.pick(ResultLabels[name])));
  userEvent(QStringLiteral("%1: right click %2").arg(name, label->objectName()));
  const QPoint inside(label->width() / 2, label->height() / 2);
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, inside, label->mapToGlobal(inside));
  QCoreApplication::sendEvent(label, &menuEvent);
  auto* menu = find<QMenu>(label, "copyMenu");
  if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) {
    fail(QStringLiteral("the context menu of %1 does not open").arg(label->objectName()));
    return;
  }
  verify();
  if (dice_.chance(70)) {
    userEvent(QStringLiteral("%1: Copiar").arg(name));
    auto* copiar = find<QAction>(menu, "copyAction");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copiar).center());
    const QString copied = QGuiApplication::clipboard()->text();
    if (copied != label->text())
      fail(QStringLiteral("Copiar of %1 gave %2 for %3")
               .arg(label->objectName(), Shown(copied), Shown(label->text())));
  } else {
    userEvent(QStringLiteral("%1: Escape to the context menu").arg(name));
    QTest::keyClick(menu, Qt::Key_Escape);
  }
  closeMenus();
}

// ---------------------------------------------------------------------------
// The prompts and the fault messages, answered when they come.

void RandomEventsTest::replyTo(const Prompt& shown) {
  userEvent(QStringLiteral("prompt \"%1\": ").arg(shown.title));
  verify(/*promptOpen=*/true);
  ++promptsBy_[shown.title];
  const PromptRule* rule = RuleOf(shown);
  const QString where = current_ ? current_->objectName() : QStringLiteral("the main window");
  if (!rule) {
    fail(QStringLiteral("a prompt the system does not have: %1 in %2")
             .arg(QString::fromLatin1(toString(shown)), where));
    prompts.cancel();
    return;
  }
  if (rule->dialog != where)
    fail(QStringLiteral("the prompt \"%1\" came from %2").arg(shown.title, where));

  flow_.codes += rule->code;
  if (!PromptOrders().value(rule->dialog).match(flow_.codes).hasMatch())
    fail(QStringLiteral("%1 asked its prompts in the order %2").arg(where, flow_.codes));
  const QString settledBy = SettledBy(rule->code);
  bool settled = !settledBy.isEmpty();
  for (const QChar code : settledBy) settled = settled && flow_.settled.value(code);
  if (settled)
    fail(QStringLiteral("the prompt \"%1\" came again after a passing answer").arg(shown.title));

  const int asked = ++flow_.asked[rule->code];
  if (asked > PromptLoopLimit) {
    SayWhereTheStreamStopped("a prompt never lets go");
    qFatal("RandomEvents: \"%s\" was asked %d times in one event. %s\nLast events:\n%s",
           qUtf8Printable(shown.title), asked, qUtf8Printable(failure_),
           qUtf8Printable(recent_.join("\n")));
  }
  // After a few answers of any kind a passing one, so that every loop ends.
  const bool mustPass = asked > 3 || stopping();
  const int kind = mustPass ? 0 : dice_.weighted({40, 30, 10, 20});
  const bool empty = kind == 2 || (kind == 0 && rule->emptyPasses && dice_.chance(25)) ||
                     (kind == 1 && !rule->emptyPasses && dice_.chance(40));
  flow_.settled[rule->code] = kind == 0;
  QString& said = recent_.last();
  if (empty) {
    switch (dice_.below(3)) {
      case 0:
        said += QStringLiteral("answer \"\"");
        prompts.answer({});
        break;
      case 1:
        said += QStringLiteral("Cancel");
        prompts.cancel();
        break;
      default:
        said += QStringLiteral("close box");
        prompts.close();
        break;
    }
    return;
  }
  const QString answer = kind == 0   ? dice_.pick(rule->passing)
                         : kind == 1 ? dice_.pick(rule->refused)
                                     : dice_.pick(TypableStrangeTexts());
  said += QStringLiteral("answer ") + Shown(answer);
  prompts.answer(answer);
}

void RandomEventsTest::replyToFault(const QString& text) {
  userEvent(QStringLiteral("fault message \"%1\": OK").arg(text));
  verify();
  ++faultsBy_[text];
  if (++flow_.faults > FaultLoopLimit) {
    SayWhereTheStreamStopped("a fault message never lets go");
    qFatal("RandomEvents: %d fault messages in one event. %s\nLast events:\n%s", flow_.faults,
           qUtf8Printable(failure_), qUtf8Printable(recent_.join("\n")));
  }
  faults.accept();
}

// ---------------------------------------------------------------------------

void RandomEventsTest::userEvent(const QString& what) {
  ++events_;
  EventNow = events_;
  // A prompt or message answered inside the event belongs to its flow. Between
  // two events of the user the event loop has run: whatever the last one
  // posted (the activation given back to a window, say) has arrived.
  if (!what.startsWith(QLatin1String("prompt ")) && !what.startsWith(QLatin1String("fault "))) {
    flow_ = Flow();
    QCoreApplication::processEvents();
  }
  recent_ << QStringLiteral("#%1 %2").arg(events_).arg(what);
  // FNV-1a over the text of every event: qHash is seeded anew in every process.
  for (const char byte : what.toUtf8()) {
    digest_ ^= static_cast<unsigned char>(byte);
    digest_ *= 0x100000001b3ULL;
  }
  qstrncpy(LastEvent, what.toUtf8().constData(), sizeof LastEvent);
  if (recent_.size() > 40) recent_.removeFirst();
}

void RandomEventsTest::fail(const QString& what) {
  if (!failure_.isEmpty()) return;
  failure_ = QStringLiteral(
                 "%1\nat event %2 of the stream with seed %3 (replay with ZORVAN_SEED=%3 "
                 "ZORVAN_EVENTS=%4); the last events:\n%5")
                 .arg(what)
                 .arg(events_)
                 .arg(seed_)
                 .arg(budget_)
                 .arg(recent_.join("\n"));
}

void RandomEventsTest::verify(bool promptOpen) {
  if (!Escaped().isEmpty()) fail(QStringLiteral("escaped a handler: ") + Escaped().join("; "));
  if (!unexpected().isEmpty())
    fail(QStringLiteral("came without an answer: ") + unexpected().join("; "));

  // The cost sheet's rules hold once a writer has run: at the end of every
  // event, and after a fault has stopped a flow; while a prompt is open its
  // OK flow is still running.
  const std::pair<const char*, Currency> rates[] = {{"TaxaImpostos", Module1::TaxaImpostos},
                                                    {"TaxaComissao", Module1::TaxaComissao},
                                                    {"FreteLitro", Module1::FreteLitro}};
  for (const auto& [name, value] : rates)
    if (!promptOpen && (value.n < 0 || value.n >= 10000))
      fail(QStringLiteral("%1 is %2, outside [0, 1)")
               .arg(name, QString::fromStdString(CurrencyToText(value))));

  for (; promptsChecked_ < prompts.seen.size(); ++promptsChecked_)
    if (!RuleOf(prompts.seen[promptsChecked_]))
      fail(QStringLiteral("a prompt the system does not have: ") +
           QString::fromLatin1(toString(prompts.seen[promptsChecked_])));
  for (; faultsChecked_ < faults.seen.size(); ++faultsChecked_)
    if (!FaultTexts.contains(faults.seen[faultsChecked_]))
      fail(QStringLiteral("a fault message that names no kind: ") +
           Shown(faults.seen[faultsChecked_]));

  for (auto it = ResultLabels.begin(); it != ResultLabels.end(); ++it) {
    Form* dialog = LiveWindow(it.key());
    if (!dialog) continue;
    for (const QString& name : it.value()) {
      auto* label = dialog->findChild<QLabel*>(name);
      if (!label)
        fail(QStringLiteral("%1 has no %2").arg(it.key(), name));
      else if (!label->text().isEmpty() && !NumberText.match(label->text()).hasMatch())
        fail(QStringLiteral("%1 shows %2, not a number").arg(name, Shown(label->text())));
    }
  }

  if (!ending_ && !(loaded<frmZorvan>() && instance<frmZorvan>().isVisible()))
    fail(QStringLiteral("the main window is gone"));
  // The objective commands open with the first completed raw-material OK.
  if (!ending_ && loaded<frmZorvan>()) {
    auto& main = instance<frmZorvan>();
    for (QObject* command : std::initializer_list<QObject*>{
             main.mnuObjetivoLucro, main.mnuObjetivoPreco, main.Image4, main.Image5}) {
      const bool enabled = command->property("enabled").toBool();
      if (enabled != objectivesOpen_)
        fail(QStringLiteral("%1 is %2")
                 .arg(command->objectName(), enabled ? "enabled" : "disabled"));
    }
  }
  if (ended && !ending_) fail(QStringLiteral("the application ended without an exit command"));
}

// A cost dialog hidden by its OK has stored exactly what its fields now
// read: what passed as typed, or the answers written back.
void RandomEventsTest::verifyStoredFigures(Form& dialog) {
  auto read = [&dialog](const char* box, Currency (*reading)(std::string_view)) {
    return reading(find<TextBox>(dialog, box)->Text());
  };
  auto compare = [this, &dialog](const char* stored, Currency value, Currency fromFields) {
    if (value != fromFields)
      fail(QStringLiteral("%1 stored %2 = %3, but its fields read %4")
               .arg(dialog.objectName(), stored, QString::fromStdString(CurrencyToText(value)),
                    QString::fromStdString(CurrencyToText(fromFields))));
  };
  const QString name = dialog.objectName();
  try {
    if (name == "frmMateriaPrima") {
      const Currency k = read("txtMP", ReadCurrency), w = read("txtPE", ReadCurrency),
                     l = read("txtPerda", ReadPercent), e = read("txtEmbalagem", ReadCurrency);
      MateriaPrima materia;
      materia.custoKg = k;
      materia.pesoEspecifico = w;
      materia.perda = l;
      materia.embalagem = e;
      if (ReadsBack(k) && ReadsBack(w) && ReadsBack(l, 100) && ReadsBack(e))
        compare("CustoLitro", Module1::CustoLitro, CalculaCustoLitro(materia));
    } else if (name == "frmImpostos") {
      const Currency i = read("txtICMS", ReadPercent), p = read("txtPISC", ReadPercent),
                     c = read("txtCPMF", ReadPercent);
      if (ReadsBack(i, 100) && ReadsBack(p, 100) && ReadsBack(c, 100))
        compare("TaxaImpostos", Module1::TaxaImpostos, SomaImpostos(i, p, c));
    } else if (name == "frmDespesas") {
      compare("TaxaComissao", Module1::TaxaComissao, read("txtComissao", ReadPercent));
      compare("FreteLitro", Module1::FreteLitro, read("txtFrete", ReadPercent));
    }
  } catch (const ArithmeticFault& fault) {
    fail(QStringLiteral("%1 hid itself, but its fields no longer read: %2")
             .arg(name, FaultText(fault.kind())));
  }
}

int main(int argc, char** argv) {
  KeepLiveObjects();
  WindowTest::usePlatform();
  // One test function runs the whole stream; a long one needs more than
  // Qt Test's five minutes, and the hang guard watches it anyway.
  if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
    qputenv("QTEST_FUNCTION_TIMEOUT",
            QByteArray::number(std::max<long long>(300000, EventsFromEnvironment() * 20)));
  GuardedApplication application(argc, argv);
  RandomEventsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "RandomEventsTest.moc"
