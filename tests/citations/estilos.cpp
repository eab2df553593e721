// Citation styles without a window: which names a new style may take, copying and deleting styles, storing
// a type's template, the summary of a style's templates, and the capitals command of the template editor.

#include "ambientecitacoes.h"

#include "citations/Estilos.h"
#include "citations/TextoRtf.h"
#include "common/Global.h"
#include "platform/jet/jet.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/TextoPlano.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using teste::AmbienteCitacoes;

// Fixture for style operations called directly on the main database; no window is involved.
class Estilos : public AmbienteCitacoes {
protected:
    jet::Database& Bd() { return G().BdPrincipal; }
    // Counts the rows stored under the style name, so a test can check what a delete left behind.
    int Linhas(const QString& estilo) {
        return jet::Database(Bd())
            .OpenRecordset("SELECT COUNT(*) FROM Estilos WHERE Estilo = ?", jet::RecordsetType::Snapshot,
                           {estilo})
            .Value(0)
            .toInt();
    }
    // Every (type, template) of the style, by type.
    QList<QPair<int, QString>> Modelos(const QString& estilo) {
        QList<QPair<int, QString>> modelos;
        // Ordering by Tipo makes the lists of two styles comparable element by element.
        for (jet::Recordset rs = Bd().OpenRecordset("SELECT Tipo, Formatacao FROM Estilos WHERE Estilo = ? "
                                                    "ORDER BY Tipo",
                                                    jet::RecordsetType::Snapshot, {estilo});
             !rs.Eof(); rs.MoveNext())
            modelos.append({rs.Value(0).toInt(), rs.Value(1).toString()});
        return modelos;
    }
};

