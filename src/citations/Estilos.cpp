/*
 * Small queries and statements on Estilos and on the tables of types and fields, plus two text
 * builders for the template editor. A typed name goes through AvaliaNomeNovo, and MensagemDoNome
 * and IconeDoNome turn its verdict into a message box. A style's rows are read as LinhaEstilo
 * values, which LinhaDoTipo searches and MontaResumoEstilo turns into one RTF summary.
 * AlternaCaixa works on a text cursor alone, with no database.
 */
#include "citations/Estilos.h"

#include "citations/Corridas.h"
#include "citations/DocumentoAninhado.h"
#include "citations/FormataCitacoes.h"
#include "citations/TextoRtf.h"
#include "platform/forms/TextPieces.h"
#include "platform/jet/jet.h"
#include "platform/rtf/Reader.h"
#include "platform/shell/Ui.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr auto leitura = jet::RecordsetType::ForwardOnly;

// The inner join leaves out any template row whose type number has no row in Tipos, and rows come
// sorted by type name, not by number.
const QString sqlLinhasEstilo =
    QStringLiteral("SELECT Estilos.Estilo, Estilos.Formatacao, Tipos.Tipos, Estilos.Tipo FROM Tipos "
                   "INNER JOIN Estilos ON Tipos.numero = Estilos.Tipo WHERE Estilos.Estilo = ? "
                   "ORDER BY Tipos.Tipos");

} // namespace

// Checks run cheapest first, so the database is queried only for a name that passed the others and
// must be distinct. A reserved name is reported as reserved even when it is also too long, and "
// Teses  " is judged as "Teses".
NomeDeEstilo AvaliaNomeNovo(jet::Database& bd, const QString& nome, bool distintoDosExistentes) {
    const QString aparado = nome.trimmed();
    if (aparado.isEmpty()) return NomeDeEstilo::Vazio;
    if (EhNormalizacaoPersonalizada(aparado)) return NomeDeEstilo::Reservado;
    if (aparado.size() > TamanhoMaximoNomeEstilo) return NomeDeEstilo::Longo;
    if (distintoDosExistentes && EstiloGuardado(bd, aparado)) return NomeDeEstilo::Duplicado;
    return NomeDeEstilo::Valido;
}

QString MensagemDoNome(NomeDeEstilo avaliacao) {
    switch (avaliacao) {
    case NomeDeEstilo::Reservado:
        return QStringLiteral("Este nome é reservado, escolha outro.");
    case NomeDeEstilo::Duplicado:
        return QStringLiteral("O Nome do novo estilo deve ser distinto dos estilos já existentes! ");
    case NomeDeEstilo::Longo:
        return QStringLiteral("O nome do estilo pode ter no máximo %1 caracteres.")
            .arg(TamanhoMaximoNomeEstilo);
    case NomeDeEstilo::Valido:
    case NomeDeEstilo::Vazio:
        break;
    }
    return {};
}

// A reserved name shows its message with no icon and the others with the exclamation icon; the
// caller ors the result with its buttons.
int IconeDoNome(NomeDeEstilo avaliacao) {
    return avaliacao == NomeDeEstilo::Reservado ? 0 : shell::vbExclamation;
}

bool EhEstiloPadrao(const QString& nome) {
    return jet::CompareText(nome.trimmed(), EstiloPadrao) == 0;
}

bool ModeloProtegido(const QString& estilo, int tipo) {
    return tipo == 0 && EhEstiloPadrao(estilo);
}

const QString MensagemModeloProtegido =
    QStringLiteral("O modelo do tipo Geral do Estilo Padrão é a base das citações de todos os tipos sem "
                   "modelo próprio.\r\nEle pode ser Editado, mas não Excluído.");

std::optional<QString> EstiloGuardado(jet::Database& bd, const QString& nome) {
    jet::Recordset rs = bd.OpenRecordset("SELECT Estilo FROM Estilos WHERE Estilo = ?", leitura, {nome});
    if (rs.Eof()) return std::nullopt;
    return rs.Value(0).toString();
}

int CopiaEstilo(jet::Database& bd, const QString& origem, const QString& novo) {
    return bd.Execute(
        "INSERT INTO Estilos (Estilo, Tipo, Formatacao) SELECT ?, Tipo, Formatacao FROM Estilos "
        "WHERE Estilo = ?",
        {novo, origem});
}

int ExcluiEstilo(jet::Database& bd, const QString& nome) {
    return bd.Execute("DELETE FROM Estilos WHERE Estilo = ?", {nome});
}

// Columns are read by their place in sqlLinhasEstilo's select list: 3 is the type number, 2 its
// name and 1 the template, kept as a QVariant so that a Null template stays Null.
std::vector<LinhaEstilo> LeLinhasEstilo(jet::Database& bd, const QString& estilo) {
    std::vector<LinhaEstilo> linhas;
    for (jet::Recordset rs = bd.OpenRecordset(sqlLinhasEstilo, leitura, {estilo}); !rs.Eof(); rs.MoveNext())
        linhas.push_back({rs.Value(3).toInt(), rs.Value(2).toString(), rs.Value(1)});
    return linhas;
}

