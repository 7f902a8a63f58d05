// The latency of one keystroke into the profit dialog's price box, until its
// five result labels hold their new texts, beside its floor in the same run:
// one keystroke into a bare QLineEdit whose textChanged writes five QLabels.
// Offscreen unless QT_QPA_PLATFORM names another platform.
//
// The cost sheet is FolhaCusto3 (cost 3, taxes 21.03 %, commission 5 %,
// freight 0.05 a litre), the volume 100 and the price 10; the dialog is
// open modally over the main window, as the main window opens it. Each
// keystroke is delivered as the window system delivers one, to the window,
// which passes it to the box with the focus: a digit, then Backspace, so
// that the price goes 10, 105, 10, ... and never asks for a prompt.
//
// The same keystroke with a long text already in the price box (1 KB, 100 KB
// and 1 MB of it, zeros before the 10, so that the whole text is one number
// that reads 10), beside the floor with the same text; and the paste of each
// such text over the whole box, Ctrl+V to the window, alternately one ending
// in 10 and one ending in 20.
//
//   bench_keystroke                                  every figure
//   bench_keystroke --benchmark_repetitions=5        with their spread
//   bench_keystroke --benchmark_filter=chars         the long texts only

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <limits>
#include <string>

#include "forms/frmLucro.h"
#include "forms/frmZorvan.h"
#include "forms_support/ResultadosDoLucro.h"
#include "model/Lucro.h"
#include "model/Module1.h"
#include "model_support/Folhas.h"
#include "numbers/NumberText.h"

