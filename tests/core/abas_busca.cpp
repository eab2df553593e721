// The main window's search tabs as a user meets them: the cascading filters, the number box, free text and
// the keyword box, each ending in the result window.

#include "search/acervo.h"

#include "common/Global.h"
#include "core/BancoDeDados.h"
#include "core/FrmMenu.h"
#include "core/Programa.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Registry.h"
#include "platform/forms/SpinBox.h"
#include "platform/shell/Settings.h"
#include "search/Resultado.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

class AbasDeBusca : public teste::AcervoDeBusca {
protected:
    // The main window started on the collection (the start-up of the program).
    FrmMenu& IniciaPrograma() {
        PreparaPrograma();
        G().BdPrincipal = {};
        GuardaUltimoBancoAberto(caminho);
        FrmMenu& menu = forms::Get<FrmMenu>();
        EXPECT_TRUE(menu.Iniciado());
        return menu;
    }
    static void escolhe(forms::ComboBox& c, const QString& texto) {
        const int i = int(itens(c).indexOf(texto));
        ASSERT_GE(i, 0) << texto.toStdString();
        c.SetListIndex(i);
    }
    QList<int> resultado() {
        if (!(forms::Find<Resultado>() != nullptr)) return {};
        Resultado& r = forms::Get<Resultado>();
        return r.isVisible() ? NumerosDoResultado(r) : QList<int>();
    }
    static QList<int> ordenados(QList<int> l) {
        std::sort(l.begin(), l.end());
        return l;
    }
};

TEST_F(AbasDeBusca, EscolhaEstreitaAsListasVaziasEConsultaAcha) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaPrograma();
    escolhe(*menu.CmbAutores, "SILVA, João");
    EXPECT_FALSE(menu.AutoresAlterado);
    EXPECT_EQ(itens(*menu.cmbTitulo), QStringList({"Intro", "Introdução à Sociologia"}));
    EXPECT_EQ(itens(*menu.CmbAno), QStringList({"1990", "1999"}));
    EXPECT_EQ(itens(*menu.CmbTipo), QStringList({"Livro"}));
    EXPECT_EQ(menu.cmbTitulo->Text(), "") << "a lista é refeita vazia";

    // A list that shows a value is not refilled; "Consulta" finds what all filters ask.
    escolhe(*menu.CmbAno, "1999");
    EXPECT_EQ(itens(*menu.cmbTitulo), QStringList({"Intro"}));
    EXPECT_EQ(itens(*menu.CmbAutores).size(), 8) << "a lista com valor fica como estava";
    menu.CmdConsulta->click();
    EXPECT_EQ(resultado(), QList<int>({2}));
    EXPECT_EQ(menu.SSTab1->currentIndex(), 1);
}

TEST_F(AbasDeBusca, AnoComCuringaEstreitaEAcha) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaPrograma();
    menu.CmbAno->SetText("19*"); // as typed: the box's Change marks the list
    menu.CmbAno_Change();
    ASSERT_TRUE(menu.AnoAlterado);
    menu.CmbAno_LostFocus();
    EXPECT_EQ(itens(*menu.CmbAutores),
              QStringList({"ALVES, Rui", "O'NEIL, Mary", "SILVA, João", "SOUZA, Maria"}));
    EXPECT_FALSE(menu.AnoAlterado);
    menu.CmdConsulta->click();
    EXPECT_EQ(ordenados(resultado()), QList<int>({0, 1, 2, 3, 5}));
}

TEST_F(AbasDeBusca, UmSoAnoNaoEstreitaPelaEscolha) {
    teste::UiRoteirizada ui;
    G().BdPrincipal.Execute("UPDATE Verbetario SET Ano = '2000'");
    FrmMenu& menu = IniciaPrograma();
    const int titulos = menu.cmbTitulo->ListCount();
    escolhe(*menu.CmbAutores, "SILVA, João");
    EXPECT_EQ(menu.cmbTitulo->ListCount(), titulos);
    menu.CmdLimpa_Click();
    escolhe(*menu.CmbTipo, "Periódico (Artigo)");
    EXPECT_EQ(itens(*menu.cmbTitulo), QStringList({"Notas [rascunho", "O Código #A"}));
}

