#pragma once
// A formatting or symbol toolbar serving one rich-text box. Every toolbar of the program is one of
// these, made from its row of the table in Formatacao.h: ButtonClick is the family AplicaFormato,
// SincronizaFormato the family of the same name. The window owns only the commands of its own keys
// ("Save", "Print", "Cut", "Copy", "Paste", "Tab", "Tab2", "Opcional", "CaixaAlta"), which the bar
// hands to it through ComandoDaJanela.

#include "common/Formatacao.h"

#include <QToolBar>

namespace forms {
class RichTextBox;
}

class BarraFormato : public QToolBar {
    Q_OBJECT
public:
    BarraFormato(Barra barra, forms::RichTextBox* caixa, QWidget* parent = nullptr);

    // The button at a 1-based position (separators count), or by its key; nullptr when there is none.
    QAction* Botao(int posicao) const;
    QAction* BotaoPorChave(const QString& chave) const;
    forms::RichTextBox* Caixa() const { return caixa_; }

    void ButtonClick(QAction* botao);
    void SincronizaFormato();

signals:
    void ComandoDaJanela(const QString& chave);

private:
    FormatoSelecao Selecao() const;
    void Aplica(const MudancaFormato& mudanca);
    void InsereSimbolo();
    void AtalhoNaCaixa(QAction* acao);

    forms::RichTextBox* caixa_;
};