namespace {

// What the price flow shows for a price on the example's sheet with a
// volume of 100, in the order of Resultados.
QStringList Esperados(const std::string& price) {
  const AnaliseDoPreco analise = AnaliseLucro(ReadCurrency(price));
  const TotaisDoVolume totais = TotaisVolume(ReadCurrency("100"));
  QStringList shown;
  for (single value : {analise.Fator, analise.LucroPct, analise.MargemPct,
                       CurrencyToSingle(totais.FaturaTotal), CurrencyToSingle(totais.ContribTotal)})
    shown << Engine::ToQString(SingleToText(value));
  return shown;
}

// A keystroke as the window system gives it: to the window, whose focus
// widget takes it (shortcuts and modality looked at on the way).
void Keystroke(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(window, key, modifiers);
}

// A price of `length` characters that reads as `price`: zeros, then it.
QString LongPrice(qsizetype length, const QString& price = QStringLiteral("10")) {
  return QString(length - price.size(), QLatin1Char('0')) + price;
}

// The text lengths already in the box, as the counter and the argument.
void TextLengths(benchmark::internal::Benchmark* b) {
  b->ArgName("chars")->Arg(1 << 10)->Arg(100 << 10)->Arg(1 << 20);
}

// Alternately a digit and Backspace; the text is back where it started
// after every even count.
void Keystrokes(benchmark::State& state, QWindow* window) {
  bool digit = true;
  for (auto _ : state) {
    Keystroke(window, digit ? Qt::Key_5 : Qt::Key_Backspace);
    digit = !digit;
  }
  state.SetItemsProcessed(state.iterations());
}

bool Active(QWidget& window) {
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// The profit dialog, shown modally by the main window's handler, with the
// example's price and volume typed in; `measure` runs inside its Show.
void InsideTheProfitDialog(const std::function<void(frmLucro&)>& measure) {
  FolhaCusto3();
  frmZorvan& main = Engine::instance<frmZorvan>();
  main.Show(Engine::Modeless);
  frmLucro& form = Engine::instance<frmLucro>();
  QTimer::singleShot(0, &form, [&form, &measure] {
    measure(form);
    form.Hide();
  });
  form.Show(Engine::Modal);
}

// The profit dialog active, with a volume of 100 and a price of 10 typed
// over what a previous run left (emptied, the price box would ask).
bool ReadyAtPrice10(benchmark::State& state, frmLucro& form) {
  if (!Active(form)) {
    state.SkipWithError("the profit dialog did not become active");
    return false;
  }
  form.txtVolume->setFocus();
  form.txtVolume->clear();
  QTest::keyClicks(form.txtVolume, QStringLiteral("100"));
  form.txtPreco->setFocus();
  form.txtPreco->selectAll();
  QTest::keyClicks(form.txtPreco, QStringLiteral("10"));
  return true;
}

// The keystrokes into the price box with `start` in it, a price of 10.
void ProfitDialogKeystrokes(benchmark::State& state, const QString& start) {
  InsideTheProfitDialog([&state, &start](frmLucro& form) {
    if (!ReadyAtPrice10(state, form)) return;
    QWindow* window = form.windowHandle();
    // A long text goes in as one write, the cursor at its end.
    if (start.size() > 2) form.txtPreco->setText(Engine::ToUtf8(start));

    Keystrokes(state, window);

    // Every keystroke went through: the text and the five results are those
    // of the price it left.
    const bool even = state.iterations() % 2 == 0;
    const QString price = even ? start : start + QLatin1Char('5');
    if (form.txtPreco->text() != price || Resultados(form) != Esperados(Engine::ToUtf8(price)))
      state.SkipWithError("the keystrokes did not reach the price box");
  });
  state.counters["chars"] = static_cast<double>(start.size());
}

void ProfitDialog(benchmark::State& state) {
  ProfitDialogKeystrokes(state, QStringLiteral("10"));
}
BENCHMARK(ProfitDialog)->Name("Keystroke/frmLucro.txtPreco");

void ProfitDialogLongText(benchmark::State& state) {
  ProfitDialogKeystrokes(state, LongPrice(state.range(0)));
}
BENCHMARK(ProfitDialogLongText)->Name("Keystroke/frmLucro.txtPreco")->Apply(TextLengths);

// The program's own part of a keystroke: what the box's change runs (the
// flag of a text read in part, then the price flow), without the line edit's
// editing, layout and repaint.
void ProfitDialogHandler(benchmark::State& state) {
  const QString price = LongPrice(state.range(0));
  InsideTheProfitDialog([&state, &price](frmLucro& form) {
    form.txtVolume->setText("100");
    form.txtPreco->setText(Engine::ToUtf8(price));
    for (auto _ : state) emit form.txtPreco->textChanged(price);
    state.SetItemsProcessed(state.iterations());
    if (Resultados(form) != Esperados(Engine::ToUtf8(price)))
      state.SkipWithError("the handler did not run");
  });
  state.counters["chars"] = static_cast<double>(price.size());
}
BENCHMARK(ProfitDialogHandler)
    ->Name("Handler/frmLucro.txtPreco")
    ->ArgName("chars")
    ->Arg(2)
    ->Arg(1 << 10)
    ->Arg(100 << 10)
    ->Arg(1 << 20);

// Ctrl+V of a long price over the whole box; the clipboard is filled and the
// text selected between the measured pastes.
void ProfitDialogPaste(benchmark::State& state) {
  const std::array<QString, 2> prices = {LongPrice(state.range(0)),
                                         LongPrice(state.range(0), QStringLiteral("20"))};
  InsideTheProfitDialog([&state, &prices](frmLucro& form) {
    if (!ReadyAtPrice10(state, form)) return;
    QWindow* window = form.windowHandle();

    std::size_t next = 0;
    for (auto _ : state) {
      state.PauseTiming();
      QGuiApplication::clipboard()->setText(prices[next]);
      form.txtPreco->selectAll();
      state.ResumeTiming();
      Keystroke(window, Qt::Key_V, Qt::ControlModifier);
      next = 1 - next;
    }
    state.SetItemsProcessed(state.iterations());

    const QString& last = prices[1 - next];
    if (form.txtPreco->text() != last || Resultados(form) != Esperados(Engine::ToUtf8(last)))
      state.SkipWithError("the pastes did not reach the price box");
  });
  state.counters["chars"] = static_cast<double>(state.range(0));
}
BENCHMARK(ProfitDialogPaste)->Name("Paste/frmLucro.txtPreco")->Apply(TextLengths);

// The floor: a window with a bare line edit whose textChanged writes five
// labels, each a number made from the text, placed as the dialog's are:
// what Qt itself spends on a keystroke and five new label texts.
class Floor : public QWidget {
 public:
  static constexpr std::array<double, 5> kPerUnit = {0.2449, 14.49, 5.504622, 78.97, 43.47};

  // At the dialog's places in twips, grown with the font as its are: the
  // window, the price box and the five result labels (each frame's left and
  // top added to the label's own).
  Floor() {
    setWindowTitle(QStringLiteral("floor"));
    resize(Engine::Pixels(5385), Engine::Pixels(5550));
    box_ = new QLineEdit(this);
    box_->setGeometry(Engine::Pixels(Engine::Place{120, 960, 1215, 495}));
    box_->setMaxLength(std::numeric_limits<int>::max());  // as the dialog's boxes
    const std::array<int, 5> tops = {480 + 360, 480 + 1080, 480 + 1800, 3120 + 360, 3120 + 960};
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      labels_[i] = new QLabel(this);
      labels_[i]->setGeometry(Engine::Pixels(Engine::Place{2040 + 2160, tops[i], 945, 405}));
    }
    // Texts as long as the dialog's: at 10 exactly its five results.
    connect(box_, &QLineEdit::textChanged, this, [this](const QString& text) {
      const double price = text.toDouble();
      for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(QString::number(price * kPerUnit[i], 'g', 7));
    });
  }
  QLineEdit* box() const { return box_; }
  const QLabel* label(std::size_t i) const { return labels_[i]; }

 private:
  QLineEdit* box_;
  std::array<QLabel*, 5> labels_{};
};

void FloorKeystrokes(benchmark::State& state, const QString& start) {
  Floor floor;
  floor.show();
  if (!Active(floor)) {
    state.SkipWithError("the floor window did not become active");
    return;
  }
  floor.box()->setFocus();
  QTest::keyClicks(floor.box(), QStringLiteral("10"));
  if (start.size() > 2) floor.box()->setText(start);

  Keystrokes(state, floor.windowHandle());

  const bool even = state.iterations() % 2 == 0;
  if (floor.box()->text() != (even ? start : start + QLatin1Char('5')) ||
      floor.label(4)->text() != (even ? QStringLiteral("434.7") : QStringLiteral("4564.35")))
    state.SkipWithError("the keystrokes did not reach the line edit");
  state.counters["chars"] = static_cast<double>(start.size());
}

void FloorLineEdit(benchmark::State& state) {
  FloorKeystrokes(state, QStringLiteral("10"));
}
BENCHMARK(FloorLineEdit)->Name("Keystroke/floor:QLineEdit+5QLabel");

void FloorLineEditLongText(benchmark::State& state) {
  FloorKeystrokes(state, LongPrice(state.range(0)));
}
BENCHMARK(FloorLineEditLongText)->Name("Keystroke/floor:QLineEdit+5QLabel")->Apply(TextLengths);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Engine::DestroyAll();
  return 0;
}
