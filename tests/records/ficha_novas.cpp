// New references from the "Inserções" tab: the editor laid out by type from TipoXCampo, numbered, its
// type its own; a second command leaves no empty reference behind; the type change; an activation that
// fails still works on the reference it shows.

#include "ficha.h"

#include "common/Global.h"
#include "core/FrmMenu.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/SpinBox.h"
#include "platform/forms/Twips.h"
#include "records/AbaFichaGeral.h"
#include "records/AbaInformacoes.h"
#include "records/AbaPalavrasChave.h"
#include "records/FrmVerbet.h"
#include "records/LayoutFicha.h"
#include "records/PedidoFicha.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The helpers compare what the editor shows with what TipoXCampo prescribes for a type.
class NovasFichas : public teste::FichaTeste {
protected:
    // The captions the editor shows in its numbered label slots, in order.
    static QStringList rotulosVisiveis(FrmVerbet& f) {
        // Holds (y, caption) pairs, so sorting orders the labels top to bottom, with ties broken
        // by caption. isVisibleTo(&f) counts a label as shown even while the window itself is off
        // screen.
        std::vector<std::pair<int, QString>> linhas;
        for (int i = 0; i < geometria::NumRotulos; ++i)
            if (QLabel* r = f.FichaGeral().Rotulo(i); r->isVisibleTo(&f))
                linhas.push_back({r->y(), r->text()});
        std::sort(linhas.begin(), linhas.end());
        QStringList l;
        for (const auto& [y, texto] : linhas)
            l << texto;
        return l;
    }
    // The labels TipoXCampo gives the type's numbered slots.
    QStringList rotulosDoTipo(int tipo) {
        QStringList l;
        // Rows are read in Posicao order. Rows for which ColunaComCaixaPropria is true are left
        // out, so the list holds only the captions expected in the numbered slots.
        jet::Recordset rs = G().BdPrincipal.OpenRecordset(
            "SELECT coluna, [Nome do Campo] FROM TipoXCampo WHERE Tipo = ? ORDER BY Posicao",
            jet::RecordsetType::Snapshot, {tipo});
        for (; !rs.Eof(); rs.MoveNext())
            if (!ColunaComCaixaPropria(rs.Value(0).toString())) l << rs.Value(1).toString();
        return l;
    }
    // Looks for the item whose ItemData is the type number, not its text. It gives -1 when no item
    // has that type.
    static int indiceDoTipo(const forms::ComboBox& c, int tipo) {
        for (int i = 0; i < c.ListCount(); ++i)
            if (c.ItemData(i) == tipo) return i;
        return -1;
    }
};

TEST_F(NovasFichas, CadaBotaoFixoAbreUmaFichaNumeradaDoSeuTipo) {
    IniciaCom();
    // Kept so the end of the test can check that opening editors never switches the main window's
    // tab.
    const int aba = menu->SSTab1->currentIndex();
    // Each pass opens a new reference while the previous, empty one is still there. The counts
    // below show the empty one is dropped: there is always one reference, numbered 1.
    for (int tipo : {1, 3, 2, 4, 5, 6, 48}) {
        SCOPED_TRACE("tipo " + std::to_string(tipo));
        FrmVerbet& f = NovaFicha(tipo);
        ASSERT_TRUE(f.isVisible());
        EXPECT_EQ(f.TipoAtual, tipo);
        EXPECT_TRUE(f.ProximoVisivel());
        // The previous empty new reference was discarded: there is only this one, numbered 1.
        EXPECT_EQ(Conta("Verbetario"), 1);
        EXPECT_EQ(Valor("SELECT Tipo FROM Verbetario WHERE ID = ?", {G().RefAtual}).toInt(), tipo);
        EXPECT_EQ(f.TxtID->text(), "1");
        EXPECT_EQ(G().MaiorNumero, 1);
        EXPECT_EQ(menu->SpinIDKwz->Max(), 1);
        // Once the record has been appended, NovoRegistro is already false.
        EXPECT_FALSE(G().NovoRegistro);
        EXPECT_EQ(f.CmbTipo->Text(), Valor("SELECT Tipos FROM Tipos WHERE numero = ?", {tipo}).toString());
        // Labels shown on screen must match TipoXCampo row for row, in the same order.
        EXPECT_EQ(rotulosVisiveis(f), rotulosDoTipo(tipo));
        EXPECT_EQ(
            f.lblTituloRTF->text(),
            Valor("SELECT [Nome do Campo] FROM TipoXCampo WHERE Tipo = ? AND coluna = 'TituloRTF'", {tipo})
                .toString());
        EXPECT_TRUE(f.Autores->isVisibleTo(&f));
        EXPECT_TRUE(f.TitRTF->Text().isEmpty());
        EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    }
    EXPECT_EQ(menu->SSTab1->currentIndex(), aba) << "a janela principal continua na mesma aba";
}

