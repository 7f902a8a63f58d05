#include "engine/InputBox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "engine/Activation.h"
#include "engine/Controls.h"

namespace Engine {
namespace {

// The message keeps its lines as written, however large the font: a
// prompt's lines are short, and a wrap would leave a word or a figure
// alone on a line of its own ("menor que" over "100!").
int WidestLine(const QLabel& text) {
  const QFontMetrics metrics(text.font());
  int widest = 0;
  for (const QString& line : text.text().split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

class Prompt : public QDialog {
 public:
  Prompt(Mensagem mensagem, Titulo titulo, QWidget* over) : QDialog(over) {
    QString message = ToQString(mensagem.texto);
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString title = ToQString(titulo.texto);
    setObjectName(QStringLiteral("inputBox"));
    setWindowTitle(title);

    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("inputBoxMessage"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("inputBoxOk"));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("inputBoxCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    answer_ = new TextBox(this);
    answer_->setObjectName(QStringLiteral("inputBoxAnswer"));
    answer_->setAccessibleName(title);
    answer_->setAccessibleDescription(message);
    text->setBuddy(answer_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(text, 0, 0);
    grid->addWidget(buttons, 0, 1, 2, 1);
    grid->setRowStretch(1, 1);
    grid->addWidget(answer_, 2, 0, 1, 2);
    grid->setColumnMinimumWidth(0, std::max(320, WidestLine(*text)));
    answer_->setFocus(Qt::OtherFocusReason);
  }

  std::string answer() const { return answer_->Text(); }

 private:
  TextBox* answer_;
};

}  // namespace

std::string InputBox(Mensagem mensagem, Titulo titulo) {
  ActivationReturn activation;
  // Owned here and guarded, so that the box is gone before its window could be.
  QPointer<Prompt> prompt = new Prompt(mensagem, titulo, HandlerOf::opener());
  const bool ok = prompt->exec() == QDialog::Accepted;
  if (!prompt) return {};
  std::string answer = ok ? prompt->answer() : std::string();
  delete prompt;
  return answer;
}

}  // namespace Engine