TEST_F(Estilos, NomesDeNovosEstilos) {
    // The stored name has a quote, brackets and an asterisk, so the duplicate check must treat
    // them as plain characters: "o'brien [1] *" must clash with it and "D'Ávila [2] *" must not.
    Estilo("O'Brien [1] *", 1, Modelo("x"));
    // "Ação " has five characters, so forty copies make 200, which is still valid; 256 is too
    // long.
    const QString longo200 = QString("Ação ").repeated(40);
    struct Caso {
        QString nome;
        bool distinto;
        NomeDeEstilo esperado;
    };
    // Names are trimmed and compared without regard to case but with regard to accents. The
    // reserved name is refused whatever the flag, and the flag set to false skips only the
    // duplicate check.
    const QList<Caso> casos = {
        {"", true, NomeDeEstilo::Vazio},
        {"   ", false, NomeDeEstilo::Vazio},
        {"Normalização Personalizada", false, NomeDeEstilo::Reservado},
        {"  NORMALIZAÇÃO personalizada ", true, NomeDeEstilo::Reservado},
        {"PADRÃO", true, NomeDeEstilo::Duplicado},
        {" padrão ", true, NomeDeEstilo::Duplicado},
        {"padrão", false, NomeDeEstilo::Valido}, // "Novo Estilo" opens the existing style
        {"Padrao", true, NomeDeEstilo::Valido},  // accents count
        {"o'brien [1] *", true, NomeDeEstilo::Duplicado},
        {"D'Ávila [2] *", true, NomeDeEstilo::Valido},
        {longo200, true, NomeDeEstilo::Valido},
        {QString(256, u'x'), true, NomeDeEstilo::Longo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_EQ(AvaliaNomeNovo(Bd(), c.nome, c.distinto), c.esperado);
    }
    // The name is looked up without regard to case, and the spelling actually stored comes back.
    EXPECT_EQ(EstiloGuardado(Bd(), "PADRÃO"), QString("Padrão"));
    EXPECT_EQ(EstiloGuardado(Bd(), "O'BRIEN [1] *"), QString("O'Brien [1] *"));
    EXPECT_FALSE(EstiloGuardado(Bd(), "Padrao"));
    EXPECT_TRUE(EhEstiloPadrao(" padrão"));
    EXPECT_FALSE(EhEstiloPadrao("Padrao"));
    // Only the general template (type 0) of the standard style is protected.
    EXPECT_TRUE(ModeloProtegido("PADRÃO", 0));
    EXPECT_FALSE(ModeloProtegido("Padrão", 1));
    EXPECT_FALSE(MensagemDoNome(NomeDeEstilo::Reservado).isEmpty());
}

TEST_F(Estilos, CopiaEExcluiEstilos) {
    const auto padrao = Modelos("Padrão");
    ASSERT_GT(padrao.size(), 5);
    const QString nome = "D'Ávila [cópia] *";
    // The source is found without regard to case, and the return value is the number of rows
    // copied.
    EXPECT_EQ(CopiaEstilo(Bd(), "padrão", nome), padrao.size());
    EXPECT_EQ(Modelos(nome), padrao);

    // A copy that fails half way leaves nothing of itself: the new name already holds a type's template.
    Estilo("Meio", 5, Modelo("meu"));
    // "Padrão" also has a type-5 template, so the copy collides with "Meio"'s row partway through.
    // The copy is undone, and "Meio" keeps only its own row.
    EXPECT_THROW(CopiaEstilo(Bd(), "Padrão", "Meio"), jet::JetError);
    EXPECT_EQ(Modelos("Meio"), (QList<QPair<int, QString>>{{5, Modelo("meu")}}));

    // The delete is case-blind, returns the number of rows removed, and leaves the source style
    // intact; an unknown style returns 0.
    EXPECT_EQ(ExcluiEstilo(Bd(), nome.toUpper()), padrao.size());
    EXPECT_EQ(Linhas(nome), 0);
    EXPECT_EQ(Modelos("Padrão"), padrao);
    EXPECT_EQ(ExcluiEstilo(Bd(), "Nenhum"), 0);
}

TEST_F(Estilos, ModeloDeUmTipoGuardadoUmaVez) {
    SalvaModelo(Bd(), "Novo", 1, Modelo("um"));
    // Saving a type again replaces its template instead of adding a second row.
    SalvaModelo(Bd(), "Novo", 1, Modelo("dois"));
    const QString grande = Modelo(QString(100000, u'a'));
    // The lower-case name reaches the same style, and a template of 100 000 characters is stored
    // whole.
    SalvaModelo(Bd(), "novo", 2, grande);
    EXPECT_EQ(Modelos("Novo"), (QList<QPair<int, QString>>{{1, Modelo("dois")}, {2, grande}}));

    // By the type's name, not its number.
    SalvaModelo(Bd(), "Novo", 6, Modelo("seis"));
    // The lines come back sorted by type name, not by number: type 6 comes before types 1 and 2.
    const std::vector<LinhaEstilo> linhas = LeLinhasEstilo(Bd(), "NOVO");
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].nomeTipo, "Evento (Artigo)");
    EXPECT_EQ(linhas[1].nomeTipo, "Livro");
    EXPECT_EQ(linhas[2].nomeTipo, "Periódico (Artigo)");
    // LinhaDoTipo finds a line by type number and returns nullptr for a type the style lacks.
    ASSERT_NE(LinhaDoTipo(linhas, 2), nullptr);
    EXPECT_EQ(LinhaDoTipo(linhas, 2)->formatacao.toString().size(), grande.size());
    EXPECT_EQ(LinhaDoTipo(linhas, 3), nullptr);

    // The first delete removes the row and returns true; repeating it finds nothing and returns
    // false.
    EXPECT_TRUE(ExcluiModelo(Bd(), "Novo", 1));
    EXPECT_FALSE(ExcluiModelo(Bd(), "Novo", 1));
    EXPECT_EQ(Linhas("Novo"), 2);
}

