// The import wizard's window as a user meets it: the walk through its six pages to "&Terminar", the run
// that takes no input, a failing row that keeps every choice, Esc and F1, the introduction setting, and a
// type whose fields do not fit one screen.

#include "banco.h"

#include "common/Global.h"
#include "exchange/frmWizard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Registry.h"
#include "platform/shell/Settings.h"
#include "support/ui.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

// Before each test, registers the wizard form and clears the introduction setting, so the wizard
// opens on page 0. TearDown destroys every form so no window outlives its test.
class JanelaAssistente : public teste::BancoDeTroca {
protected:
    void SetUp() override {
        BancoDeTroca::SetUp();
        forms::RegisterForm<frmWizard>();
        shell::SaveSetting(AppConfig, SecaoAssistente, ChaveIntroducao, {});
    }
    void TearDown() override {
        forms::DestroyAllForms();
        BancoDeTroca::TearDown();
    }
    // Takes the form's instance from the forms registry and shows it; every test works on that one
    // instance.
    static frmWizard& abre() {
        frmWizard& w = forms::Get<frmWizard>();
        w.Show();
        return w;
    }
    static void clica(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // A real mouse click, so a disabled Próximo ignores it, just as it would for a user.
    static void proximo(frmWizard& w) { clica(w.cmdNav[frmWizard::Proximo]); }
    // (Anterior, Próximo, Terminar) as enabled.
    static std::array<bool, 3> botoes(const frmWizard& w) {
        return {w.cmdNav[frmWizard::Anterior]->isEnabled(), w.cmdNav[frmWizard::Proximo]->isEnabled(),
                w.cmdNav[frmWizard::Terminar]->isEnabled()};
    }
    static int pagina(const frmWizard& w) { return w.Paginas->currentIndex(); }
    // Selects by item data, meaning the type number, not by list position. A number that is not
    // listed leaves the selection unchanged.
    static void escolheTipo(frmWizard& w, int numero) {
        for (int i = 0; i < w.CmbTipo->ListCount(); ++i)
            if (w.CmbTipo->ItemData(i) == numero) w.CmbTipo->SetListIndex(i);
    }
    // The mapping row that fills the column, among those shown.
    static forms::ComboBox* linhaDe(frmWizard& w, const QString& alvo) {
        for (forms::ComboBox* c : w.CmbColuna)
            if (c->isVisibleTo(&w) && c->property("alvo").toString() == alvo) return c;
        ADD_FAILURE() << "sem linha para " << alvo.toStdString();
        return w.CmbColuna[0];
    }
    // Through pages 0 to 4 for the workbook, type 1 (a book), a title row; the title in column A.
    void ateOMapeamento(frmWizard& w, teste::UiRoteirizada& ui, const QString& arquivo) {
        ui->ExpectOpenFile(arquivo);
        proximo(w);
        clica(w.CmdLocalizar);
        proximo(w);
        escolheTipo(w, 1);
        proximo(w);
        clica(w.Check1);
        proximo(w);
        ASSERT_EQ(pagina(w), 4);
        // Entry 0 is the empty entry, so entry 1 is the first column.
        linhaDe(w, "Titulo")->SetListIndex(1);
    }
    int referencias() { return conta("SELECT * FROM Verbetario"); }
};

TEST_F(JanelaAssistente, SeisPaginasAteTerminarImportando) {
    teste::UiRoteirizada ui;
    frmWizard& w = abre();
    EXPECT_EQ(w.windowTitle(), "Assistente de Importação de Arquivo Excel");
    EXPECT_EQ(pagina(w), 0);
    // The order is Anterior, Próximo, Terminar: on page 0 only Próximo is on, and only the first
    // step frame is enabled.
    EXPECT_EQ(botoes(w), (std::array{false, true, false}));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w.fraStep[size_t(i)]->isEnabled(), i == 0);
    proximo(w);

