// The template language over one reference: marks, optional groups, capitals, the title splice and the
// escapes of values, each case a template and the values of a row against the citation it gives.

#include "ambientecitacoes.h"

#include "citations/Corridas.h"
#include "citations/DocumentoAninhado.h"
#include "citations/FormataCitacoes.h"
#include "citations/ModeloCitacao.h"
#include "citations/TextoRtf.h"
#include "common/Global.h"
#include "platform/jet/jet.h"

namespace {

using teste::AmbienteCitacoes;

// The title documents of the cases: the writer's header, with the Symbol font as \f1.
QString Titulo(const QString& corpo) {
    return AmbienteCitacoes::Documento(corpo);
}

// A spliced title as it stands in the citation: its formatting after \rtf1, its final paragraph mark cut.
QString TituloAninhado(const QString& codigos, const QString& paragrafo) {
    // The codes are those in force at the mark, as "\\b " for a title between \b and \b0, so the
    // spliced title keeps the mark's formatting before its own.
    return "{\\rtf1" + codigos + "{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset2 Symbol;}}\r\n" +
           paragrafo + "}\r\n";
}

class Formatador : public AmbienteCitacoes {
protected:
    // The citation of one reference of type 1 ("Livro") by a template of that type.
    QString Cita(const QString& modelo, const QMap<QString, QVariant>& campos) {
        // One reference of type 1 is stored with the given fields; its rows are read back and
        // formatted by a fixed template of that type, without separators.
        const qint32 id = Referencia(1, campos);
        jet::Database& bd = G().BdPrincipal;
        jet::Recordset linha = LinhasDaReferencia(bd, id);
        const Citacoes c =
            FormataCitacoes(bd, linha, ModelosCitacao::Fixo(modelo, 1), {.separadores = false});
        // Exactly one reference must have been formatted, or the body below would hold more than
        // one citation.
        EXPECT_EQ(c.referencias, 1);
        EXPECT_TRUE(c.documento.startsWith(InicioRtf) && c.documento.endsWith(" } "))
            << c.documento.toStdString();
        // Removes the InicioRtf prefix and the three characters of the " } " suffix: for a
        // 50-character document with a 40-character prefix, the body is the 7 characters from
        // position 40.
        return c.documento.mid(InicioRtf.size(), c.documento.size() - InicioRtf.size() - 3);
    }
};

struct Caso {
    const char* nome;
    QString corpo; // of the template
    QMap<QString, QVariant> campos;
    QString esperado; // the citation's body
    QString texto;    // what the reader shows
};

// The cases show that a group whose field is absent or empty drops whole; a field name matches in
// any case and written in capitals gives the value in capitals, as "<LOCAL>" gives "SÃO PAULO"
// while "<Editora>" keeps "Ática"; a group with no known field loses only its "["; and a value's
// backslash and braces are escaped, not read as markup.
TEST_F(Formatador, ModelosDaoAsCitacoesEsperadas) {
    const QString ano = "2001";
    const QList<Caso> casos = {
        {"campos presentes",
         "<Autor(es)>. <Ano>.",
         {{"Autores", "SILVA, João"}, {"Ano", ano}},
         "SILVA, Jo\\'e3o. 2001.",
         "SILVA, João. 2001."},
        {"campo ausente num grupo", "[<Autor(es)> ]<Ano>.", {{"Ano", ano}}, "2001.", "2001."},
        {"campo vazio num grupo", "[<Autor(es)> ]<Ano>.", {{"Autores", ""}, {"Ano", ano}}, "2001.", "2001."},
        {"grupo com texto acentuado",
         "[Tradu\\'e7\\'e3o de <Tradutor(es)>. ]<Ano>",
         {{"Editores", "Ana Lima"}, {"Ano", ano}},
         "Tradu\\'e7\\'e3o de Ana Lima. 2001",
         "Tradução de Ana Lima. 2001"},
        {"nomes com escapes",
         "<Edi\\'e7\\'e3o>. ed. <N\\'famero de P\\'e1ginas> p",
         {{"Edicao", "2"}, {"Paginas", "320"}},
         "2. ed. 320 p",
         "2. ed. 320 p"},
        {"nome com \\u", "<Edi\\u231?\\u227?o>.", {{"Edicao", "3"}}, "3.", "3."},
        {"nome em outra caixa", "<ano>", {{"Ano", ano}}, "2001", "2001"},
        {"caixa alta",
         "<LOCAL>: <Editora>",
         {{"Local da Publicacao", "São Paulo"}, {"Editora/Revista/Jornal/Tese", "Ática"}},
         "S\\'c3O PAULO: \\'c1tica",
         "SÃO PAULO: Ática"},
        {"campos comuns",
         "<Tipo de Documento>, <Idioma>",
         {{"Idioma", "inglês"}},
         "Livro, ingl\\'eas",
         "Livro, inglês"},
        {"marcas que não são campos",
         "<Desconhecido> <*> <Ano[>",
         {{"Ano", ano}},
         "<Desconhecido> <*> <Ano[>",
         "<Desconhecido> <*> <Ano[>"},
        {"< e [ sem par", "< <Ano> [ <Ano><", {{"Ano", ano}}, "< 2001 [ 2001<", "< 2001 [ 2001<"},
        {"grupo sem campo perde o [", "[x <Foo>] <Ano>", {{"Ano", ano}}, "x <Foo>] 2001", "x <Foo>] 2001"},
        {"grupo dentro de grupo", "[a [<Ano>] b]", {{"Ano", ano}}, "a [2001 b]", "a [2001 b]"},
        {"grupo com dois campos",
         "[<Local>: <Editora>]",
         {{"Local da Publicacao", "Recife"}, {"Editora/Revista/Jornal/Tese", "Atlas"}},
         "Recife: Atlas",
         "Recife: Atlas"},
        {"grupo com um de dois campos vazio",
         "[<Local>: <Editora>]x",
         {{"Editora/Revista/Jornal/Tese", "Atlas"}},
         "x",
         "x"},
        {"escapes no valor", "<Notas>", {{"Notas", "C:\\dir {x}"}}, "C:\\\\dir \\{x\\}", "C:\\dir {x}"},
        {"marcação no valor",
         "[(<S\\'e9rie/Cole\\'e7\\'e3o>)]",
         {{"Extra", "<a>[b]"}},
         "(<a>[b])",
         "(<a>[b])"},
        // A backslash takes the character after it into its control symbol: "\\<" and "\\]" are no markup,
        // and no value goes between a backslash and what it escapes.
        {"barra antes da marca e valor que termina em barra",
         "A\\<Autor(es)>B <Autor(es)>\\par x",
         {{"Autores", "C:\\"}},
         "A\\<Autor(es)>B C:\\\\\\par x",
         "AAutor(es)>B C:\\\r\nx"},
        {"palavra de controle colada à marca",
         "\\b<Ano>\\b0<Ano>",
         {{"Ano", ano}},
         "\\b 2001\\b0 2001",
         "20012001"},
        {"barra dupla antes da marca", "\\\\<Ano>", {{"Ano", ano}}, "\\\\2001", "\\2001"},
        {"barra antes do fecho do grupo", "[<Ano>\\]]!", {{"Ano", ano}}, "2001\\]!", "2001!"},
        // Nor is there markup in binary data, which no reader shows.
        {"dados binários no modelo", "\\bin5 <Ano>x", {{"Ano", ano}}, "\\bin5 <Ano>x", "x"},
        {"fora do Windows-1252", "<Autor(es)>", {{"Autores", "Łukasz"}}, "\\u321?ukasz", "Łukasz"},
        // DEL is a control character: escaped, as the writer writes it.
        {"DEL no valor",
         "<Notas>",
         {{"Notas", "a\x7f"
                    "b"}},
         "a\\'7fb",
         "a\x7f"
         "b"},
        {"título em negrito",
         "\\b <T\\'edtulo>\\b0 .",
         {{"TituloRTF", Titulo("Casa \\i grande\\i0")}},
         "\\b " + TituloAninhado("\\b ", "\\pard\\f0\\fs18 Casa \\i grande\\i0") + "\\b0 .",
         "Casa grande."},
        {"título duas vezes: ambas com a formatação da primeira",
         "\\b <T\\'edtulo>\\b0  e <T\\'edtulo>.",
         {{"TituloRTF", Titulo("Casa")}},
         "\\b " + TituloAninhado("\\b ", "\\pard\\f0\\fs18 Casa") + "\\b0  e " +
             TituloAninhado("\\b ", "\\pard\\f0\\fs18 Casa") + ".",
         "Casa e Casa."},
        {"título em caixa alta com símbolo",
         "<T\\'cdTULO>",
         {{"TituloRTF", Titulo("Ora\\'e7\\'e3o \\f1 s\\f0 x")}},
         TituloAninhado("", "\\pard\\f0\\fs18 ORA\\'c7\\'c3O \\f1 s\\f0 X"),
         "ORAÇÃO σX"},
        {"título elevado toma o tamanho da marca",
         "\\up7\\fs14 <T\\'edtulo>\\up0\\fs18 ",
         {{"TituloRTF", Titulo("H\\dn3 2\\up0 O")}},
         "\\up7\\fs14 " + TituloAninhado("\\up7\\fs14 ", "\\pard\\f0 H2O") + "\\up0\\fs18 ",
         "H2O"},
        {"título em texto simples",
         "<T\\'cdTULO>",
         {{"TituloRTF", "Vidas secas"}},
         "VIDAS SECAS",
         "VIDAS SECAS"},
        {"título sem fecho", "<T\\'edtulo>", {{"TituloRTF", "{\\rtf1 abc"}}, "{\\rtf1 abc}", "abc"},
        // Binary data is no RTF: a brace in it closes nothing, for the reader as for the formatter.
        {"título com dados binários",
         "<T\\'edtulo>.",
         {{"TituloRTF", "{\\rtf1 a\\bin1 }b}"}},
         "{\\rtf1 a\\bin1 }b}.",
         "ab."},
        {"título rico vazio num grupo",
         "[<T\\'edtulo>. ]<Ano>",
         {{"TituloRTF", Titulo("")}, {"Ano", ano}},
         "2001",
         "2001"},
        {"outro valor rico em caixa alta",
         "<RESUMO>",
         {{"Resumo", Titulo("ab\\'e7 \\f1 p")}},
         Titulo("AB\\'c7 \\f1 p"),
         "ABÇ π"},
        {"grupo que corta chaves", "[{\\i <Volume>]} <Ano>", {{"Ano", ano}}, "{} 2001", "2001"},
        {"grupo que corta chaves, com valor",
         "[{\\i <Volume>]} <Ano>",
         {{"Volume", "3"}, {"Ano", ano}},
         "{\\i 3} 2001",
         "3 2001"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The template and the expected body both go through Modelo, so the two sides are compared
        // in the same wrapping.
        const QString citacao = Cita(Modelo(caso.corpo), caso.campos);
        EXPECT_EQ(citacao.toStdString(), Modelo(caso.esperado).toStdString());
        // " } " closes the body as the formatter's document ends, so Texto reads it as a whole
        // document and gives the plain text the reader would show.
        EXPECT_EQ(Texto(InicioRtf + citacao + " } ").toStdString(), caso.texto.toStdString());
    }
}

// A template without RTF is taken as plain text: its braces, lone backslash and é come out
// escaped, as "{1}" becomes "\\{1\\}" and é becomes "\\'e9".
TEST_F(Formatador, ModeloEmTextoSimplesEEscapado) {
    const QString citacao = Cita("<Autor(es)> {1} \\ <Ano> é", {{"Autores", "SILVA"}, {"Ano", "1999"}});
    EXPECT_EQ(citacao, "SILVA \\{1\\} \\\\ 1999 \\'e9");
    EXPECT_EQ(Texto(InicioRtf + citacao + " } "), "SILVA {1} \\ 1999 é");
}

// A template whose source ends in a backslash: the brace that closes it is not escaped by it.
TEST_F(Formatador, BarraNoFimDoModeloNaoLevaAChave) {
    // The trailing backslash is dropped rather than joined to the closing brace, so "{\\rtf1
    // <Ano>\\" gives "{\\rtf1 2001}" and not an escaped "\\}".
    const QString citacao = Cita("{\\rtf1 <Ano>\\", {{"Ano", "2001"}});
    EXPECT_EQ(citacao, "{\\rtf1 2001}");
    EXPECT_EQ(Texto(InicioRtf + citacao + " } "), "2001");
}

// A common field mapped to a column the reference rows lack makes the formatting throw
// ErroCitacao, with the column named in its message.
TEST_F(Formatador, CampoDeColunaQueAsLinhasNaoTem) {
    G().BdPrincipal.Execute(
        "INSERT INTO CamposComuns ([Nome do Campo], coluna) VALUES ('Sumiu', 'NaoExiste')");
    try {
        Cita(Modelo("<Sumiu>"), {});
        // Reached only if Cita returns without throwing.
        ADD_FAILURE() << "esperava-se a falha da coluna";
    } catch (const ErroCitacao& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("NaoExiste"));
    }
}

TEST(CorteParFinal, SoTiraUmaMarcaFinal) {
    // Only the \par before the final brace goes; the CRLF after the brace stays.
    EXPECT_EQ(CorteParFinal("{\\rtf1 a\\par }\r\n"), "{\\rtf1 a}\r\n");
    // The space that ends the control word goes with \par: "\\par  } " becomes " } ".
    EXPECT_EQ(CorteParFinal("{\\rtf1 \\i a\\i0\\par  } "), "{\\rtf1 \\i a\\i0 } ");
    EXPECT_EQ(CorteParFinal("{\\rtf1 a\\par}"), "{\\rtf1 a}");
    // No final \par to cut: "\\\\par" is an escaped backslash followed by "par", "\\pard" is
    // another word, and a string with no closing brace has nothing to cut.
    for (const QString v : {"{\\rtf1 a}", "abc", "", "}", "{\\rtf1 a\\\\par }", "{\\rtf1 a\\pard }"})
        EXPECT_EQ(CorteParFinal(v), v) << v.toStdString();
}

// A title's header kept from the title before is used only where the second title's source begins the
// same and reads the same: each case, a title after another, against the same title spliced alone.
TEST(CabecalhoLido, TituloSeguinteSaiComoSozinho) {
    const QString cabecalho =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset2 Symbol;}}\r\n"
        "\\pard\\f0\\fs18 ";
    struct Caso {
        const char* nome;
        QString anterior, titulo;
    };
    // Each pair differs where a reuse of the header would show: "\\fs18;" against "\\fs180;"
    // shares a prefix but not the word, a one-digit escape against a full one, a control symbol
    // before the text, and \bin data holding a brace.
    const QList<Caso> casos = {
        {"mesmo cabeçalho", cabecalho + "Casa\\par }\r\n", cabecalho + "Vidas \\i secas\\i0\\par }\r\n"},
        {"palavra depois do cabeçalho", cabecalho + "Casa\\par }", cabecalho + "\\b Casa\\b0\\par }"},
        {"texto em Symbol", cabecalho + "a\\par }", cabecalho + "\\f1 p\\f0  b\\par }"},
        {"cabeçalho que muda", cabecalho + "Casa\\par }",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\fs18 Casa}"},
        {"palavra sem o branco", "{\\rtf1\\fs18;Casa}", "{\\rtf1\\fs180;Casa}"},
        {"escape de um só dígito", "{\\rtf1\\'ex Casa}", "{\\rtf1\\'e9x Casa}"},
        {"símbolo antes do texto", "{\\rtf1\\~Casa}", "{\\rtf1\\~Outra}"},
        {"dados binários", "{\\rtf1\\bin0 Casa}", "{\\rtf1\\bin0 }Casa}"},
    };
    // Every case runs in both caps settings and under a plain mark and a bold mark with an offset
    // of 6, so the reused header must match in all four.
    for (const bool caixaAlta : {false, true})
        for (const FormatoMarca marca : {FormatoMarca{}, FormatoMarca{.negrito = true, .deslocamento = 6}})
            for (const Caso& caso : casos) {
                SCOPED_TRACE(std::string(caso.nome) + (caixaAlta ? ", em caixa alta" : "") +
                             (marca.negrito ? ", marca em negrito" : ""));
                QString sozinho, seguinte;
                // The reference output: the title spliced with no header read before it, and
                // whether it shows any text.
                const bool visivel = AcrescentaTitulo(sozinho, caso.titulo, marca, caixaAlta);
                CabecalhoLido lido;
                // Only lido matters from this call: the previous title's output is cleared next,
                // and the same lido then goes into the second title's call.
                AcrescentaTitulo(seguinte, caso.anterior, marca, caixaAlta, &lido);
                seguinte.clear();
                EXPECT_EQ(AcrescentaTitulo(seguinte, caso.titulo, marca, caixaAlta, &lido), visivel);
                EXPECT_EQ(seguinte.toStdString(), sozinho.toStdString());
                QString documento, documentoSeguinte;
                CabecalhoLido doDocumento;
                // The same check for AcrescentaDocumento: its output after a previous document
                // must equal the document added alone.
                AcrescentaDocumento(documentoSeguinte, caso.anterior, caixaAlta, &doDocumento);
                documentoSeguinte.clear();
                AcrescentaDocumento(documento, caso.titulo, caixaAlta);
                AcrescentaDocumento(documentoSeguinte, caso.titulo, caixaAlta, &doDocumento);
                EXPECT_EQ(documentoSeguinte.toStdString(), documento.toStdString());
            }
}

TEST(DecodificaNome, EscapesViramLetras) {
    EXPECT_EQ(DecodificaNome(u"T\\'edtulo"), "Título");
    EXPECT_EQ(DecodificaNome(u"Pa\\'eds \\u234?x"), "País êx");
    EXPECT_EQ(DecodificaNome(u"a\r\nb\\{\\}"), "ab{}");
    EXPECT_EQ(DecodificaNome(u"\\b T\\b0 "), "\\b T\\b0 ")
        << "outra formatação dentro da marca: nome de nenhum campo";
}

} // namespace
