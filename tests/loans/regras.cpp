// The loans register's rules on real template databases: which loans each list holds and in what order,
// the writes of a loan row, the date checks, the rule that stores a loan, the history report's text.

#include "cadastro.h"

#include "common/OrdenaPelaColuna.h"
#include "exchange/ExportaParaExcel.h"
#include "loans/HistoricoEmprestimos.h"
#include "loans/RegrasEmprestimo.h"
#include "platform/jet/jet.h"

namespace {

using teste::Cadastro;

// Runs the statement as a Snapshot and collects its Obs column as strings in the order the rows
// come back, so each comparison below checks membership and also order; a statement with no rows
// gives an empty list.
QList<QString> Obs(jet::Database& bd, const QString& sql) {
    QList<QString> r;
    for (jet::Recordset rs = bd.OpenRecordset(sql, jet::RecordsetType::Snapshot); !rs.Eof(); rs.MoveNext())
        r << rs.Value("Obs").toString();
    return r;
}

// Eight loans on one reference, split between borrower keys 1 and 2, with flags that differ only
// in case, accent, Null or empty text. The dates are inserted out of order (mar, jan, fev), so any
// order seen in a list comes from its ORDER BY and not from insertion.
TEST_F(Cadastro, ListasDeEmprestimosPorFlagEOrdem) {
    const qint32 ref = Referencia("Livro");
    Emprestimo(ref, 1, QDate(2024, 3, 1), QDate(2024, 3, 8), "Não", "n-mar");
    Emprestimo(ref, 1, QDate(2024, 1, 1), QDate(2024, 1, 8), "não", "n-jan");
    Emprestimo(ref, 2, QDate(2024, 2, 1), QDate(2024, 2, 8), "NÃO", "n-fev");
    Emprestimo(ref, 2, QDate(2023, 5, 1), QDate(2023, 5, 8), "Sim", "s-2023");
    Emprestimo(ref, 1, QDate(2024, 5, 1), QDate(2024, 5, 8), "SIM", "s-2024");
    Emprestimo(ref, 1, QDate(2024, 6, 1), QDate(2024, 6, 8), QVariant(), "nulo");
    Emprestimo(ref, 1, QDate(2024, 7, 1), QDate(2024, 7, 8), "", "vazio");
    Emprestimo(ref, 1, QDate(2024, 8, 1), QDate(2024, 8, 8), "Nao", "sem-til");

    // Case does not matter, the accent does; a Null or empty flag is in neither list.
    EXPECT_EQ(Obs(bd(), SqlPendentes() + OrdemPendentes), QList<QString>({"n-jan", "n-fev", "n-mar"}));
    // The returned list runs newest first (2024 before 2023), the opposite of the pending list,
    // which runs oldest first (jan, fev, mar).
    EXPECT_EQ(Obs(bd(), SqlDevolvidos() + OrdemDevolvidos), QList<QString>({"s-2024", "s-2023"}));
    // A borrower's history: every loan of that key, newest first, whatever its flag.
    EXPECT_EQ(Obs(bd(), SqlHistorico(2)), QList<QString>({"n-fev", "s-2023"}));
    // Key 1 holds n-mar, n-jan, s-2024, nulo, vazio and sem-til. That makes six, so the Null,
    // empty and unaccented flags that both lists drop still show in the history.
    EXPECT_EQ(Obs(bd(), SqlHistorico(1)).size(), 6);
    // A Null key builds a whole statement that selects the loans without a borrower (none here).
    EXPECT_FALSE(SqlFichaUsuario(QVariant()).endsWith("="));
    // The card's statement is counted against agenda() and the history's against bd(). With a Null
    // key, neither finds a row.
    EXPECT_EQ(Conta(agenda(), SqlFichaUsuario(QVariant())), 0);
    EXPECT_EQ(Obs(bd(), SqlHistorico(QVariant())).size(), 0);
}

// Two rows that are equal in every field are deleted one at a time through the history set. Each
// Delete must remove exactly one row, not both matches. Requery reloads the set after the first
// Delete so that MoveFirst lands on the row that is left.
TEST_F(Cadastro, EmprestimosIguaisSaemUmPorVez) {
    const qint32 ref = Referencia("Livro");
    for (int i = 0; i < 2; ++i)
        Emprestimo(ref, 7, QDate(2024, 3, 1), QDate(2024, 3, 8), "Não", "igual", "Ana");
    jet::Recordset rs = bd().OpenRecordset(SqlHistorico(7));
    // The assertion stops the test here if the history set does not see both duplicates; the later
    // deletes depend on both being there.
    ASSERT_EQ(rs.RecordCount(), 2);
    rs.MoveFirst();
    rs.Delete();
    EXPECT_EQ(Conta(bd(), "SELECT * FROM Emprestimo"), 1);
    rs.Requery();
    rs.MoveFirst();
    rs.Delete();
    EXPECT_EQ(Conta(bd(), "SELECT * FROM Emprestimo"), 0);
}

// The history set shows the reference's columns next to the loan's own. This checks that those
// columns are read-only and that writing a loan through the set leaves every Verbetario field as
// it was.
TEST_F(Cadastro, GravarUmEmprestimoSoMudaEmprestimo) {
    const qint32 ref = Referencia("Título original", "SILVA, A.", "2001");
    Emprestimo(ref, 3, QDate(2024, 3, 1), QDate(2024, 3, 8), "Não", "nota", "Ana");
    // Reads every field of Verbetario's first row in field order, so the before and after lists
    // compare the whole reference, not just the title.
    const auto referencia = [&] {
        jet::Recordset r = bd().OpenRecordset("SELECT * FROM Verbetario", jet::RecordsetType::Snapshot);
        QVariantList v;
        for (int i = 0; i < r.FieldCount(); ++i)
            v << r.Value(i);
        return v;
    };
    const QVariantList antes = referencia();
    jet::Recordset rs = bd().OpenRecordset(SqlHistorico(3));
    // Each reference column must report writable as false. The field name is streamed so that a
    // failure names the column.
    for (const char* campo : {"Autores", "Ano", "Titulo", "Numero"})
        EXPECT_FALSE(rs.Columns()[size_t(rs.ColumnIndex(campo))].writable) << campo;
    rs.Edit();
    // The refused write throws at SetValue, yet the edit stays usable: Obs is set and Update
    // stores it afterwards.
    EXPECT_THROW(rs.Fields("Titulo").SetValue("Outro"), jet::JetError);
    rs.Fields("Obs").SetValue("nova nota");
    rs.Update();
    EXPECT_EQ(referencia(), antes);
    EXPECT_EQ(Obs(bd(), "SELECT Obs FROM Emprestimo"), QList<QString>({"nova nota"}));
}

// Nine cell values are each checked against all four members for the Retirada field, with hoje
// 10/05/2024. Unreadable text falls back to hoje with a message in the first three members.
// Seletor never warns and returns such text unchanged. A blank cell gives hoje everywhere, but
// Ficha shows no message for it. The two-digit year "29/02/24" is rejected, while the padded "
// 29/2/2024 " is accepted.
TEST(ValidaDataEmprestimo, TabelaDosQuatroMembros) {
    const QDate hoje(2024, 5, 10);
    const QDate semana(2024, 5, 17);
    const QString msgRetirada = "A Data de Retirada não é uma data válida. ex.10/05/2024.";
    const QString msgDevolucao = "A Data de Devolução não é uma data válida. ex.17/05/2024.";
    struct Caso {
        QVariant celula;
        // Per member (Pendentes, Devolvidos, Ficha, Seletor): the date stored, and whether a message shows.
        std::array<QDate, 4> fica;
        std::array<bool, 4> avisa;
    };
    // d1 is a leap day. "29/02/2024" is accepted while "31/02/2024" falls back, so the check goes
    // by the calendar and not only by the shape of the digits.
    const QDate d1(2024, 2, 29);
    const Caso casos[] = {
        {QVariant(), {hoje, hoje, hoje, hoje}, {true, true, true, false}},
        {QString(" "), {hoje, hoje, hoje, hoje}, {true, true, false, false}},
        {QString("abc"), {hoje, hoje, hoje, QDate()}, {true, true, true, false}},
        {QString("31/02/2024"), {hoje, hoje, hoje, QDate()}, {true, true, true, false}},
        {QString("12:30"), {hoje, hoje, hoje, QDate()}, {true, true, true, false}},
        {QString("29/02/24"), {hoje, hoje, hoje, QDate()}, {true, true, true, false}},
        {QString("29/02/2024"), {d1, d1, d1, QDate()}, {false, false, false, false}},
        {QString(" 29/2/2024 "), {d1, d1, d1, QDate()}, {false, false, false, false}},
        {QVariant(d1), {d1, d1, d1, d1}, {false, false, false, false}},
    };
    const MembroData membros[] = {MembroData::Pendentes, MembroData::Devolvidos, MembroData::Ficha,
                                  MembroData::Seletor};
    for (const Caso& c : casos) {
        for (int m = 0; m < 4; ++m) {
            const DataVerificada v = ValidaDataEmprestimo(membros[m], CampoData::Retirada, c.celula, hoje);
            SCOPED_TRACE(c.celula.toString().toStdString() + " / membro " + std::to_string(m));
            // The expected date chooses the branch: for example, for "abc" under Seletor, valor
            // must still be the string "abc".
            if (c.fica[size_t(m)].isValid())
                EXPECT_EQ(v.valor.toDate(), c.fica[size_t(m)]);
            else
                EXPECT_EQ(v.valor, c.celula) << "the picker leaves a given value alone";
            // The message must match exactly: the full Retirada text or an empty string.
            EXPECT_EQ(v.mensagem, c.avisa[size_t(m)] ? msgRetirada : QString());
        }
    }
    // For the Devolucao field, unreadable input falls back to hoje plus seven days, 17/05/2024,
    // and the message quotes that date as its example.
    const DataVerificada devolucao =
        ValidaDataEmprestimo(MembroData::Pendentes, CampoData::Devolucao, "x", hoje);
    EXPECT_EQ(devolucao.valor.toDate(), semana);
    EXPECT_EQ(devolucao.mensagem, msgDevolucao);
    // A blank Devolucao cell under Ficha also becomes hoje plus seven days; the message is not
    // checked here.
    EXPECT_EQ(ValidaDataEmprestimo(MembroData::Ficha, CampoData::Devolucao, " ", hoje).valor.toDate(),
              semana);
}

// The rule is called after AddNew or Edit and the field writes, and before Update. nullopt lets
// the row be stored; a returned message means the caller cancels the update.
TEST_F(Cadastro, RegraDeGravacaoComPadroes) {
    const QDate hoje(2024, 5, 10);
    const qint32 ref = Referencia("Livro");
    jet::Recordset rs = bd().OpenRecordset(SqlHistorico(5));

    // Without a reference nothing is stored.
    rs.AddNew();
    rs.Fields("Obs").SetValue("sem referência");
    // Obs is filled but IDref is empty, so the rule returns MensagemSemReferencia. CancelUpdate
    // then leaves the table with no row.
    EXPECT_EQ(AplicaRegraDeGravacao(rs, 5, "Ana", hoje), MensagemSemReferencia);
    rs.CancelUpdate();
    EXPECT_EQ(Conta(bd(), "SELECT * FROM Emprestimo"), 0);

    // An added row without dates or flag takes the defaults and the borrower; given values stay.
    rs.AddNew();
    rs.Fields("IDref").SetValue(ref);
    // With only IDref given, the rule fills Data1 with hoje, Data2 with 17/05/2024, Devolvido with
    // "Não", IDag with 5 and Nome with "Ana".
    ASSERT_EQ(AplicaRegraDeGravacao(rs, 5, "Ana", hoje), std::nullopt);
    rs.Update();
    rs.AddNew();
    rs.Fields("IDref").SetValue(ref);
    rs.Fields("Data1").SetValue(QDate(2024, 1, 2));
    rs.Fields("Devolvido").SetValue("Sim");
    // The given Data1 (02/01/2024) and "Sim" are kept. Data2 is still 17/05/2024: it is counted
    // from hoje, not from Data1, which would give 09/01/2024.
    ASSERT_EQ(AplicaRegraDeGravacao(rs, 5, "Ana", hoje), std::nullopt);
    rs.Update();
    // Ordering by Data1 puts the 02/01/2024 row before the one dated hoje, 10/05/2024, so the
    // checks below know which row is which.
    jet::Recordset g =
        bd().OpenRecordset("SELECT * FROM Emprestimo ORDER BY Data1", jet::RecordsetType::Snapshot);
    EXPECT_EQ(g.Value("Data1").toDate(), QDate(2024, 1, 2));
    // The isValid guard makes a Null Data2 fail here rather than be compared as an invalid date.
    EXPECT_TRUE(g.Value("Data2").isValid() && g.Value("Data2").toDate() == QDate(2024, 5, 17));
    EXPECT_EQ(g.Value("Devolvido").toString(), "Sim");
    g.MoveNext();
    EXPECT_EQ(g.Value("Data1").toDate(), hoje);
    EXPECT_EQ(g.Value("Data2").toDate(), QDate(2024, 5, 17));
    EXPECT_EQ(g.Value("Devolvido").toString(), "Não");
    EXPECT_EQ(g.Value("IDag").toInt(), 5);
    EXPECT_EQ(g.Value("Nome").toString(), "Ana");

    // An existing loan takes the card's name again; a card without a borrower stores nothing.
    rs.Requery();
    rs.MoveFirst();
    rs.Edit();
    ASSERT_EQ(AplicaRegraDeGravacao(rs, 5, "Ana Maria", hoje), std::nullopt);
    rs.Update();
    EXPECT_EQ(Conta(bd(), "SELECT * FROM Emprestimo WHERE Nome = 'Ana Maria'"), 1);
    // On the same row, a Null key with an empty name gives MensagemDadoInvalido, and CancelUpdate
    // keeps the stored values.
    rs.Edit();
    EXPECT_EQ(AplicaRegraDeGravacao(rs, QVariant(), "", hoje), MensagemDadoInvalido);
    rs.CancelUpdate();
}

// Keys only grow. After the highest key is deleted, the next new borrower still gets a key above
// it. The two unnamed borrowers that remain show that CriaUsuario stores rows with a Null Nome.
TEST_F(Cadastro, ChaveDeUsuarioNuncaReaproveitada) {
    const qint32 primeiro = CriaUsuario(agenda(), bd());
    const qint32 segundo = CriaUsuario(agenda(), bd());
    EXPECT_GT(segundo, primeiro);
    agenda().Execute("DELETE FROM Agenda WHERE COD = ?", {segundo});
    EXPECT_GT(CriaUsuario(agenda(), bd()), segundo);
    EXPECT_EQ(Conta(agenda(), "SELECT * FROM Agenda WHERE Nome Is Null"), 2) << "empty borrowers stay";
}

TEST_F(Cadastro, SeletorLeAReferenciaPorParametro) {
    // The title holds a quote, braces and a backslash; reading by parameter must return it byte
    // for byte. ref + 1 has no row, so the result is empty.
    const qint32 ref = Referencia("O'Brien {e} \\ outros", "SOUZA, B.", "1999");
    const std::optional<ReferenciaEscolhida> r = LeReferencia(bd(), ref);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->titulo.toString(), "O'Brien {e} \\ outros");
    EXPECT_EQ(r->numero.toInt(), 1);
    EXPECT_FALSE(LeReferencia(bd(), ref + 1));
}