const LinhaEstilo* LinhaDoTipo(const std::vector<LinhaEstilo>& linhas, int tipo) {
    for (const LinhaEstilo& l : linhas)
        if (l.tipo == tipo) return &l;
    return nullptr;
}

// Execute answers the rows it touched, so zero means the style has no row for this type yet. For
// example, saving type 3 of a style that holds only type 0 updates nothing and then adds the row
// for type 3.
void SalvaModelo(jet::Database& bd, const QString& estilo, int tipo, const QString& modelo) {
    // One row per style and type (a unique index holds it).
    if (bd.Execute("UPDATE Estilos SET Formatacao = ? WHERE Estilo = ? AND Tipo = ?",
                   {modelo, estilo, tipo}) == 0)
        bd.Execute("INSERT INTO Estilos (Estilo, Tipo, Formatacao) VALUES (?, ?, ?)", {estilo, tipo, modelo});
}

bool ExcluiModelo(jet::Database& bd, const QString& estilo, int tipo) {
    return bd.Execute("DELETE FROM Estilos WHERE Estilo = ? AND Tipo = ?", {estilo, tipo}) > 0;
}

QString MontaResumoEstilo(const std::vector<LinhaEstilo>& linhas) {
    if (linhas.empty()) return {};
    QString resumo = InicioRtf;
    for (const LinhaEstilo& l : linhas) {
        // The bullet is Windows-1252's 0x95.
        resumo += QLatin1String(" \\b    \\'95  ");
        AcrescentaTextoRtf(resumo, l.nomeTipo);
        resumo += QLatin1String(": \\b0 \\par ");
        const QString modelo = l.formatacao.toString();
        // Decided row by row, so one summary can mix RTF and plain-text templates. RTF templates
        // are nested with capitals off and with no header kept from one row to the next.
        if (rtf::IsRtf(modelo))
            AcrescentaDocumento(resumo, modelo, false);
        else
            AcrescentaTextoRtf(resumo, modelo);
        resumo += QLatin1String(" \\par ");
    }
    resumo += QLatin1String("\\par } ");
    return resumo;
}

// Rows with an empty type name are skipped, and DISTINCT applies to the name and the number
// together.
std::vector<TipoDeReferencia> TiposDoEditor(jet::Database& bd) {
    std::vector<TipoDeReferencia> tipos;
    for (jet::Recordset rs = bd.OpenRecordset(
             "SELECT DISTINCT Tipos.Tipos, Tipos.numero FROM Tipos ORDER BY Tipos.Tipos", leitura);
         !rs.Eof(); rs.MoveNext())
        if (const QString nome = rs.Value(0).toString(); !nome.isEmpty())
            tipos.push_back({nome, rs.Value(1).toInt()});
    return tipos;
}

namespace {

QStringList Nomes(jet::Recordset rs) {
    QStringList nomes;
    for (; !rs.Eof(); rs.MoveNext())
        if (const QString nome = rs.Value(0).toString(); !nome.isEmpty()) nomes << nome;
    return nomes;
}

} // namespace

QStringList CamposDoTipo(jet::Database& bd, int tipo) {
    return Nomes(bd.OpenRecordset("SELECT [Nome do Campo] FROM TipoXCampo WHERE Tipo = ?", leitura, {tipo}));
}

QStringList CamposComunsDoEditor(jet::Database& bd) {
    return Nomes(bd.OpenRecordset("SELECT DISTINCT CamposComuns.[Nome do Campo] FROM CamposComuns ORDER BY "
                                  "CamposComuns.[Nome do Campo]",
                                  leitura));
}

QString MarcaDeCampo(const QString& campo) {
    return QStringLiteral("[<") + campo + QStringLiteral("> ]");
}

// The direction is chosen once for the whole selection. Small letters are used only when
// upper-casing leaves the text unchanged, so "Abc" becomes "ABC" and "ABC" becomes "abc". Text
// without letters also counts as capitals, and each of its runs is then skipped as unchanged.
void AlternaCaixa(QTextCursor& selecao) {
    if (!selecao.hasSelection()) return;
    const QString texto = selecao.selectedText();
    const bool paraMinusculas = texto == texto.toUpper();
    const int fim = selecao.selectionEnd();
    const std::vector<forms::TextPiece> trechos = forms::SelectedPieces(selecao);
    int diferenca = 0;
    selecao.beginEditBlock();
    // From the last run back, so that the positions of the runs before stay where they were.
    for (auto t = trechos.rbegin(); t != trechos.rend(); ++t) {
        const QString novo = paraMinusculas ? t->text.toLower() : t->text.toUpper();
        if (novo == t->text) continue;
        QTextCursor c(selecao.document());
        c.setPosition(t->start);
        c.setPosition(t->end, QTextCursor::KeepAnchor);
        c.insertText(novo, t->format);
        // Changing case can change a run's length, so the differences are summed to find where the
        // rewritten text now ends.
        diferenca += int(novo.size()) - int(t->text.size());
    }
    selecao.endEditBlock();
    // fim was taken before the edits. Only runs inside the selection changed, so adding diferenca
    // lands the caret at the selection's new end.
    selecao.setPosition(fim + diferenca);
}
