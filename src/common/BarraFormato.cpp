/*
 * Builds the toolbar's actions from its row in BotoesDaBarra and names each action by its key,
 * which ButtonClick, BotaoPorChave and SincronizaFormato look up. A click opens the symbol chart,
 * applies MudancaDoBotao's change to the box through Aplica, or emits ComandoDaJanela for the
 * window's own keys. The checkable buttons are then set again from the selection through
 * BotaoPressionado, both after a click and on every SelChange of the box.
 */
#include "common/BarraFormato.h"

#include "common/IconesFormato.h"
#include "common/frmFontes.h"
#include "platform/forms/RichTextBox.h"

#include <QAction>
#include <QKeySequence>

BarraFormato::BarraFormato(Barra barra, forms::RichTextBox* caixa, QWidget* parent)
    : QToolBar(parent), caixa_(caixa) {
    setIconSize(QSize(16, 16));
    setMovable(false);
    // Separators are added as actions too, which is why Botao's positions count them.
    for (const BotaoBarra& b : BotoesDaBarra(barra)) {
        if (b.chave.isEmpty()) {
            addSeparator();
            continue;
        }
        // Only a button with a caption ("Opcional" shows "[ ]") keeps text. Every other button
        // gets an icon, and its text is the tooltip.
        QAction* acao = addAction(b.legenda.isEmpty() ? b.dica : b.legenda);
        acao->setObjectName(b.chave);
        acao->setToolTip(b.dica);
        if (b.legenda.isEmpty()) acao->setIcon(IconeDoBotao(b.chave));
        acao->setCheckable(ChaveComEstado(b.chave));
        connect(acao, &QAction::triggered, this, [this, acao] { ButtonClick(acao); });
        AtalhoNaCaixa(acao);
    }
    connect(caixa_, &forms::RichTextBox::SelChange, this, &BarraFormato::SincronizaFormato);
    // This first sync makes the bar match the box before any SelChange arrives.
    SincronizaFormato();
}

// Bold, italic and underline also from the keyboard, while the box has the focus (the bar may then be the
// box's, hidden until it has it).
void BarraFormato::AtalhoNaCaixa(QAction* acao) {
    static const std::pair<const char*, QKeyCombination> atalhos[] = {{"Bold", Qt::CTRL | Qt::Key_B},
                                                                      {"Italic", Qt::CTRL | Qt::Key_I},
                                                                      {"Underline", Qt::CTRL | Qt::Key_U}};
    for (const auto& [chave, tecla] : atalhos) {
        if (acao->objectName() != QLatin1String(chave)) continue;
        acao->setShortcut(QKeySequence(tecla));
        // WidgetShortcut with the action added to the box makes the key fire only while that box
        // has the focus. Several boxes in one window therefore do not compete for Ctrl+B.
        acao->setShortcutContext(Qt::WidgetShortcut);
        caixa_->addAction(acao);
    }
}

QAction* BarraFormato::Botao(int posicao) const {
    // Positions are 1-based, so posicao 1 is index 0. An index out of range, such as Botao(0),
    // gives nullptr.
    return actions().value(posicao - 1, nullptr);
}

QAction* BarraFormato::BotaoPorChave(const QString& chave) const {
    for (QAction* acao : actions())
        if (!chave.isEmpty() && acao->objectName() == chave) return acao;
    return nullptr;
}

void BarraFormato::ButtonClick(QAction* botao) {
    const QString chave = botao->objectName();
    if (chave == "Symbol2") {
        InsereSimbolo();
        return;
    }
    const MudancaFormato mudanca = MudancaDoBotao(chave, Selecao());
    // The Symbol button's state comes from the font just applied, and no sync runs afterwards.
    if (chave == "Symbol") {
        Aplica(mudanca);
        botao->setChecked(mudanca.fonte == QStringLiteral("Symbol"));
        return;
    }
    // Keys the bar does not apply itself go to the window. The sync still runs afterwards, in case
    // the window's command changed the selection.
    if (ChaveDaBarra(chave))
        Aplica(mudanca);
    else
        emit ComandoDaJanela(chave);
    SincronizaFormato();
}

void BarraFormato::SincronizaFormato() {
    const FormatoSelecao selecao = Selecao();
    for (QAction* acao : actions())
        if (acao->isCheckable()) acao->setChecked(BotaoPressionado(acao->objectName(), selecao));
}

FormatoSelecao BarraFormato::Selecao() const {
    return FormatoSelecao{caixa_->SelBold(),       caixa_->SelItalic(),   caixa_->SelUnderline(),
                          caixa_->SelCharOffset(), caixa_->SelFontName(), caixa_->SelText()};
}

void BarraFormato::Aplica(const MudancaFormato& m) {
    if (m.negrito) caixa_->SetSelBold(*m.negrito);
    if (m.italico) caixa_->SetSelItalic(*m.italico);
    if (m.sublinhado) caixa_->SetSelUnderline(*m.sublinhado);
    if (m.deslocamento) caixa_->SetSelCharOffset(*m.deslocamento);
    if (m.tamanho) caixa_->SetSelFontSize(*m.tamanho);
    if (m.fonte) caixa_->SetSelFontName(*m.fonte);
}

// The chosen symbol goes after the selection, in the Symbol font; the selection takes that font
// too and keeps the rest of its own formatting; typing then goes on in Arial. An empty answer
// ("Cancelar", the close box or the blank button) changes nothing.
void BarraFormato::InsereSimbolo() {
    const QString simbolo = PedidoSimbolo(window());
    if (simbolo.isEmpty()) return;
    // The end is taken before the font changes. Moving SelStart there collapses the selection, so
    // the symbol is inserted after the old text, and setting Symbol on the empty selection makes
    // the inserted text use it.
    const int fim = caixa_->SelStart() + caixa_->SelLength();
    if (caixa_->SelLength() > 0) caixa_->SetSelFontName("Symbol");
    caixa_->SetSelStart(fim);
    caixa_->SetSelFontName("Symbol");
    caixa_->SetSelText(simbolo);
    caixa_->SetSelFontName("Arial");
    caixa_->setFocus();
}