// There are sixteen columns, 0 to 15. Field names with spaces, a hyphen or the word End come in
// brackets. The descending form is always the ascending one followed by " DESC".
TEST(OrdenacaoDosEmprestimos, ChavesDosUsuarios) {
    // One key per column of the borrower list, the column's own field.
    const char* chaves[] = {"Nome", "[End resid]", "[End Com]", "Bairro",   "Cidade", "UF",
                            "CEP",  "País",        "Tel1",      "obs1",     "Tel2",   "obs2",
                            "Tel3", "obs3",        "[e-mail]",  "Categoria"};
    for (int coluna = 0; coluna < int(std::size(chaves)); ++coluna) {
        const std::optional<ParDeOrdem> ordem = OrdemDaColunaUsuarios(coluna);
        ASSERT_TRUE(ordem) << coluna;
        EXPECT_EQ(ordem->ascendente, " ORDER BY " + QString::fromUtf8(chaves[coluna])) << coluna;
        EXPECT_EQ(ordem->descendente, ordem->ascendente + " DESC") << coluna;
    }
}

// The expectations show the toggle: when the current statement equals the base plus a column's
// ascending order, the click gives descending; otherwise it gives ascending. Column 16 is past the
// last key. For pending column 4, the statement comes back unchanged.
TEST(OrdenacaoDosEmprestimos, PrimeiroCliqueDasListas) {
    // The borrower list loads by name: its first click on "Nome" sorts descending.
    const QString usuarios = SqlBaseUsuarios + OrdemInicialUsuarios;
    EXPECT_EQ(OrdenaPelaColuna(SqlBaseUsuarios, usuarios, OrdemDaColunaUsuarios(0)),
              SqlBaseUsuarios + " ORDER BY Nome DESC");
    EXPECT_EQ(OrdenaPelaColuna(SqlBaseUsuarios, usuarios, OrdemDaColunaUsuarios(14)),
              SqlBaseUsuarios + " ORDER BY [e-mail]");
    EXPECT_FALSE(OrdemDaColunaUsuarios(16));
    // The pending list's load-time order is written otherwise: the first click sorts ascending.
    const QString pendentes = SqlPendentes() + OrdemPendentes;
    const QString um = OrdenaPelaColuna(SqlPendentes(), pendentes, OrdemDaColunaEmprestimos(1));
    EXPECT_EQ(um, SqlPendentes() + " ORDER BY data1");
    EXPECT_EQ(OrdenaPelaColuna(SqlPendentes(), um, OrdemDaColunaEmprestimos(1)),
              SqlPendentes() + " ORDER BY data1 DESC");
    EXPECT_EQ(OrdenaPelaColuna(SqlPendentes(), pendentes, OrdemDaColunaEmprestimos(4)), pendentes);
}

