/*
 * Holds the rules shared by the loans windows. These cover sort clauses for column headers, the
 * SQL for one card and its loans, creating a borrower with reserved codes, reading and checking
 * loan dates with their defaults, the rule applied before a loan row is stored, reading a picked
 * reference, and what a key does in the Devolvido column. Only the functions that take a
 * jet::Database or jet::Recordset touch data.
 */
#include "loans/RegrasEmprestimo.h"

#include "exchange/ExportaParaExcel.h"
#include "platform/jet/jet.h"

#include <QRegularExpression>

namespace {

// Example: "Cidade" gives " ORDER BY Cidade" and " ORDER BY Cidade DESC".
std::optional<ParDeOrdem> Par(const QString& chave) {
    const QString a = " ORDER BY " + chave;
    return ParDeOrdem{a, a + " DESC"};
}

// Example: 42 with "[COD]" gives "[COD]=42". A Null key, or text that is not an integer, gives
// "[COD] Is Null".
QString Chave(const QVariant& cod, const QString& campo) {
    bool ok = false;
    const qint64 n = cod.isNull() ? 0 : cod.toLongLong(&ok);
    return ok ? campo + "=" + QString::number(n) : campo + " Is Null";
}

} // namespace

std::optional<ParDeOrdem> OrdemDaColunaUsuarios(int coluna) {
    // The names follow the borrower list's columns in order; names with spaces or a hyphen are
    // bracketed. Any other index gets no sort.
    static const char* chaves[] = {"Nome", "[End resid]", "[End Com]", "Bairro",   "Cidade", "UF",
                                   "CEP",  "País",        "Tel1",      "obs1",     "Tel2",   "obs2",
                                   "Tel3", "obs3",        "[e-mail]",  "Categoria"};
    if (coluna < 0 || coluna >= int(std::size(chaves))) return std::nullopt;
    return Par(QString::fromUtf8(chaves[coluna]));
}

QString TextoContagemUsuarios(int usuarios) {
    return QString::number(usuarios) + " usuários cadastrados";
}

void ReservaCodigosDeUsuario(jet::Database& agenda, jet::Database& principal) {
    // The largest IDag among loans is passed to ReserveAutoNumbers for the Agenda table. With no
    // loans the maximum is Null, and nothing is reserved.
    const QVariant maior =
        principal.OpenRecordset("SELECT Max(IDag) FROM Emprestimo", jet::RecordsetType::Snapshot).Value(0);
    if (!maior.isNull()) agenda.ReserveAutoNumbers("Agenda", maior.toLongLong());
}

qint32 CriaUsuario(jet::Database& agenda, jet::Database& principal) {
    ReservaCodigosDeUsuario(agenda, principal);
    // COD Is Null matches no rows, so this opens an empty set used only to add a record.
    jet::Recordset rs = agenda.OpenRecordset("SELECT * FROM Agenda WHERE COD Is Null");
    rs.AddNew();
    rs.Update();
    // Moving to LastModified makes the added row current, so its COD can be read.
    rs.SetBookmark(rs.LastModified());
    return rs.Value("COD").toInt();
}

QString SqlFichaUsuario(const QVariant& cod) {
    return "SELECT * FROM Agenda WHERE " + Chave(cod, "[COD]");
}

QString SqlHistorico(const QVariant& cod) {
    // Loans are listed newest withdrawal first.
    return SqlEmprestimos + " where " + Chave(cod, "IDAg") + " ORDER BY Data1 DESC";
}

std::optional<ParDeOrdem> OrdemDaColunaEmprestimos(int coluna) {
    // Index 4 is a column with no sort, so it returns nullopt.
    static const char* chaves[] = {"Nome",   "data1",   "data2",  "Devolvido", nullptr,
                                   "Numero", "Autores", "Titulo", "Ano"};
    if (coluna < 0 || coluna >= int(std::size(chaves)) || !chaves[coluna]) return std::nullopt;
    return Par(chaves[coluna]);
}