TEST_F(NovasFichas, SegueLeApenasUmaDasListas) {
    IniciaCom();
    forms::ComboBox* impresso = menu->CmbImp[0];
    forms::ComboBox* eletronico = menu->CmbImp[1];
    // Each expected box is queued before the click that should raise it. Here neither list has a
    // choice.
    ui->ExpectMsgBox("Selecione uma das opções com um tipo válido!", shell::vbOK);
    Clica(menu->CmdNova.at(0));
    EXPECT_FALSE(EditorAberto());

    // A choice in both lists is refused, and both lists are emptied.
    impresso->SetListIndex(indiceDoTipo(*impresso, 8));
    eletronico->SetListIndex(indiceDoTipo(*eletronico, 48));
    ui->ExpectMsgBox("Selecione opções em apenas uma das caixas!", shell::vbOK);
    Clica(menu->CmdNova.at(0));
    EXPECT_FALSE(EditorAberto());
    EXPECT_EQ(impresso->ListIndex(), -1);
    EXPECT_EQ(eletronico->ListIndex(), -1);

    eletronico->SetListIndex(indiceDoTipo(*eletronico, 48));
    // The editor's type, 48, comes from the electronic list's choice, and the list is cleared
    // afterwards.
    FrmVerbet& f = NovaFicha(0);
    EXPECT_EQ(f.TipoAtual, 48);
    EXPECT_EQ(f.CmbTipo->Text(), "Periódico Eletrônico (Artigo)");
    EXPECT_EQ(eletronico->ListIndex(), -1) << "as listas ficam em branco";

    // A fixed button also clears a choice left in a list.
    impresso->SetListIndex(indiceDoTipo(*impresso, 8));
    NovaFicha(1);
    EXPECT_EQ(impresso->ListIndex(), -1);
    EXPECT_EQ(Editor().TipoAtual, 1);
}

TEST_F(NovasFichas, OutroComandoSalvaAFichaPreenchida) {
    IniciaCom({{"Existente", "AUTOR, Um.", "2000"}});
    FrmVerbet& f = NovaFicha(1);
    // One reference exists, so the new one is number 2.
    EXPECT_EQ(f.TxtID->text(), "2");
    Digita(f.TitRTF, "Vidas secas");
    // Opening another reference saves "Vidas secas" as number 2, and the new one, number 3, gets
    // type 5.
    NovaFicha(5);
    EXPECT_EQ(Valor("SELECT Titulo FROM Verbetario WHERE Numero = 2").toString(), "Vidas secas");
    EXPECT_EQ(Valor("SELECT Tipo FROM Verbetario WHERE Numero = 3").toInt(), 5);

    // Authors without a title keep the editor on its reference: no new one is made.
    Digita(f.Autores, "RAMOS, Graciliano");
    ui->ExpectMsgBox("O Campo Título deve ser preenchido", shell::vbOK);
    // Authors without a title stop the command: the warning shows, "0" goes into the title box,
    // and no fourth reference is added.
    Clica(menu->CmdNova.at(2));
    EXPECT_EQ(Conta("Verbetario"), 3);
    EXPECT_EQ(f.TitRTF->Text(), "0");
    EXPECT_EQ(f.TipoAtual, 5);
}

TEST_F(NovasFichas, TrocaDeTipoGravaERefazAFicha) {
    IniciaCom();
    FrmVerbet& f = NovaFicha(1);
    EXPECT_TRUE(f.FichaGeral().txtkwz(4)->isVisibleTo(&f)) << "Livro usa cinco caixas de texto";
    Foca(f.FichaGeral().Ano());
    Foca(f.TxtID);
    // Focusing Ano and then TxtID leaves "Ano" as the last field left; the type change must forget
    // it.
    ASSERT_EQ(f.UltimoCampo, "Ano");
    // Choosing type 5 in CmbTipo writes the new type to the current record. It also lays out the
    // slots again and hides boxes 3 to 7, which Livro used.
    f.CmbTipo->SetListIndex(indiceDoTipo(*f.CmbTipo, 5));
    EXPECT_EQ(f.TipoAtual, 5);
    EXPECT_EQ(Valor("SELECT Tipo FROM Verbetario WHERE ID = ?", {G().RefAtual}).toInt(), 5);
    EXPECT_EQ(rotulosVisiveis(f), rotulosDoTipo(5));
    for (int j = 3; j < 8; ++j)
        EXPECT_FALSE(f.FichaGeral().txtkwz(j)->isVisibleTo(&f)) << "txtkwz(" << j << ")";
    EXPECT_TRUE(f.UltimoCampo.isEmpty()) << "a dica esquece o último campo";
    EXPECT_EQ(Conta("Verbetario"), 1) << "a troca não cria registro";
}

TEST_F(NovasFichas, OTipoDaFichaNaoEODosRelatorios) {
    IniciaCom();
    FrmVerbet& f = NovaFicha(1);
    // A stored-citation report by type runs meanwhile.
    G().TipoRelatorio = 5;
    menu->Show();
    f.Show();
    EXPECT_EQ(f.TipoAtual, 1);
    EXPECT_EQ(f.CmbTipo->Text(), "Livro");
    EXPECT_EQ(rotulosVisiveis(f), rotulosDoTipo(1));
    Digita(f.TitRTF, "Quincas Borba");
    Clica(f.CmdProx);
    // The reference saved by "OK e Próximo" keeps type 1.
    EXPECT_EQ(Valor("SELECT Tipo FROM Verbetario WHERE Numero = 2").toInt(), 1);
}