// Only 'S' and 'N' set the flag. The four listed codes pass through to the cell, and every other
// key shown opens the list.
TEST(TeclasDoDevolvido, Tabela) {
    const std::pair<int, TeclaDevolvido> casos[] = {
        {'S', TeclaDevolvido::Sim},       {'N', TeclaDevolvido::Nao},       {9, TeclaDevolvido::Passa},
        {37, TeclaDevolvido::Passa},      {40, TeclaDevolvido::Passa},      {46, TeclaDevolvido::Passa},
        {'X', TeclaDevolvido::AbreLista}, {'1', TeclaDevolvido::AbreLista}, {32, TeclaDevolvido::AbreLista},
        {13, TeclaDevolvido::AbreLista},  {8, TeclaDevolvido::AbreLista},
    };
    for (const auto& [tecla, efeito] : casos)
        EXPECT_EQ(EfeitoDaTecla(tecla), efeito) << tecla;
}

TEST(HistoricoRtf, EscapesDosValores) {
    const std::pair<QString, QString> casos[] = {
        {"a\\b", "a\\\\b"},
        {"{x}", "\\{x\\}"},
        {"João Ç", "João Ç"},
        {"“aspas” 'simples'", "“aspas” 'simples'"}, // Windows-1252 has the curly quotes
        {"Ω ≠", "\\u937? \\u8800?"},
        {"linha\r\nnova\tcoluna", "linha\r\nnova\tcoluna"},
        {"+55 (11) 100%", "+55 (11) 100%"},
    };
    for (const auto& [valor, escrito] : casos)
        EXPECT_EQ(EscapaValorHistorico(valor), escrito) << valor.toStdString();
}

