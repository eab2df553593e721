// The citation runs as the commands make them: which references, which templates, the messages, and the
// document that reaches the report window, read back by our reader and by unrtf.

#include "ambientecitacoes.h"

#include "citations/CitacoesDeLista.h"
#include "citations/ComandosCitacao.h"
#include "citations/Corridas.h"
#include "citations/FormataCitacoes.h"
#include "citations/FrmRTF.h"
#include "citations/ModeloCitacao.h"
#include "citations/TextoRtf.h"
#include "common/Global.h"
#include "common/ModCombo.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/jet/jet.h"
#include "platform/rtf/TextoPlano.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <optional>

namespace {

using teste::AmbienteCitacoes;

// Message expected from a menu run whose filters leave no reference; FiltrosDoMenu scripts it only
// for the cases that expect an empty report.
const QString semFiltros = QStringLiteral("Nenhuma referência atende aos requisitos filtrados.");

// Fixture for runs that reach the report window: it builds styles and references through
// AmbienteCitacoes and reads the FrmRTF window back as plain text or as RTF.
class Corridas : public AmbienteCitacoes {
protected:
    // A style "Teste" whose templates name the reference by its number.
    void EstiloDeTeste() {
        // Type 0 holds the general template and type 1 its own, so a type-1 reference renders as
        // "livro …" and any other type falls back to "geral …".
        Estilo("Teste", 0, Modelo("geral <Autor(es)> <Obra Principal>"));
        Estilo("Teste", 1, Modelo("livro <Autor(es)>"));
    }
    // The text of the open report window; "" when there is none.
    static QString Relatorio() {
        // The cast assumes whatever form is registered as "FrmRTF" is an FrmRTF; a window that
        // exists but is hidden also yields "", so a run that ended in a message box reads as
        // empty.
        auto* janela = static_cast<FrmRTF*>(forms::FindForm("FrmRTF"));
        return janela && janela->isVisible() ? janela->Remis->Text() : QString();
    }
    // Unlike Relatorio, it returns the raw RTF even of a hidden window, so tests can look for
    // paragraph separators and font names that plain text would hide.
    static QString RelatorioRtf() {
        auto* janela = static_cast<FrmRTF*>(forms::FindForm("FrmRTF"));
        return janela ? janela->Remis->TextRTF() : QString();
    }
    // Blanks and line ends made one blank, the way text is compared across readers.
    static QString Simples(QString texto) { return texto.simplified(); }
};

// FormataCitacoes over n references of type 1 must count n, emit one separator per citation and
// keep the Numero order; for n = 3 the text is "livro A1 livro A2 livro A3".
TEST_F(Corridas, CadaReferenciaUmaVezNaOrdemComSeparador) {
    EstiloDeTeste();
    for (int n : {1, 2, 3, 4, 7}) {
        SCOPED_TRACE(n);
        // Each pass starts from an empty table; without the delete, the pass for n = 2 would also
        // see the reference left by n = 1 and count 3.
        G().BdPrincipal.Execute("DELETE FROM Verbetario");
        for (int i = 1; i <= n; ++i)
            Referencia(1, {{"Autores", QString("A%1").arg(i)}});
        jet::Recordset linhas = G().BdPrincipal.OpenRecordset("SELECT * FROM relat2 ORDER BY Numero",
                                                              jet::RecordsetType::ForwardOnly);
        const Citacoes c = FormataCitacoes(G().BdPrincipal, linhas, ModelosCitacao::DoEstilo("Teste"));
        EXPECT_EQ(c.referencias, n);
        // The separator follows every citation, the last one included, so its count equals the
        // number of references.
        EXPECT_EQ(c.documento.count("\\par }\r\n\\par \r\n"), n);
        QStringList esperado;
        for (int i = 1; i <= n; ++i)
            esperado << QString("livro A%1").arg(i);
        // Simples collapses the blanks and line ends the reader produces, so the citations joined
        // by single spaces can be compared directly.
        EXPECT_EQ(Simples(rtf::TextoPlano(c.documento)), esperado.join(" "));
    }
}

// A type without its own template is rendered with the general template and the general field
// list, not with the field names of its own type.
TEST_F(Corridas, TipoSemModeloUsaOModeloGeralComALista0) {
    EstiloDeTeste();
    // Type 3 has no template of its own in "Teste": the general one, whose list knows "Obra Principal" but
    // not "Título do Livro", the field type 3 calls by that name.
    Estilo("Teste", 0, Modelo("geral <Autor(es)>, <Obra Principal> <T\\'edtulo do Livro>"));
    Referencia(3, {{"Autores", "B"}, {"Titulo do Livro", "Obra"}});
    jet::Recordset linhas =
        G().BdPrincipal.OpenRecordset("SELECT * FROM relat2", jet::RecordsetType::ForwardOnly);
    const Citacoes c = FormataCitacoes(G().BdPrincipal, linhas, ModelosCitacao::DoEstilo("Teste"));
    // Marks the general list knows are replaced, and "Obra Principal" reads the book's title. The
    // mark it does not know stays in the text literally, brackets and all.
    EXPECT_EQ(Simples(rtf::TextoPlano(c.documento)), "geral B, Obra <Título do Livro>");
}

// Each broken style must end in a message box and leave no report window behind.
TEST_F(Corridas, FalhasDoEstiloSaoRelatadasSemRelatorio) {
    Referencia(1, {{"Autores", "A"}});
    struct Caso {
        const char* nome;
        QVariant modelo;
        QString mensagem;
    };
    // In the first case only a type-5 template exists, so the type-1 reference has neither its own
    // template nor a general one. In the second case the general template is a Null string.
    for (const Caso& caso : {Caso{"sem modelo", {}, "não tem modelo para o tipo 1"},
                             Caso{"modelo Null", QVariant(QMetaType(QMetaType::QString)), "está vazio"}}) {
        SCOPED_TRACE(caso.nome);
        // The style is cleared on each pass so the second case does not also see the type-5 row
        // stored by the first.
        G().BdPrincipal.Execute("DELETE FROM Estilos WHERE Estilo = 'Outro'");
        if (caso.modelo.isValid())
            Estilo("Outro", 0, caso.modelo);
        else
            Estilo("Outro", 5, Modelo("x"));
        teste::UiRoteirizada ui;
        // Scripts the expected message and the answer vbOK; the run below must raise exactly this
        // box.
        ui->ExpectMsgBox(caso.mensagem, shell::vbOK);
        GeraCitacoesDoMenu("Outro", std::nullopt, std::nullopt);
        // The last prompt must carry plain vbOKOnly, with no icon flag added to the buttons.
        EXPECT_EQ(ui->Prompts().back().buttons, shell::vbOKOnly) << "sem ícone";
        EXPECT_FALSE((forms::Find<FrmRTF>() != nullptr));
    }
}

TEST_F(Corridas, FiltrosDoMenu) {
    EstiloDeTeste();
    // Two references of type 1 and one of type 2; the type-2 one has no template of its own in
    // "Teste", so it renders with the general template.
    const qint32 a = Referencia(1, {{"Autores", "A"}});
    const qint32 b = Referencia(2, {{"Autores", "B"}});
    const qint32 c = Referencia(1, {{"Autores", "C"}});
    const int projeto = Projeto("Projeto", {a, b});
    const int vazio = Projeto("Vazio", {});
    // Its one reference was deleted afterwards: the link went with it.
    const int perdido = Projeto("Perdido", {c});
    Referencia(1, {{"Autores", "C"}});
    // The second "C" keeps "livro C" in the unfiltered result, while "Perdido" loses its only link
    // and becomes an empty project.
    G().BdPrincipal.Execute("DELETE FROM Verbetario WHERE ID = ?", {c});
    struct Caso {
        std::optional<int> tipo, projeto;
        QString texto;
    };
    // The six cases are: no filter gives all three; type 1 gives A and C; the project gives A and
    // B; type 2 within the project gives B alone; the empty and the orphaned projects give
    // nothing.
    for (const Caso& caso :
         {Caso{std::nullopt, std::nullopt, "livro A geral B livro C"},
          Caso{1, std::nullopt, "livro A livro C"}, Caso{std::nullopt, projeto, "livro A geral B"},
          Caso{2, projeto, "geral B"}, Caso{std::nullopt, vazio, ""}, Caso{std::nullopt, perdido, ""}}) {
        SCOPED_TRACE(QString("tipo %1 projeto %2")
                         .arg(caso.tipo.value_or(-1))
                         .arg(caso.projeto.value_or(-1))
                         .toStdString());
        // Destroying the forms keeps a window from the previous case from being read as this
        // case's report, so an empty result really means no report.
        forms::DestroyAllForms();
        teste::UiRoteirizada ui;
        // The no-match message is scripted only for the cases that expect an empty report.
        if (caso.texto.isEmpty()) ui->ExpectMsgBox(semFiltros, shell::vbOK);
        GeraCitacoesDoMenu("Teste", caso.tipo, caso.projeto);
        EXPECT_EQ(Simples(Relatorio()), caso.texto);
        if (!caso.texto.isEmpty()) {
            // A successful filtered run records the text report mode and shows the busy cursor at
            // least once while it formats.
            EXPECT_EQ(G().ModoRelatorio, ModoRelatorio::Texto);
            EXPECT_GE(ui->MaxBusyDepth(), 1) << "ampulheta durante a corrida";
        }
    }
}

// The main window's run reads only the columns of the style's templates: the same document as from all the
// columns, in the same order, for each filter. Templates without marks read the type alone, which an index
// holds: the rows must still come in the table's order, not the index's.
TEST_F(Corridas, ColunasDoEstiloDaoOMesmoDocumento) {
    EstiloDeTeste();
    // "SoTipo" templates have no marks at all, so their runs read only the Tipo column.
    Estilo("SoTipo", 0, Modelo("geral"));
    Estilo("SoTipo", 1, Modelo("um"));
    Estilo("SoTipo", 2, Modelo("dois"));
    const qint32 a = Referencia(2, {{"Autores", "A"}});
    const qint32 b = Referencia(1, {{"Autores", "B"}, {"Titulo do Livro", "Obra"}});
    const qint32 c = Referencia(3, {{"Autores", "C"}});
    Referencia(2, {{"Autores", "D"}});
    // The links are stored in the order c, a, b, which differs from the table's order, so any
    // reordering by the link table would show up in the document.
    const int projeto = Projeto("Projeto", {c, a, b});
    jet::Database& bd = G().BdPrincipal;
    EXPECT_EQ(ColunasDeRelat2(bd, "SoTipo"), QStringList{"Tipo"});
    // Two styles, two type filters and two project filters give eight combinations, each compared
    // on its own.
    for (const QString estilo : {"Teste", "SoTipo"})
        for (const std::optional<int> tipo : {std::optional<int>(), std::optional<int>(2)})
            for (const std::optional<int> doProjeto : {std::optional<int>(), std::optional<int>(projeto)}) {
                SCOPED_TRACE(QString("%1 tipo %2 projeto %3")
                                 .arg(estilo)
                                 .arg(tipo.value_or(-1))
                                 .arg(doProjeto.value_or(-1))
                                 .toStdString());
                jet::Recordset todas = LinhasDoMenu(bd, tipo, doProjeto);
                jet::Recordset poucas = LinhasDoMenuParaOEstilo(bd, tipo, doProjeto, estilo);
                // The narrowed query must really drop columns, or the equality below would prove
                // nothing.
                EXPECT_LT(poucas.FieldCount(), todas.FieldCount());
                const ModelosCitacao modelos = ModelosCitacao::DoEstilo(estilo);
                // Both documents are compared as std::string so that a mismatch prints the two
                // documents in full.
                EXPECT_EQ(FormataCitacoes(bd, poucas, modelos).documento.toStdString(),
                          FormataCitacoes(bd, todas, modelos).documento.toStdString());
            }
}

// The keyword list is rebuilt before the menu's run only when the style's templates cite the keywords: a
// style that does not leaves PClist as it stood, and the next run that cites them finds them current.
TEST_F(Corridas, ListaDePalavrasSoParaOEstiloQueACita) {
    EstiloDeTeste();
    // "Chaves" cites the keywords in both its general and its type-1 template.
    Estilo("Chaves", 0, Modelo("chaves <Palavras-Chave>"));
    Estilo("Chaves", 1, Modelo("chaves <Palavras-Chave>"));
    jet::Database& bd = G().BdPrincipal;
    const qint32 id = Referencia(1, {{"Autores", "A"}});
    bd.Execute("INSERT INTO Palavras_Chave (Verbetario, [Palavras-Chave]) VALUES (?, 'nova'), (?, 'outra')",
               {id, id});
    // A stale value is stored under the reference's ID, and the flag below marks the list as not
    // current. This way only the style decides whether the list is rebuilt.
    bd.Execute("INSERT INTO PClist (ID, PCS) VALUES (?, 'velha')", {id});
    G().PClistEmDia = false;
    // The lambda reads PCS from the first row of PClist; with one reference there is one row.
    const auto lista = [&] {
        return bd.OpenRecordset("SELECT PCS FROM PClist", jet::RecordsetType::Snapshot).Fields(0).Value();
    };
    GeraCitacoesDoMenu("Teste", std::nullopt, std::nullopt);
    EXPECT_EQ(Simples(Relatorio()), "livro A");
    // The "Teste" run must leave the stale list untouched.
    EXPECT_EQ(lista(), "velha");
    GeraCitacoesDoMenu("Chaves", std::nullopt, std::nullopt);
    EXPECT_EQ(Simples(Relatorio()), "chaves nova, outra");
    // The run that cites keywords rebuilds the list from Palavras_Chave, joined with ", ".
    EXPECT_EQ(lista(), "nova, outra");
}

TEST_F(Corridas, SemEstiloEPseudoEstilo) {
    Referencia(1, {{"NormPers", Documento("armazenada")}});
    {
        // The scripted UI lives in its own block, so its expectations end before the loop.
        teste::UiRoteirizada ui;
        ui->ExpectMsgBox("Escolha um estilo!", shell::vbOK);
        // An empty style name stops the run with a message and produces no report.
        GeraCitacoesDoMenu("", std::nullopt, std::nullopt);
    }
    struct Caso {
        std::optional<int> tipo, projeto;
        ModoRelatorio modo;
    };
    // The project links ID 1, taken here as the ID of the reference inserted above.
    const int projeto = Projeto("P", {1});
    // The personalized pseudo-style picks its report mode from the filters: none gives Geral, a
    // type gives Tipo, a project gives Projeto, and both give TipoProjeto.
    for (const Caso& caso :
         {Caso{std::nullopt, std::nullopt, ModoRelatorio::Geral}, Caso{1, std::nullopt, ModoRelatorio::Tipo},
          Caso{std::nullopt, projeto, ModoRelatorio::Projeto},
          Caso{1, projeto, ModoRelatorio::TipoProjeto}}) {
        SCOPED_TRACE(int(caso.modo));
        teste::UiRoteirizada ui;
        GeraCitacoesDoMenu("normalização personalizada", caso.tipo, caso.projeto);
        EXPECT_EQ(G().ModoRelatorio, caso.modo);
        // TipoRelatorio keeps the type filter, or 0 when there is none.
        EXPECT_EQ(G().TipoRelatorio, caso.tipo.value_or(0));
        EXPECT_TRUE(Relatorio().contains("armazenada"));
    }
}

TEST_F(Corridas, ListasDasJanelas) {
    EstiloDeTeste();
    Referencia(1, {{"Autores", "Z"}, {"NormPers", "guardada Z"}});
    Referencia(1, {{"Autores", "M"}, {"NormPers", "guardada M"}});
    // "Z" is inserted before "M", so "M" coming first shows that the list's own ORDER BY decides
    // the order.
    const QString fonte = "SELECT * FROM relat2 ORDER BY Autores";
    {
        teste::UiRoteirizada ui;
        GeraCitacoesDaLista("Teste", fonte, "Não há referências na consulta.");
        EXPECT_EQ(Simples(Relatorio()), "livro M livro Z") << "na ordem da lista";
    }
    {
        teste::UiRoteirizada ui;
        // The list run of the pseudo-style records the Lista mode and the SQL it came from, and
        // shows the stored NormPers texts.
        GeraCitacoesDaLista(NormalizacaoPersonalizada, fonte, "Não há referências na consulta.");
        EXPECT_EQ(G().ModoRelatorio, ModoRelatorio::Lista);
        EXPECT_EQ(G().SqlRelatorio, fonte);
        EXPECT_EQ(Simples(Relatorio()), "guardada M guardada Z");
    }
    {
        // A project's list without links is one row without type.
        teste::UiRoteirizada ui;
        ui->ExpectMsgBox("Não há referências para as citações.", shell::vbOK);
        // The false join condition leaves every relat2 column Null. The query is run again after
        // Projeto adds a row: both runs must end in the caller's message and produce no report.
        GeraCitacoesDaLista("Teste", "SELECT relat2.* FROM Projetos LEFT JOIN relat2 ON 1 = 0",
                            "Não há referências para as citações.");
    }
    Projeto("P", {});
    {
        teste::UiRoteirizada ui;
        ui->ExpectMsgBox("Não há referências para as citações.", shell::vbOK);
        GeraCitacoesDaLista("Teste", "SELECT relat2.* FROM Projetos LEFT JOIN relat2 ON 1 = 0",
                            "Não há referências para as citações.");
    }
}

TEST_F(Corridas, TesteDoModeloFormataAteDez) {
    // There are 25 references of type 1 and 3 of type 2, so the cap of ten shows for type 1 and
    // type 0, while type 2 renders all three.
    for (int i = 0; i < 25; ++i)
        Referencia(1, {{"Autores", "L"}});
    for (int i = 0; i < 3; ++i)
        Referencia(2, {{"Autores", "P"}});
    struct Caso {
        int tipo;
        int quantas;
    };
    for (const Caso& caso : {Caso{1, 10}, Caso{2, 3}, Caso{0, 10}}) {
        SCOPED_TRACE(caso.tipo);
        teste::UiRoteirizada ui;
        // The template puts one ';' in each citation, so counting ';' in the report counts the
        // citations.
        TestaModelo(Modelo("[<Autor(es)>]; "), caso.tipo);
        EXPECT_EQ(Relatorio().count(';'), caso.quantas);
        // Unlike FormataCitacoes, the template test joins its citations without the paragraph
        // separator.
        EXPECT_FALSE(RelatorioRtf().contains("\\par \r\n\\par")) << "sem separadores";
    }
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox("Não há referências deste tipo inseridas! \rImpossível testar! ", shell::vbOK);
    // A type with no references stops the test with a message instead of opening a report.
    TestaModelo(Modelo("x"), 5);
}

TEST_F(Corridas, CitacaoPadrao) {
    jet::Database& bd = G().BdPrincipal;
    const qint32 livro = Referencia(1, {{"Autores", "SILVA, João"},
                                        {"TituloRTF", Documento("Casa-grande")},
                                        {"Edicao", "2"},
                                        {"Local da Publicacao", "Recife"},
                                        {"Editora/Revista/Jornal/Tese", "Atlas"},
                                        {"Ano", "2001"},
                                        {"Paginas", "320"}});
    // The standard citation of one reference uses the "Padrão" style and is a single RTF document
    // with no trailing separator.
    const QString citacao = CitacaoPadrao(bd, livro);
    EXPECT_TRUE(citacao.startsWith(InicioRtf));
    EXPECT_FALSE(citacao.contains("\\par \r\n\\par")) << "sem separador";
    EXPECT_EQ(Simples(rtf::TextoPlano(citacao)),
              "SILVA, João Casa-grande. 2. ed. Recife: Atlas, 2001. 320 p.");

    // A type without its template in "Padrão" takes the general one, with the general field list.
    bd.Execute("DELETE FROM Estilos WHERE Estilo = 'Padrão' AND Tipo = 1");
    bd.Execute("UPDATE Verbetario SET Editores = 'ed. Lima' WHERE ID = ?", {livro});
    // With the general template, Editores appears as its own element and the pages print as "p.
    // 320" instead of "320 p.".
    EXPECT_EQ(Simples(rtf::TextoPlano(CitacaoPadrao(bd, livro))),
              "SILVA, João Casa-grande. ed. Lima. 2. ed. Recife: Atlas, 2001. p. 320.");

    // An unknown ID yields only the RTF opening, closed: an empty document, not an error.
    EXPECT_EQ(CitacaoPadrao(bd, 12345), InicioRtf + " } ");
    bd.Execute("DELETE FROM Estilos WHERE Estilo = 'Padrão' AND Tipo = 0");
    // With both the type's own and the general "Padrão" template gone, the call throws instead of
    // returning text.
    EXPECT_THROW(CitacaoPadrao(bd, livro), ErroCitacao);
}

TEST_F(Corridas, DocumentoLidoPorNossoLeitorEPeloUnrtf) {
    const QStringList esperadas = {
        "ANDRADE, Carlos Drummond de Alguma poesia. Belo Horizonte: Pindorama, 1930.",
        "LISPECTOR, Clarice A hora da estrela {ed. especial}. Rio de Janeiro: José Olympio, 1977.",
        "SOUZA, Ana Variações sobre Σ. São Paulo: Ática, 1990.",
    };
    Referencia(1, {{"Autores", "ANDRADE, Carlos Drummond de"},
                   {"TituloRTF", Documento("Alguma poesia")},
                   {"Local da Publicacao", "Belo Horizonte"},
                   {"Editora/Revista/Jornal/Tese", "Pindorama"},
                   {"Ano", "1930"}});
    // This title is stored as plain text with literal braces, so the run must escape them for both
    // readers to show "{ed. especial}".
    Referencia(1, {{"Autores", "LISPECTOR, Clarice"},
                   {"TituloRTF", "A hora da estrela {ed. especial}"},
                   {"Local da Publicacao", "Rio de Janeiro"},
                   {"Editora/Revista/Jornal/Tese", "José Olympio"},
                   {"Ano", "1977"}});
    // The title is RTF with escaped characters and a word in font \f1. Our reader turns that word
    // into Σ, while unrtf gives its raw byte.
    Referencia(1, {{"Autores", "SOUZA, Ana"},
                   {"TituloRTF", Documento("Varia\\'e7\\'f5es sobre \\f1 S\\f0")},
                   {"Local da Publicacao", "São Paulo"},
                   {"Editora/Revista/Jornal/Tese", "Ática"},
                   {"Ano", "1990"}});
    teste::UiRoteirizada ui;
    GeraCitacoesDoMenu("Padrão", std::nullopt, std::nullopt);
    EXPECT_EQ(Simples(Relatorio()), esperadas.join(" ")) << "a janela mostra o documento";

    // The run's own document, as formatted.
    jet::Recordset linhas =
        G().BdPrincipal.OpenRecordset("SELECT * FROM relat2", jet::RecordsetType::ForwardOnly);
    const QString documento =
        FormataCitacoes(G().BdPrincipal, linhas, ModelosCitacao::DoEstilo("Padrão")).documento;
    EXPECT_EQ(Simples(rtf::TextoPlano(documento)), esperadas.join(" "));
    // ASSERT stops at the first character of 0x80 or above, since every non-ASCII character must
    // reach the document as an RTF escape.
    for (QChar c : documento)
        ASSERT_LT(c.unicode(), 0x80) << "documento só em ASCII";

    const QString arquivo = pasta.Caminho("citacoes.rtf");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Every character is below 0x80, so Latin-1 writes each one as a single unchanged byte.
    f.write(documento.toLatin1());
    f.close();
    QProcess unrtf;
    unrtf.start("unrtf", {"--text", arquivo});
    // If unrtf is missing, fails or takes more than ten seconds, the test is skipped rather than
    // failed.
    if (!unrtf.waitForFinished(10000) || unrtf.exitCode() != 0) GTEST_SKIP() << "unrtf indisponível";
    // unrtf writes Windows-1252 and interleaves its own "###" remarks, which run to the end of their line.
    QString lido = QString::fromLatin1(unrtf.readAllStandardOutput());
    // Runs of five or more hyphens are blanked as well, so they don't run into the citations'
    // text.
    lido.replace(QRegularExpression("###[^\n]*"), " ").replace(QRegularExpression("-{5,}"), " ");
    for (QString citacao : esperadas) {
        // Symbol-font text is its byte to unrtf: S for sigma.
        citacao.replace("Σ", "S");
        EXPECT_TRUE(Simples(lido).contains(citacao)) << citacao.toStdString() << "\nem\n"
                                                     << lido.toStdString();
    }
}

TEST_F(Corridas, RelatorioUsaArialNoLugarDeMsSansSerif) {
    // The template is raw RTF that names MS Sans Serif in its font table; it is not built with
    // Modelo.
    Estilo("Fonte", 0, "{\\rtf1{\\fonttbl{\\f0 MS Sans Serif;}}\\f0 <Autor(es)>\\par }");
    Referencia(1, {{"Autores", "A"}});
    teste::UiRoteirizada ui;
    GeraCitacoesDoMenu("Fonte", std::nullopt, std::nullopt);
    // The report's RTF must not name that font in any case of letters, while the text itself comes
    // through unchanged.
    EXPECT_FALSE(RelatorioRtf().contains("Sans Serif", Qt::CaseInsensitive));
    EXPECT_EQ(Simples(Relatorio()), "A");
}

} // namespace