    // Page 1: only a name of an existing file goes on; the dialog offers both kinds of workbook.
    EXPECT_EQ(botoes(w), (std::array{true, false, false}));
    // Próximo turns on as soon as the typed name is an existing file. One more character makes it
    // a missing file and turns Próximo off again.
    QTest::keyClicks(w.txtExcelFile, fixture("importa.xls"));
    EXPECT_TRUE(w.cmdNav[frmWizard::Proximo]->isEnabled());
    QTest::keyClicks(w.txtExcelFile, "q");
    EXPECT_FALSE(w.cmdNav[frmWizard::Proximo]->isEnabled()) << "importa.xlsq não existe";
    // An empty answer stands for cancelling the dialog, which empties the name.
    ui->ExpectOpenFile({});
    clica(w.CmdLocalizar);
    EXPECT_TRUE(w.txtExcelFile->text().isEmpty()) << "cancelar esvazia o nome";
    ui->ExpectOpenFile(fixture("importa.xlsx"));
    clica(w.CmdLocalizar);
    // The filter of the last file prompt must offer both *.xls and *.xlsx.
    const QString filtro = ui->Prompts().back().file.filter;
    EXPECT_TRUE(filtro.contains("*.xls;") && filtro.contains("*.xlsx")) << filtro.toStdString();
    EXPECT_EQ(w.txtExcelFile->text(), fixture("importa.xlsx"));
    EXPECT_TRUE(w.cmdNav[frmWizard::Proximo]->isEnabled());
    proximo(w);

    // Page 2: an entry picked goes on, typed text does not; type 0 is not offered.
    EXPECT_EQ(botoes(w), (std::array{true, false, false}));
    for (int i = 0; i < w.CmbTipo->ListCount(); ++i)
        EXPECT_NE(w.CmbTipo->ItemData(i), 0);
    escolheTipo(w, 1);
    EXPECT_TRUE(w.cmdNav[frmWizard::Proximo]->isEnabled());
    // Text typed into the combo is no entry, so Próximo turns off until a type is picked again.
    QTest::keyClicks(w.CmbTipo, "x");
    EXPECT_FALSE(w.cmdNav[frmWizard::Proximo]->isEnabled());
    escolheTipo(w, 1);
    proximo(w);

    // Page 3, then the mapping: the title row needs a column.
    EXPECT_EQ(botoes(w), (std::array{true, true, false}));
    clica(w.Check1);
    proximo(w);
    EXPECT_EQ(botoes(w), (std::array{true, false, false}));
    // 27 entries, of which entry 0 is the empty one.
    EXPECT_EQ(linhaDe(w, "Titulo")->ListCount(), 27);
    linhaDe(w, "Titulo")->SetListIndex(1);
    EXPECT_TRUE(w.cmdNav[frmWizard::Proximo]->isEnabled());
    linhaDe(w, "Titulo")->SetListIndex(0);
    EXPECT_FALSE(w.cmdNav[frmWizard::Proximo]->isEnabled()) << "a entrada vazia não é coluna";
    linhaDe(w, "Titulo")->SetListIndex(1);
    linhaDe(w, "Autores")->SetListIndex(2);
    linhaDe(w, "Ano")->SetListIndex(3);
    linhaDe(w, "ISBN/ISSN")->SetListIndex(4);
    proximo(w);

    // Page 5: back to 4 turns "&Terminar" off again.
    EXPECT_EQ(botoes(w), (std::array{true, false, true}));
    clica(w.cmdNav[frmWizard::Anterior]);
    EXPECT_EQ(botoes(w), (std::array{true, true, false}));
    proximo(w);
    ASSERT_EQ(pagina(w), 5);

    // The run takes no input: a click on "&Terminar" that comes while it runs is dropped.
    ui->ExpectMsgBox("Copiados 5 registros.", shell::vbOK);
    QPointer<frmWizard> janela(&w);
    bool bloqueada = false;
    // This zero-delay timer can only fire once events are processed during the run. It records
    // whether the window and Terminar are both disabled, then clicks Terminar again. The QPointer
    // covers the case where the window is already gone.
    QTimer::singleShot(0, [&] {
        if (!janela) return;
        bloqueada = !janela->isEnabled() && !janela->cmdNav[frmWizard::Terminar]->isEnabled();
        clica(janela->cmdNav[frmWizard::Terminar]);
    });
    clica(w.cmdNav[frmWizard::Terminar]);
    EXPECT_TRUE(bloqueada);
    // The busy state was entered at least once during the run and fully left afterwards.
    EXPECT_GE(ui->MaxBusyDepth(), 1);
    EXPECT_EQ(ui->BusyDepth(), 0);
    EXPECT_EQ(forms::Find<frmWizard>(), nullptr) << "o assistente fecha depois da cópia";
    // Lets pending events run for 10 ms before the rows are checked.
    QTest::qWait(10);
    EXPECT_EQ(referencias(), 5);
    const QVariant isbn =
        bd.OpenRecordset("SELECT [ISBN/ISSN] FROM Verbetario WHERE Numero = 0", jet::RecordsetType::Snapshot)
            .Value(0);
    EXPECT_EQ(isbn.toString(), "9788535910667");
    EXPECT_TRUE(G().Modificado);
}