// The March loan points at ref + 1, which has no reference row, so its reference line comes out
// empty ("N°:\t . "). Loans run newest first, each after a rule of 137 dashes. The name's braces
// and the notes' backslash come out escaped, and empty phones still get their tab.
TEST_F(Cadastro, HistoricoDeDoisEmprestimos) {
    const qint32 ref = Referencia("Dom Casmurro", "ASSIS, M.", "1899");
    Emprestimo(ref, 4, QDate(2024, 1, 5), QDate(2024, 1, 12), "Sim", "primeiro", "Ana {A}");
    Emprestimo(ref + 1, 4, QDate(2024, 3, 1), QDate(2024, 3, 8), "Não", QString(), "Ana {A}");
    const std::vector<EmprestimoHistorico> linhas = LeHistorico(bd(), SqlHistorico(4));
    ASSERT_EQ(linhas.size(), 2u);
    ContatoHistorico c;
    c.nome = "Ana {A}";
    c.categoria = "Aluno";
    c.cidade = "São Paulo";
    c.uf = "SP";
    c.tel = {"+55 (11) 5555-0100", "", ""};
    c.obs = {"Celular", "", ""};
    c.notas = "c:\\dados";
    const QString regua(137, u'-');
    const QString esperado =
        "{\\rtf1 \\fs18 \\b HISTÓRICO DE EMPRÉSTIMOS \\b0 "
        " \\par \\par \\b Nome: \\b0 Ana \\{A\\}"
        " \\par \\b Categoria: \\b0 Aluno"
        " \\par \\b Endereço Residencial: \\b0 "
        " \\par \\b Endereço Comercial: \\b0 "
        " \\par \\b Bairro: \\b0 \t \\b Localidade: \\b0 São Paulo / SP\t\t \\b CEP: \\b0 "
        " \\par \\b E-mail: \\b0 "
        " \\par \\b Tel1: \\b0 +55 (11) 5555-0100\tCelular"
        " \\par \\b Tel2: \\b0 \t"
        " \\par \\b Tel3: \\b0 \t"
        " \\par \\b OBS. \\b0 c:\\\\dados"
        " \\par \\par " +
        regua +
        " \\par \\par \\b Data do Empréstimo: \\b0 01/03/2024\t\\b Data de Devolução: \\b0 08/03/2024\t"
        "\\b Devolvido: Não \\b0 "
        " \\par \\b Observações: \\b0 "
        " \\par \\b Referência \\b0 N°:\t . "
        " \\par \\par " +
        regua +
        " \\par \\par \\b Data do Empréstimo: \\b0 05/01/2024\t\\b Data de Devolução: \\b0 12/01/2024\t"
        "\\b Devolvido: Sim \\b0 "
        " \\par \\b Observações: \\b0 primeiro"
        " \\par \\b Referência \\b0 N°:1\tASSIS, M. 1899. Dom Casmurro"
        " }";
    EXPECT_EQ(HistoricoRtf(c, linhas), esperado);
}

} // namespace
