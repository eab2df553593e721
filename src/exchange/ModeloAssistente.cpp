/*
 * Holds the wizard's page logic apart from its window. Carrega picks the start page. MostraPasso
 * moves between pages and recomputes whether "next" is allowed on the page it enters, while the
 * edit handlers update that same flag only while their own page is shown. On entering the mapping
 * page the rows are rebuilt from the chosen type's fields plus six fixed fields, and the columns
 * already chosen are laid back onto them by row position. Pedido hands the file, header flag, type
 * and rows to the run.
 */
#include "exchange/ModeloAssistente.h"

#include "platform/jet/jet.h"

#include <QFileInfo>

namespace {

struct CampoFixo {
    const char* rotulo;
    const char* alvo;
};

// The rows after the type's own fields, in this order.
const CampoFixo camposFixos[] = {
    {"Localização", "Aonde esta"}, {"Notas", "Notas"},   {"Resumo", "Resumo"},
    {"ISBN / ISSN", "ISBN/ISSN"},  {"CDD / CDU", "CDD"}, {"Idioma", "Idioma"},
};

// A name counts only when it points at an existing regular file, so a directory or a missing path
// keeps "next" off.
bool NomeiaArquivo(const QString& texto) {
    return !texto.isEmpty() && QFileInfo(texto).isFile();
}

} // namespace

void ModeloAssistente::Carrega(const QString& valorDaIntroducao, jet::Database& bd) {
    terminarLiberado_ = false;
    pulaIntroducao_ = valorDaIntroducao == ValorPulaIntroducao;
    MostraPasso(pulaIntroducao_ ? Arquivo : Introducao, bd);
}

void ModeloAssistente::MostraPasso(int n, jet::Database& bd) {
    // Out-of-range pages are ignored, so Anterior on page 0 or Proximo on page 5 does nothing;
    // terminarLiberado_ is cleared first so that only page 5 sets it.
    if (n < Introducao || n > Fim) return;
    terminarLiberado_ = false;
    switch (n) {
    case Introducao:
        proximo_ = true;
        break;
    case Arquivo:
        proximo_ = NomeiaArquivo(arquivo_);
        break;
    case Tipo:
        proximo_ = tipoSelecionado_.has_value();
        if (tipoSelecionado_) tipoImportacao_ = *tipoSelecionado_;
        break;
    case Titulos:
        if (tipoSelecionado_) tipoImportacao_ = *tipoSelecionado_;
        proximo_ = true;
        break;
    case Mapeamento:
        ConstroiLinhas(bd);
        proximo_ = TituloTemColuna();
        break;
    case Fim:
        terminarLiberado_ = true;
        proximo_ = false;
        break;
    }
    passo_ = n;
}

void ModeloAssistente::ArquivoAlterado(const QString& texto) {
    arquivo_ = texto;
    if (passo_ == Arquivo) proximo_ = NomeiaArquivo(texto);
}

void ModeloAssistente::TipoEscolhido(std::optional<int> numero) {
    tipoSelecionado_ = numero;
    if (numero) tipoImportacao_ = *numero;
    if (passo_ == Tipo) proximo_ = numero.has_value();
}

void ModeloAssistente::ColunaEscolhida(int linha, int posicao) {
    // Position 0 is the empty entry and 26 is column Z. A row beyond colunas_ grows it with zeros,
    // so a choice can be stored before the rows exist.
    if (linha < 0 || posicao < 0 || posicao > ColunasMapeaveis) return;
    if (size_t(linha) >= colunas_.size()) colunas_.resize(size_t(linha) + 1, 0);
    colunas_[size_t(linha)] = posicao;
    if (size_t(linha) < linhas_.size()) linhas_[size_t(linha)].coluna = posicao;
    if (passo_ == Mapeamento && linha == linhaTitulo_) proximo_ = TituloTemColuna();
}

bool ModeloAssistente::AnteriorHabilitado() const {
    return !executando_ && passo_ != Introducao;
}

bool ModeloAssistente::ProximoHabilitado() const {
    return !executando_ && passo_ != Fim && proximo_;
}

QString ModeloAssistente::AvisoMapeamento() const {
    if (passo_ == Mapeamento && linhaTitulo_ < 0)
        return QStringLiteral(
            "Este tipo de referência não tem o campo do título, que marca o fim dos dados na "
            "planilha: escolha outro tipo.");
    return {};
}

bool ModeloAssistente::TituloTemColuna() const {
    // Position 0 means the row is not imported, so the title needs a real column for the run to
    // find where the data ends.
    return linhaTitulo_ >= 0 && linhas_[size_t(linhaTitulo_)].coluna >= 1;
}

// The type's fields in their order, the title's rich column imported into the plain title, then the six
// fixed fields; any number of field rows (the page scrolls). The title row is found again on every build.
void ModeloAssistente::ConstroiLinhas(jet::Database& bd) {
    linhas_.clear();
    linhaTitulo_ = -1;
    jet::Recordset rs =
        bd.OpenRecordset("SELECT TipoXcampo.* From TipoXcampo Where tipo = ? ORDER BY Posicao",
                         jet::RecordsetType::Snapshot, {tipoImportacao_});
    for (; !rs.Eof(); rs.MoveNext()) {
        LinhaMapeamento l;
        l.rotulo = rs.Value("Nome do Campo").toString();
        l.alvo = rs.Value("coluna").toString();
        l.visivel = true;
        if (l.alvo.compare("TituloRTF", Qt::CaseInsensitive) == 0) {
            l.alvo = QStringLiteral("Titulo");
            // Only the first TituloRTF field becomes the title row.
            if (linhaTitulo_ < 0) linhaTitulo_ = int(linhas_.size());
        }
        linhas_.push_back(l);
    }
    rs.Close();
    numCampos_ = int(linhas_.size());
    for (const CampoFixo& f : camposFixos)
        linhas_.push_back({QString::fromUtf8(f.rotulo), QString::fromUtf8(f.alvo), true, 0});
    // Types 20 and 21 have no language.
    if (tipoImportacao_ == 20 || tipoImportacao_ == 21) linhas_.back().visivel = false;
    // colunas_ is indexed by position and only grows, so after a change of type row 3 keeps its
    // column even when row 3 is now a different field.
    if (colunas_.size() < linhas_.size()) colunas_.resize(linhas_.size(), 0);
    for (size_t i = 0; i < linhas_.size(); ++i)
        linhas_[i].coluna = colunas_[i];
}

PedidoImportacao ModeloAssistente::Pedido() const {
    return {arquivo_, primeiraLinhaTitulo_, tipoImportacao_, linhas_};
}