// A failing row leaves the wizard open on page 5, enabled, with Terminar ready and the file name
// kept. Nothing is copied.
TEST_F(JanelaAssistente, LinhaQueFalhaDeixaOAssistenteNaUltimaPagina) {
    teste::UiRoteirizada ui;
    frmWizard& w = abre();
    ateOMapeamento(w, ui, fixture("titulo256.xlsx"));
    clica(w.Check1); // this workbook has no title row
    proximo(w);
    ui->ExpectMsgBox("Na linha 5. Tranferência abortada.", shell::vbOK);
    clica(w.cmdNav[frmWizard::Terminar]);
    ASSERT_EQ(forms::Find<frmWizard>(), &w);
    EXPECT_EQ(pagina(w), 5);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(botoes(w), (std::array{true, false, true})) << "pode terminar de novo";
    EXPECT_EQ(w.txtExcelFile->text(), fixture("titulo256.xlsx"));
    EXPECT_EQ(referencias(), 0);
}

TEST_F(JanelaAssistente, EscEF1DeQualquerControle) {
    {
        teste::UiRoteirizada ui;
        frmWizard& w = abre();
        proximo(w);
        w.txtExcelFile->setFocus();
        // F1 from the text box opens help topic 2000. Esc then closes the wizard and, with it, the
        // help opened from it.
        QTest::keyClick(w.txtExcelFile, Qt::Key_F1);
        EXPECT_EQ(ui->HelpTopics(), std::vector<int>{2000});
        QTest::keyClick(w.txtExcelFile, Qt::Key_Escape);
        EXPECT_EQ(forms::Find<frmWizard>(), nullptr);
        EXPECT_EQ(ui->HelpCloses(), 1) << "a ajuda aberta daqui fecha com o assistente";
    }
    teste::UiRoteirizada ui;
    frmWizard& w = abre();
    // Cancelar closes the wizard without touching help, since none was opened.
    clica(w.cmdNav[frmWizard::Cancelar]);
    EXPECT_EQ(forms::Find<frmWizard>(), nullptr);
    EXPECT_EQ(ui->HelpCloses(), 0);
    EXPECT_EQ(referencias(), 0);
}

TEST_F(JanelaAssistente, TelaDeIntroducaoPelaConfiguracao) {
    teste::UiRoteirizada ui;
    frmWizard* w = &abre();
    // Checking the box on page 0 saves "ShowIntro". With that value stored, the wizard opens on
    // page 1 with the box checked.
    clica(w->chkShowIntro);
    EXPECT_EQ(shell::GetSetting(AppConfig, SecaoAssistente, ChaveIntroducao), "ShowIntro");
    forms::UnloadForm(*w);
    w = &abre();
    EXPECT_EQ(pagina(*w), 1);
    EXPECT_TRUE(w->chkShowIntro->isChecked());
    clica(w->cmdNav[frmWizard::Anterior]);
    EXPECT_EQ(pagina(*w), 0) << "a introdução continua ao alcance";
    // Unchecking saves an empty value.
    clica(w->chkShowIntro);
    EXPECT_EQ(shell::GetSetting(AppConfig, SecaoAssistente, ChaveIntroducao), "");
    forms::UnloadForm(*w);
    // The stored value is compared with its case: "showintro" does not count, so the wizard opens
    // on page 0 with the box unchecked.
    shell::SaveSetting(AppConfig, SecaoAssistente, ChaveIntroducao, "showintro");
    w = &abre();
    EXPECT_EQ(pagina(*w), 0);
    EXPECT_FALSE(w->chkShowIntro->isChecked());
}