TEST_F(AbasDeBusca, CaixaDoNumero) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaPrograma();
    ASSERT_EQ(menu.TxtID->text(), "0") << "a menor referência é a de número 0";
    const std::pair<const char*, const char*> casos[] = {
        {"5", "5"}, {"40000", "40000"}, {"40001", "40000"}, {"0", "0"},   {"-1", "0"},
        {"", "0"},  {"abc", "0"},       {"1.5", "0"},       {" 9 ", "9"}, {"2147483648", "9"},
    };
    for (const auto& [digitado, mostrado] : casos) {
        menu.TxtID->setText(digitado);
        menu.TxtID_LostFocus();
        EXPECT_EQ(menu.TxtID->text(), mostrado) << digitado;
    }
    menu.TxtID->setText("40000");
    menu.CmdConsID->click();
    EXPECT_EQ(resultado(), QList<int>({40000}));

    // A number out of range typed and followed at once by a click on "Consulta": the box gives way to the
    // spinner's value as it loses the focus, before the button acts.
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    menu.TxtID->setFocus();
    menu.TxtID->setText("40001");
    QTest::mouseClick(menu.CmdConsID, Qt::LeftButton);
    EXPECT_EQ(menu.TxtID->text(), "9");
    EXPECT_EQ(resultado(), QList<int>({9}));

    const int bipes = ui->Beeps();
    menu.TxtID->setText("7");
    menu.CmdConsID->click();
    menu.TxtID->setText("x");
    menu.CmdConsID->click();
    EXPECT_EQ(ui->Beeps(), bipes + 4) << "sem referência, e sem número";
}

TEST_F(AbasDeBusca, LocalizarEmTodosOsCampos) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaPrograma();
    menu.SSTab1->setCurrentIndex(2);
    menu.TxtLocalizar->setText("ação");
    menu.CmdLocaliza->click();
    EXPECT_EQ(ui->Beeps(), 2) << "nenhum campo marcado";
    EXPECT_FALSE((forms::Find<Resultado>() != nullptr));

    menu.Check1[0]->setChecked(true);
    menu.Check1[21]->setChecked(true); // all columns; the other ticks do not matter
    menu.CmdLocaliza->click();
    EXPECT_EQ(resultado(), QList<int>({1}));
    menu.TxtLocalizar->setText("Atlas");
    menu.CmdLocaliza->click();
    EXPECT_EQ(ordenados(resultado()), QList<int>({1, 4}));

    menu.TxtLocalizar->clear();
    menu.CmdLocaliza->click();
    EXPECT_EQ(ui->Beeps(), 4);
    EXPECT_EQ(ordenados(resultado()), QList<int>({1, 4})) << "a janela fica com sua lista";

    ui->ExpectMsgBox("Padrão inválido", shell::vbOK);
    menu.TxtLocalizar->setText("[abc");
    menu.CmdLocaliza->click();
    EXPECT_EQ(ordenados(resultado()), QList<int>({1, 4}));

    // A very long text is searched like any other: nothing found.
    menu.TxtLocalizar->setText(QString(20000, 'q'));
    menu.CmdLocaliza->click();
    EXPECT_EQ(ui->Beeps(), 6);
}

TEST_F(AbasDeBusca, PalavrasEscolhidasESeparadasSoPorEComercial) {
    teste::UiRoteirizada ui;
    FrmMenu& menu = IniciaPrograma();
    menu.SSTab1->setCurrentIndex(3);
    escolhe(*menu.CmbPalavraChave, "Economia");
    escolhe(*menu.CmbPalavraChave, "Teoria");
    EXPECT_EQ(menu.ConsPC->toPlainText(), "Economia & Teoria");
    EXPECT_EQ(menu.CmbPalavraChave->Text(), "");
    menu.CmdConsPalChav->click();
    EXPECT_EQ(ordenados(resultado()), QList<int>({4, 5}));

    // A typed keyword is added when the list is left.
    menu.CmbPalavraChave->SetText("P&D");
    menu.CmbPalavraChave_LostFocus();
    EXPECT_EQ(menu.ConsPC->toPlainText(), "Economia & Teoria & P&D");
    menu.CmdConsPalChav->click();
    EXPECT_EQ(resultado(), QList<int>({4}));

    // A keyword that holds the separator stays whole while the box shows the chosen list.
    menu.CmdLimpaPC->click();
    EXPECT_EQ(menu.ConsPC->toPlainText(), "");
    escolhe(*menu.CmbPalavraChave, "Ciência & Tecnologia");
    menu.CmdConsPalChav->click();
    EXPECT_EQ(resultado(), QList<int>({6}));

    // A box edited by hand splits on " & " only; a trailing separator adds no empty term.
    menu.ConsPC->setPlainText("p&d & ");
    menu.CmdConsPalChav->click();
    EXPECT_EQ(ordenados(resultado()), QList<int>({3, 4}));

    // The hits stay in ConsPCres, so the result window sorts them again.
    Resultado& r = forms::Get<Resultado>();
    r.DBGrid1_HeadClick(3);
    EXPECT_EQ(resultado(), QList<int>({3, 4}));
    r.DBGrid1_HeadClick(3);
    EXPECT_EQ(resultado(), QList<int>({4, 3}));

    const int bipes = ui->Beeps();
    menu.ConsPC->setPlainText("Nada");
    menu.CmdConsPalChav->click();
    EXPECT_EQ(ui->Beeps(), bipes + 2);
    menu.ConsPC->clear();
    menu.CmdConsPalChav->click();
    EXPECT_EQ(ui->Beeps(), bipes + 2) << "caixa vazia: nada acontece";
}

} // namespace