std::optional<QDate> LeDataEmprestimo(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().isValid() ? std::optional(valor.toDate()) : std::nullopt;
    // Text must be day/month/four-digit year, with one or two digits for day and month. Something
    // like 31/2 is rejected by isValid.
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = forma.match(valor.toString().trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

QDate DataPadrao(CampoData campo, const QDate& hoje) {
    // The withdrawal default is today; the return default is a week after today.
    return campo == CampoData::Retirada ? hoje : hoje.addDays(7);
}

QString MensagemDataInvalida(CampoData campo, const QDate& hoje) {
    const QString qual = campo == CampoData::Retirada ? "A Data de Retirada" : "A Data de Devolução";
    return qual + " não é uma data válida. ex." + DataPadrao(campo, hoje).toString("dd/MM/yyyy") + ".";
}

DataVerificada ValidaDataEmprestimo(MembroData membro, CampoData campo, const QVariant& celula,
                                    const QDate& hoje) {
    const QString texto = celula.isNull() ? QString() : celula.toString();
    const QDate padrao = DataPadrao(campo, hoje);
    switch (membro) {
    case MembroData::Seletor:
        // The picker fills an empty date and checks nothing else.
        if (celula.isNull() || texto.trimmed().isEmpty()) return {padrao, {}};
        return {celula, {}};
    case MembroData::Ficha:
        // Under Ficha, only a single space gets the default silently. An empty or Null cell falls
        // through, fails to parse, and gets the default with a message.
        if (texto == " ") return {padrao, {}};
        break;
    case MembroData::Pendentes:
    case MembroData::Devolvidos:
        break;
    }
    if (const std::optional<QDate> d = LeDataEmprestimo(celula)) return {*d, {}};
    return {padrao, MensagemDataInvalida(campo, hoje)};
}

std::optional<CampoData> CampoDeData(const QString& campo) {
    if (campo.compare("Data1", Qt::CaseInsensitive) == 0) return CampoData::Retirada;
    if (campo.compare("Data2", Qt::CaseInsensitive) == 0) return CampoData::Devolucao;
    return std::nullopt;
}

std::optional<QString> AplicaRegraDeGravacao(jet::Recordset& rs, const QVariant& cod, const QString& nome,
                                             const QDate& hoje) {
    // The checks run in order: a blank IDref is refused first, then a Null borrower key.
    if (rs.Value("IDref").toString().trimmed().isEmpty()) return MensagemSemReferencia;
    if (cod.isNull()) return MensagemDadoInvalido;
    // A field is written only when its null-ness or string form differs, so 42 and "42" count as
    // equal.
    const auto escreve = [&rs](const QString& campo, const QVariant& valor) {
        const QVariant atual = rs.Value(campo);
        if (atual.isNull() != valor.isNull() || atual.toString() != valor.toString())
            rs.Fields(campo).SetValue(valor);
    };
    escreve("IDag", cod);
    // An empty name is stored as Null.
    escreve("Nome", nome.isEmpty() ? QVariant() : QVariant(nome));
    // Only a row being added gets default dates and the Nao flag; an edited row keeps what it has.
    if (rs.Mode() == jet::EditMode::Add) {
        // A loan without a date or a flag would be in neither list of the overview.
        if (rs.Value("Data1").isNull()) rs.Fields("Data1").SetValue(DataPadrao(CampoData::Retirada, hoje));
        if (rs.Value("Data2").isNull()) rs.Fields("Data2").SetValue(DataPadrao(CampoData::Devolucao, hoje));
        // toString is empty for both Null and "", so either gets Nao.
        if (rs.Value("Devolvido").toString().isEmpty()) rs.Fields("Devolvido").SetValue(Nao);
    }
    return std::nullopt;
}

std::optional<ReferenciaEscolhida> LeReferencia(jet::Database& bd, qint32 id) {
    // The ID is passed as a parameter. A missing reference gives nullopt.
    jet::Recordset rs = bd.OpenRecordset("SELECT Numero, Autores, Titulo, Ano FROM Verbetario WHERE ID = ?",
                                         jet::RecordsetType::Snapshot, {id});
    if (rs.Eof()) return std::nullopt;
    return ReferenciaEscolhida{rs.Value("Numero"), rs.Value("Autores"), rs.Value("Titulo"), rs.Value("Ano")};
}

TeclaDevolvido EfeitoDaTecla(int keyCode) {
    switch (keyCode) {
    case 'S':
        return TeclaDevolvido::Sim;
    case 'N':
        return TeclaDevolvido::Nao;
    case 9:  // Tab
    case 37: // arrows
    case 38:
    case 39:
    case 40:
    case 46: // Delete: a selected row goes, a cell is not touched
        return TeclaDevolvido::Passa;
    default:
        // Any other key, including other letters and digits, opens the list.
        return TeclaDevolvido::AbreLista;
    }
}
