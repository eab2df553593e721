#pragma once
// The import wizard's rules without its window: the six pages, which buttons each enables, and the column
// mapping built from the chosen type's field list. The window shows what this model says and hands it
// every user action.

#include <QString>

#include <optional>
#include <vector>

namespace jet {
class Database;
}

// The types the wizard offers: every type but the generic type 0, by name (text "Tipos", data "numero").
inline const QString SqlTiposDoAssistente = QStringLiteral(
    "SELECT DISTINCT Tipos.Tipos,Tipos.numero FROM Tipos where tipos.numero <> 0 ORDER BY Tipos.Tipos");

// The setting that skips the introduction page: section "ExcelWizard", key "IntroductionScreen".
inline const QString SecaoAssistente = QStringLiteral("ExcelWizard");
inline const QString ChaveIntroducao = QStringLiteral("IntroductionScreen");
inline const QString ValorPulaIntroducao = QStringLiteral("ShowIntro");

// Sheet columns A to Z: position 1 to 26; 0 is the empty entry (the row is not imported).
constexpr int ColunasMapeaveis = 26;

struct LinhaMapeamento {
    QString rotulo;
    QString alvo; // the Verbetario column the row fills
    bool visivel = false;
    int coluna = 0;
};

// What the import run reads from the wizard.
struct PedidoImportacao {
    QString arquivo;
    bool primeiraLinhaTitulo = false;
    int tipo = 0;                        // TipoImportacao
    std::vector<LinhaMapeamento> linhas; // rows 0 to NumCampos + 5
};

class ModeloAssistente {
public:
    enum Passo { Introducao = 0, Arquivo = 1, Tipo = 2, Titulos = 3, Mapeamento = 4, Fim = 5 };

    // The window's Load: the start page from the stored setting ("ShowIntro" exactly: page 1, box ticked).
    void Carrega(const QString& valorDaIntroducao, jet::Database& bd);
    bool PulaIntroducao() const { return pulaIntroducao_; }
    // What to store when the user ticks or unticks "Não mostrar esta tela da próxima vez.".
    static QString ValorDaIntroducao(bool marcado) { return marcado ? ValorPulaIntroducao : QString(); }

    void Anterior(jet::Database& bd) { MostraPasso(passo_ - 1, bd); }
    void Proximo(jet::Database& bd) { MostraPasso(passo_ + 1, bd); }
    void MostraPasso(int n, jet::Database& bd);

    // The user's edits.
    void ArquivoAlterado(const QString& texto);
    // An entry of the type list picked (its item data), or none.
    void TipoEscolhido(std::optional<int> numero);
    // Text typed into the type box names no entry: the selection is gone.
    void TipoDigitado() { TipoEscolhido(std::nullopt); }
    void ColunaEscolhida(int linha, int posicao);
    void PrimeiraLinhaTitulo(bool marcado) { primeiraLinhaTitulo_ = marcado; }
    // While the import runs nothing of the wizard can be used.
    void Executando(bool sim) { executando_ = sim; }

    int PassoAtual() const { return passo_; }
    bool AnteriorHabilitado() const;
    bool ProximoHabilitado() const;
    bool TerminarHabilitado() const { return !executando_ && terminarLiberado_; }
    bool Habilitado() const { return !executando_; }

    const QString& TextoArquivo() const { return arquivo_; }
    std::optional<int> TipoSelecionado() const { return tipoSelecionado_; }
    int TipoImportacao() const { return tipoImportacao_; }
    int NumCampos() const { return numCampos_; }
    // The row whose target is the title; -1 when the type has none.
    int LinhaTitulo() const { return linhaTitulo_; }
    // Rows 0 to NumCampos + 5 as page 4 shows them.
    const std::vector<LinhaMapeamento>& Linhas() const { return linhas_; }
    // Why page 4 does not let the user go on; empty when nothing stops it.
    QString AvisoMapeamento() const;

    PedidoImportacao Pedido() const;

private:
    void ConstroiLinhas(jet::Database& bd);
    bool TituloTemColuna() const;

    int passo_ = Introducao;
    bool proximo_ = true;
    bool terminarLiberado_ = false;
    bool executando_ = false;
    bool pulaIntroducao_ = false;
    bool primeiraLinhaTitulo_ = false;
    QString arquivo_;
    std::optional<int> tipoSelecionado_;
    int tipoImportacao_ = 0;
    int numCampos_ = 0;
    int linhaTitulo_ = -1;
    std::vector<LinhaMapeamento> linhas_;
    // The column chosen per row position; kept between visits of page 4, also across a change of type.
    std::vector<int> colunas_;
};