TEST_F(NovasFichas, AtivacaoQueFalhaAindaApontaAFichaAcrescentada) {
    IniciaCom();
    // Without TipoXCampo the layout by type can't be read, so opening the editor raises an error
    // box.
    G().BdPrincipal.Execute("DROP TABLE TipoXCampo");
    ui->ExpectMsgBox("", shell::vbOK);
    FrmVerbet& f = NovaFicha(1);
    // Even though it fails, the new reference is appended and RefAtual and the keyword tab's
    // record source point to it.
    ASSERT_EQ(Conta("Verbetario"), 1) << "a ficha nova foi acrescentada";
    const int id = Valor("SELECT ID FROM Verbetario").toInt();
    EXPECT_EQ(G().RefAtual, id);
    EXPECT_FALSE(G().NovoRegistro);
    EXPECT_TRUE(f.PalavrasChave().DtaPalChav()->RecordSource().contains(QString::number(id)));

    // Coming back to the editor fails again, and appends nothing more.
    ui->ExpectMsgBox("", shell::vbOK);
    // Showing the menu and then the editor again repeats the failure, but no second reference is
    // added.
    menu->Show();
    f.Show();
    EXPECT_EQ(Conta("Verbetario"), 1);
}

TEST_F(NovasFichas, FichaNovaNaoMostraEmprestimoEOkEProximoSegueOChamador) {
    IniciaCom({{"Abel e Caim", "ANDRADE, Carlos.", "1990"}});
    // An unreturned loan of reference 1 makes the loan box read "Sim" and shows the borrower's
    // name.
    G().BdPrincipal.Execute("INSERT INTO Emprestimo (IDref, IDag, Data1, Devolvido, Nome) "
                            "VALUES (1, 1, '2024-01-10', 'Não', 'Ana')");
    PedidoFichaExistente(1, 1, std::nullopt);
    FrmVerbet& f = Editor();
    EXPECT_FALSE(f.ProximoVisivel()) << "aberto pela lista de resultados, sem OK e Próximo";
    EXPECT_EQ(f.TitRTF->Text(), "Abel e Caim") << "o título simples aparece na caixa do título";
    EXPECT_EQ(f.Informacoes().TxtEmp1()->text(), "Sim");
    EXPECT_FALSE(f.Informacoes().txtEmp2()->isHidden());
    EXPECT_EQ(f.Informacoes().txtEmp2()->text(), "Ana");

    // A new reference shows "Não", hides the borrower box, and brings back "OK e Próximo".
    NovaFicha(1);
    EXPECT_TRUE(f.ProximoVisivel());
    EXPECT_EQ(f.Informacoes().TxtEmp1()->text(), "Não");
    EXPECT_TRUE(f.Informacoes().txtEmp2()->isHidden());

    // The project window's "Detalhes" hides the button after the editor is shown.
    Digita(f.TitRTF, "Outro");
    // A third argument of false hides "OK e Próximo". Opening reference 1 also saves the pending
    // "Outro" as number 2.
    PedidoFichaExistente(1, 1, false);
    EXPECT_FALSE(f.ProximoVisivel());
    EXPECT_EQ(Valor("SELECT Titulo FROM Verbetario WHERE Numero = 2").toString(), "Outro");
}

// Every type of the template, laid out in the window itself: each control shown on "Ficha Geral" lies
// inside the tab's page.
TEST_F(NovasFichas, TodoTipoDoModeloCabeNaJanela) {
    IniciaCom();
    jet::Recordset tipos = G().BdPrincipal.OpenRecordset("SELECT numero FROM Tipos ORDER BY numero",
                                                         jet::RecordsetType::Snapshot);
    for (; !tipos.Eof(); tipos.MoveNext()) {
        const int tipo = tipos.Value(0).toInt();
        SCOPED_TRACE("tipo " + std::to_string(tipo));
        // Each request replaces the previous empty new reference, so there is one reference at the
        // end.
        PedidoFichaNova(tipo);
        FrmVerbet& f = Editor();
        QWidget* pagina = f.SSTab1->widget(0);
        // The first tab's page must be at least AlturaFicha twips tall.
        EXPECT_GE(pagina->height(), forms::FromTwips(geometria::AlturaFicha));
        EXPECT_EQ(rotulosVisiveis(f), rotulosDoTipo(tipo));
        // Only controls placed directly on the page are checked. isHidden tests the control's own
        // hidden flag, so the check does not depend on the window being on screen.
        for (QWidget* w : pagina->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!w->isHidden())
                EXPECT_TRUE(pagina->rect().contains(w->geometry())) << w->metaObject()->className();
    }
    EXPECT_EQ(Conta("Verbetario"), 1) << "cada nova ficha vazia deu lugar à seguinte";
}

} // namespace
