// The import wizard's rules: the start page, the enable rules of every page, the mapping rows.

#include "banco.h"

#include "exchange/ModeloAssistente.h"

#include <QFile>

namespace {

class Assistente : public teste::BancoDeTroca {
protected:
    void SetUp() override {
        BancoDeTroca::SetUp();
        // Opening for writing and then closing at the end of scope leaves an empty file. Only its
        // existence is used, through ArquivoAlterado.
        arquivo = pasta.Caminho("livros.xlsx");
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A type of 16 fields (more than the window of the original layout held) and one without a title.
        for (int i = 0; i < 16; ++i)
            bd.Execute("INSERT INTO TipoXCampo (Tipo, coluna, [Nome do Campo], Posicao) VALUES (90, ?, ?, ?)",
                       {i == 14 ? "TituloRTF" : "Extra", QString("Campo %1").arg(i), i});
        // Type 91's only row is Autores, so it has no title row.
        bd.Execute("INSERT INTO TipoXCampo (Tipo, coluna, [Nome do Campo], Posicao) VALUES (91, 'Autores', "
                   "'Autor', 0)");
        // An empty setting starts the wizard on page 0, as PaginaInicialPelaConfiguracao shows.
        m.Carrega({}, bd);
    }
    void vaiAte(int passo) {
        // Proximo is called whether or not it is enabled, so the steps taken before must leave
        // every page able to advance.
        while (m.PassoAtual() < passo)
            m.Proximo(bd);
    }
    ModeloAssistente m;
    QString arquivo;
};

// The enable rules per page as the user meets them: (page, Anterior, Próximo, Terminar).
TEST_F(Assistente, BotoesPorPagina) {
    struct Caso {
        const char* acao;
        std::function<void()> faz;
        int passo;
        bool anterior, proximo, terminar;
    };
    // The cases run in order on one model, and each state depends on every action before it. For
    // example, choosing column 2 for row 0 leaves Próximo off because row 0 is not the title row.
    const std::vector<Caso> casos = {
        {"início", [] {}, 0, false, true, false},
        {"página 1 sem arquivo", [&] { m.Proximo(bd); }, 1, true, false, false},
        {"um nome que não existe", [&] { m.ArquivoAlterado(arquivo + "x"); }, 1, true, false, false},
        {"um arquivo que existe", [&] { m.ArquivoAlterado(arquivo); }, 1, true, true, false},
        {"página 2 sem tipo", [&] { m.Proximo(bd); }, 2, true, false, false},
        {"um tipo escolhido", [&] { m.TipoEscolhido(1); }, 2, true, true, false},
        {"texto digitado no tipo", [&] { m.TipoDigitado(); }, 2, true, false, false},
        {"o tipo de novo", [&] { m.TipoEscolhido(1); }, 2, true, true, false},
        {"página 3", [&] { m.Proximo(bd); }, 3, true, true, false},
        {"página 4 sem coluna do título", [&] { m.Proximo(bd); }, 4, true, false, false},
        {"coluna de outra linha", [&] { m.ColunaEscolhida(0, 2); }, 4, true, false, false},
        {"coluna do título", [&] { m.ColunaEscolhida(m.LinhaTitulo(), 1); }, 4, true, true, false},
        {"título de volta ao vazio", [&] { m.ColunaEscolhida(m.LinhaTitulo(), 0); }, 4, true, false, false},
        {"título outra vez", [&] { m.ColunaEscolhida(m.LinhaTitulo(), 3); }, 4, true, true, false},
        {"página 5", [&] { m.Proximo(bd); }, 5, true, false, true},
        {"durante a importação", [&] { m.Executando(true); }, 5, false, false, false},
        {"depois da importação", [&] { m.Executando(false); }, 5, true, false, true},
        {"de volta à 4", [&] { m.Anterior(bd); }, 4, true, true, false},
    };
    for (const Caso& c : casos) {
        c.faz();
        EXPECT_EQ(m.PassoAtual(), c.passo) << c.acao;
        EXPECT_EQ(m.AnteriorHabilitado(), c.anterior) << c.acao;
        EXPECT_EQ(m.ProximoHabilitado(), c.proximo) << c.acao;
        EXPECT_EQ(m.TerminarHabilitado(), c.terminar) << c.acao;
    }
}

TEST_F(Assistente, PaginaInicialPelaConfiguracao) {
    for (const auto& [valor, passo] :
         std::vector<std::pair<QString, int>>{{"ShowIntro", 1}, {"showintro", 0}, {"", 0}, {"Outro", 0}}) {
        ModeloAssistente n;
        n.Carrega(valor, bd);
        EXPECT_EQ(n.PassoAtual(), passo) << valor.toStdString();
        EXPECT_EQ(n.PulaIntroducao(), passo == 1);
    }
    EXPECT_EQ(ModeloAssistente::ValorDaIntroducao(true), "ShowIntro");
    EXPECT_EQ(ModeloAssistente::ValorDaIntroducao(false), "");
}

// The type's fields, the title's rich column as the plain title, then the six fixed rows.
TEST_F(Assistente, LinhasDoTipoEFixas) {
    m.ArquivoAlterado(arquivo);
    m.TipoEscolhido(1);
    vaiAte(4);
    // Type 1 has 10 field rows, and the 6 fixed rows follow, for 16 in all.
    ASSERT_EQ(m.NumCampos(), 10);
    ASSERT_EQ(m.Linhas().size(), 16u);
    EXPECT_EQ(m.Linhas()[0].alvo, "Autores");
    EXPECT_EQ(m.Linhas()[1].rotulo, "Título");
    EXPECT_EQ(m.Linhas()[1].alvo, "Titulo");
    EXPECT_EQ(m.LinhaTitulo(), 1);
    const QStringList fixos = {"Aonde esta", "Notas", "Resumo", "ISBN/ISSN", "CDD", "Idioma"};
    // The fixed rows start at index NumCampos, 10 here, always in this order.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m.Linhas()[size_t(10 + i)].alvo, fixos[i]);
        EXPECT_TRUE(m.Linhas()[size_t(10 + i)].visivel);
    }
    EXPECT_EQ(m.Linhas()[10].rotulo, "Localização");
}