// A book's 19 rows stand whole on the page, without scrolling: the left column's last row too.
TEST_F(JanelaAssistente, MapeamentoDoLivroCabeNaPagina) {
    teste::UiRoteirizada ui;
    frmWizard& w = abre();
    ateOMapeamento(w, ui, fixture("importa.xlsx"));
    // Lets the layout settle before any geometry is read.
    QTest::qWait(10);
    QWidget* vista = w.AreaMapeamento->viewport();
    int mostradas = 0;
    for (size_t i = 0; i < w.CmbColuna.size(); ++i) {
        forms::ComboBox* c = w.CmbColuna[i];
        if (!c->isVisibleTo(&w)) continue;
        ++mostradas;
        // Each visible combo's rectangle, mapped into the viewport, must lie inside it.
        EXPECT_TRUE(vista->rect().contains(QRect(c->mapTo(vista, QPoint()), c->size())))
            << w.Rotulo[i]->text().toStdString();
    }
    EXPECT_GT(mostradas, 10);
    EXPECT_EQ(w.AreaMapeamento->verticalScrollBar()->value(),
              w.AreaMapeamento->verticalScrollBar()->minimum());
    // No scrolling is possible: the scroll bar is either hidden or has a range of 0.
    EXPECT_TRUE(w.AreaMapeamento->verticalScrollBar()->isHidden() ||
                w.AreaMapeamento->verticalScrollBar()->maximum() == 0);
}

// A type of 16 fields: 22 rows shown on a page that scrolls; a type without a title says why it stops.
TEST_F(JanelaAssistente, MapeamentoDeDezesseisCamposRola) {
    // Adds 16 fields to type 1 at positions 100 to 115, then drops type 1's fields at positions 11
    // to 99. Type 95 gets only an authors field.
    for (int i = 0; i < 16; ++i)
        bd.Execute("INSERT INTO TipoXCampo (Tipo, coluna, [Nome do Campo], Posicao) VALUES (1, ?, ?, ?)",
                   {"Extra", QString("Campo extra %1").arg(i), 100 + i});
    bd.Execute("DELETE FROM TipoXCampo WHERE Tipo = 1 AND Posicao > 10 AND Posicao < 100");
    bd.Execute("INSERT INTO Tipos (numero, Tipos) VALUES (95, 'Sem título')");
    bd.Execute("INSERT INTO TipoXCampo (Tipo, coluna, [Nome do Campo], Posicao) VALUES (95, 'Autores', "
               "'Autor', 0)");
    teste::UiRoteirizada ui;
    frmWizard& w = abre();
    ateOMapeamento(w, ui, fixture("importa.xlsx"));
    const int campos = w.Modelo().NumCampos();
    ASSERT_GT(campos, 13);
    int mostradas = 0;
    for (size_t i = 0; i < w.CmbColuna.size(); ++i)
        if (w.CmbColuna[i]->isVisibleTo(&w)) {
            ++mostradas;
            EXPECT_EQ(w.CmbColuna[i]->ListCount(), 27);
        }
    // Rows follow the type's fields in position order, then six more rows come after them. With
    // NumCampos above 13, "Campo extra 15" is the last type field and "Idioma" the last row.
    EXPECT_EQ(mostradas, campos + 6);
    EXPECT_EQ(w.Rotulo[size_t(campos - 1)]->text(), "Campo extra 15");
    EXPECT_EQ(w.Rotulo[size_t(campos + 5)]->text(), "Idioma");
    QTest::qWait(10);
    EXPECT_GT(w.AreaMapeamento->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(w.cmdNav[frmWizard::Proximo]->isEnabled());
    EXPECT_FALSE(w.LblAvisoMapeamento->isVisibleTo(&w));

    // Back twice to page 2, pick type 95, then forward through page 3 to the mapping. With no
    // title field, Próximo stays off and the warning names the title.
    clica(w.cmdNav[frmWizard::Anterior]);
    clica(w.cmdNav[frmWizard::Anterior]);
    escolheTipo(w, 95);
    proximo(w);
    proximo(w);
    EXPECT_FALSE(w.cmdNav[frmWizard::Proximo]->isEnabled());
    EXPECT_TRUE(w.LblAvisoMapeamento->isVisibleTo(&w));
    EXPECT_TRUE(w.LblAvisoMapeamento->text().contains("título"));
}

} // namespace
