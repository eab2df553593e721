#include "common/frmFontes.h"

#include "common/Global.h"
#include "common/MapaSimbolos.h"
#include "platform/rtf/Formats.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The chart's measures: buttons of 375 twips, 360 twips apart (15 twips a pixel).
constexpr int ladoBotao = 25;
constexpr int passo = 24;
constexpr int margem = 12;

QPixmap Figura() {
    QPixmap figura(48, 40);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 90, 170), 2));
    p.drawRoundedRect(QRectF(1, 1, 46, 38), 6, 6);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(18);
    p.setFont(f);
    p.drawText(QRect(0, 0, 48, 40), Qt::AlignCenter, QString::fromUtf8("α∑→"));
    return figura;
}

} // namespace

frmFontes::frmFontes(QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QString::fromUtf8("Símbolos"));
    auto* titulo = new QLabel(QString::fromUtf8("Inserção de Símbolos"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSize(10);
    titulo->setFont(negrito);
    titulo->move(margem, margem);
    auto* figura = new QLabel(this);
    figura->setPixmap(Figura());

    // The faces show the characters the Symbol font's bytes stand for, in a font of this system that has
    // them (its own "Symbol" may have none of them).
    QFont fonteSimbolos(rtf::SymbolDisplayFamily());
    fonteSimbolos.setPointSize(12);
    int y = margem + 36;
    int largura = 0;
    for (const LinhaMapa& linha : LinhasDoMapa()) {
        if (!linha.legenda.isEmpty()) {
            y += 6;
            auto* legenda = new QLabel(linha.legenda, this);
            legenda->move(margem, y);
            y += 18;
        }
        for (int i = 0; i < linha.codigos.size(); ++i) {
            const int Index = int(Command2_.size());
            const QString simbolo = SimboloDoCodigo(linha.codigos[i]);
            auto* botao = new QPushButton(simbolo, this);
            botao->setObjectName(QStringLiteral("Command2_%1").arg(Index));
            botao->setFont(fonteSimbolos);
            // The style's padding would leave no room for a character on a button this small.
            botao->setStyleSheet(QStringLiteral("padding: 0px;"));
            if (!simbolo.isEmpty())
                botao->setToolTip(simbolo + QString::fromUtf8(" — ") + NomeDoSimbolo(simbolo));
            botao->setAutoDefault(false);
            botao->setGeometry(margem + i * passo, y, ladoBotao, ladoBotao);
            connect(botao, &QPushButton::clicked, this, [this, Index] { Command2_Click(Index); });
            Command2_ << botao;
            simbolos_ << simbolo;
            largura = std::max(largura, margem + i * passo + ladoBotao);
        }
        y += passo;
    }
    Command1_ = new QPushButton(QStringLiteral("Cancelar"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command1_->setAutoDefault(false);
    Command1_->adjustSize();
    Command1_->move(largura - Command1_->width(), y + 10);
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    figura->move(largura - 48, margem - 4);
    setFixedSize(largura + margem, y + 10 + Command1_->height() + margem);
}

void frmFontes::Command2_Click(int Index) {
    G().SimboloEscolhido = simbolos_.value(Index);
    accept();
}

void frmFontes::Command1_Click() {
    G().SimboloEscolhido.clear();
    reject();
}

QString PedidoSimbolo(QWidget* dono) {
    // Whatever closes the chart without a symbol ("Cancelar", Esc, the close box) answers nothing.
    G().SimboloEscolhido.clear();
    frmFontes mapa(dono);
    mapa.exec();
    return G().SimboloEscolhido;
}