TEST_F(Estilos, ResumoDoEstilo) {
    const QString livro = Modelo("[<Autor(es)> ]\\b <T\\'edtulo>\\b0 .");
    const QString periodico = Documento("{\\i <Revista>}, <Ano>.");
    const std::vector<LinhaEstilo> linhas = {{1, "Livro", livro}, {2, "Periódico (Artigo)", periodico}};
    const QString resumo = MontaResumoEstilo(linhas);
    // The summary opens with a small font size. Each type adds a bold bullet heading with its name
    // escaped, then its template, then a paragraph break, and an extra \par closes it.
    EXPECT_EQ(resumo, "{\\rtf1 \\fs18 " + QString(" \\b    \\'95  Livro: \\b0 \\par ") + livro + " \\par " +
                          " \\b    \\'95  Peri\\'f3dico (Artigo): \\b0 \\par " + periodico + " \\par " +
                          "\\par } ");
    // Read back: each type's heading, its template's paragraph, a blank line between types.
    EXPECT_EQ(Texto(resumo).split("\r\n"), (QStringList{"•  Livro: ", "[<Autor(es)> ]<Título>.", " ",
                                                        "    •  Periódico (Artigo): ", "<Revista>, <Ano>."}));

    // A template in plain text (after an import) is escaped; one with stray braces cannot close the
    // summary before its end; Null shows nothing.
    const std::vector<LinhaEstilo> estranhas = {
        {0, "Geral", QString("a\\b {c}")}, {1, "Livro", QString("{\\rtf1 x}} y")}, {2, "Tese", QVariant()}};
    // Templates that are not RTF or that are Null must still give a summary that holds together.
    const QString outro = MontaResumoEstilo(estranhas);
    // A plain-text template has its backslashes and braces escaped.
    EXPECT_TRUE(outro.contains(" \\b0 \\par a\\\\b \\{c\\} \\par ")) << outro.toStdString();
    // The Null template contributes nothing between the Tese heading's break and the closing
    // breaks.
    EXPECT_TRUE(outro.endsWith(" \\b    \\'95  Tese: \\b0 \\par  \\par \\par } ")) << outro.toStdString();
    const QString texto = rtf::TextoPlano(outro);
    for (const char* parte : {"•  Geral: ", "a\\b {c}", "•  Livro: ", "x", "•  Tese: "})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte;

    // A style with no lines gives an empty string, not an empty RTF document.
    EXPECT_TRUE(MontaResumoEstilo({}).isEmpty());
}

// The runs of a document as (text, bold, italic).
QList<std::tuple<QString, bool, bool>> Trechos(const QTextDocument& doc) {
    QList<std::tuple<QString, bool, bool>> trechos;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // A run counts as bold when its weight is above Normal.
            trechos.append({it.fragment().text(), f.fontWeight() > QFont::Normal, f.fontItalic()});
        }
    return trechos;
}

TEST_F(Estilos, CaixaAltaAlternaMantendoOsTrechos) {
    struct Caso {
        QString texto, esperado;
    };
    // Text with any lower-case letter goes to upper case, all-capitals text goes to lower,
    // accented letters follow, and digits stay unchanged.
    const QList<Caso> casos = {
        {"abc", "ABC"}, {"ABC", "abc"}, {"Ab", "AB"}, {"ção", "ÇÃO"}, {"ÇÃO", "ção"}, {"123", "123"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        QTextDocument doc;
        rtf::Reader::Read(Documento("x " + EscapaTextoRtf(c.texto) + " y"), doc);
        QTextCursor cursor(&doc);
        // Position 2 skips the "x " before the selection.
        cursor.setPosition(2);
        cursor.setPosition(2 + int(c.texto.size()), QTextCursor::KeepAnchor);
        AlternaCaixa(cursor);
        EXPECT_EQ(doc.toPlainText(), "x " + c.esperado + " y");
        // Afterwards the selection is dropped and the cursor stands at the end of the changed
        // text.
        EXPECT_FALSE(cursor.hasSelection());
        EXPECT_EQ(cursor.position(), 2 + c.esperado.size());
    }

    QTextDocument doc;
    rtf::Reader::Read(Documento("a\\b b\\i c\\b0 d\\i0 e"), doc);
    QTextCursor tudo(&doc);
    tudo.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // Each run keeps its own bold and italic after the change of case; the text is not rewritten
    // as a single run.
    AlternaCaixa(tudo);
    using T = std::tuple<QString, bool, bool>;
    EXPECT_EQ(Trechos(doc), (QList<T>{{"A", false, false},
                                      {"B", true, false},
                                      {"C", true, true},
                                      {"D", false, true},
                                      {"E", false, false}}));
    // A field mark is wrapped in an optional bracket together with its trailing blank.
    EXPECT_EQ(MarcaDeCampo("Título"), "[<Título> ]");
}

} // namespace