TEST_F(Assistente, TiposVinteEVinteEUmSemIdioma) {
    for (int tipo : {20, 21}) {
        ModeloAssistente n;
        // "ShowIntro" starts on page 1, so the loop reaches page 4 in three Proximo calls.
        n.Carrega("ShowIntro", bd);
        n.ArquivoAlterado(arquivo);
        n.TipoEscolhido(tipo);
        while (n.PassoAtual() < 4)
            n.Proximo(bd);
        // Types 20 and 21 still carry the Idioma row as the last row, only hidden.
        EXPECT_EQ(n.Linhas().back().alvo, "Idioma");
        EXPECT_FALSE(n.Linhas().back().visivel) << tipo;
    }
}

// More field rows than the original page held, and a change of type: the new labels, the column choices
// kept by row position, the title row found again; a type without a title says why it cannot go on.
TEST_F(Assistente, QualquerNumeroDeCamposETrocaDeTipo) {
    m.ArquivoAlterado(arquivo);
    m.TipoEscolhido(90);
    vaiAte(4);
    EXPECT_EQ(m.NumCampos(), 16);
    EXPECT_EQ(m.Linhas().size(), 22u);
    // Row 14 is the title because position 14 of type 90 maps TituloRTF. Row 21 is the last fixed
    // row, Idioma.
    EXPECT_EQ(m.LinhaTitulo(), 14);
    m.ColunaEscolhida(14, 3);
    m.ColunaEscolhida(21, 5);
    EXPECT_TRUE(m.ProximoHabilitado());

    // Two Anterior calls go back to page 2 to change the type, and two Proximo calls return to
    // page 4.
    m.Anterior(bd);
    m.Anterior(bd);
    m.TipoEscolhido(1);
    m.Proximo(bd);
    m.Proximo(bd);
    EXPECT_EQ(m.LinhaTitulo(), 1);
    // Row 14 of type 1 is the fifth fixed row, ISBN/ISSN, yet it keeps column 3. Row 1, the new
    // title row, has none, so Próximo stays off.
    EXPECT_EQ(m.Linhas()[14].coluna, 3) << "a escolha fica na posição da linha";
    EXPECT_FALSE(m.ProximoHabilitado()) << "a linha do título deste tipo não tem coluna";

    m.Anterior(bd);
    m.Anterior(bd);
    m.TipoEscolhido(91);
    m.Proximo(bd);
    m.Proximo(bd);
    // With no title row, LinhaTitulo is -1. A warning explains why, and a column chosen on another
    // row does not enable Próximo.
    EXPECT_EQ(m.LinhaTitulo(), -1);
    EXPECT_FALSE(m.ProximoHabilitado());
    EXPECT_FALSE(m.AvisoMapeamento().isEmpty());
    m.ColunaEscolhida(0, 1);
    EXPECT_FALSE(m.ProximoHabilitado());
}

TEST_F(Assistente, PedidoLevaAsEscolhas) {
    m.ArquivoAlterado(arquivo);
    m.TipoEscolhido(1);
    m.PrimeiraLinhaTitulo(true);
    vaiAte(4);
    m.ColunaEscolhida(1, 1);
    const PedidoImportacao p = m.Pedido();
    EXPECT_EQ(p.arquivo, arquivo);
    EXPECT_TRUE(p.primeiraLinhaTitulo);
    EXPECT_EQ(p.tipo, 1);
    EXPECT_EQ(p.linhas.size(), 16u);
    EXPECT_EQ(p.linhas[1].coluna, 1);
}

} // namespace
