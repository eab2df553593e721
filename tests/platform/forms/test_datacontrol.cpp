// The data control and its bound controls over a real database made from the template: what the user
// types is written on a move, on a refresh and before a re-bind; the program's refills are no edits; a
// failed write loses nothing; the lists over a data control know their rows.

#include "platform/forms/DBList.h"
#include "platform/forms/DataControl.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Each test gets a new database from the template in a temporary folder, holding the rows numbered
// 1 to 3, and a data control that knows its source but has not read it yet.
class DataControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Members are built in declaration order, so the folder exists before the database is
        // opened in it.
        caminho = teste::NovoBanco(pasta);
        bd = jet::DBEngine::OpenDatabase(caminho);
        // Numero is converted with toInt, while Ano goes in as text; later the same column takes
        // the text 1990-rev.
        const char* linhas[][3] = {
            {"1", "Primeiro", "1990"}, {"2", "Segundo", "1991"}, {"3", "Terceiro", "1992"}};
        for (const auto& l : linhas)
            bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo, Ano) VALUES (?, 1, ?, ?)",
                       {QString(l[0]).toInt(), QString(l[1]), QString(l[2])});
        // Nothing is read here: the tests bind their boxes first and then call Refresh, so the
        // first record loads into every box.
        dados.SetDatabaseName(caminho);
        // ORDER BY Numero makes record 1 the first one a Refresh shows.
        dados.SetRecordSource("SELECT * FROM Verbetario ORDER BY Numero");
    }
    // Reads through its own snapshot on bd, not through the control's record set, so it sees only
    // what was really written.
    QVariant noBanco(const QString& coluna, int numero) {
        jet::Recordset rs = bd.OpenRecordset("SELECT * FROM Verbetario WHERE Numero = ?",
                                             jet::RecordsetType::Snapshot, {numero});
        return rs.Value(coluna);
    }

    // Declared first, the folder is destroyed last, after the control and the database are gone.
    teste::PastaTemporaria pasta;
    QString caminho;
    jet::Database bd;
    forms::DataControl dados;
};

// The label is bound too, so a box that shows a value but is not typed in also takes part in the
// binding.
TEST_F(DataControlTest, WhatTheUserTypesIsSavedOnMovingToAnotherRecord) {
    QLineEdit titulo, ano;
    QLabel numero;
    dados.Bindings().Bind(&titulo, "Titulo");
    dados.Bindings().Bind(&ano, "Ano");
    dados.Bindings().Bind(&numero, "Numero");
    dados.Refresh();
    EXPECT_EQ(titulo.text(), "Primeiro");
    EXPECT_EQ(numero.text(), "1");
    EXPECT_FALSE(dados.Bindings().Changed()) << "a carga do registro não é edição";
    EXPECT_EQ(titulo.maxLength(), 255) << "o campo de texto limita a digitação ao seu tamanho";

    // keyClicks types at the cursor, which sits after 1990, so the box holds 1990-rev, and only
    // that box counts as changed.
    QTest::keyClicks(&ano, "-rev");
    EXPECT_TRUE(dados.Bindings().Changed(&ano));
    EXPECT_FALSE(dados.Bindings().Changed(&titulo));
    // The move writes record 1's changed Ano and leaves Titulo as it was, then loads record 2 into
    // every box.
    ASSERT_TRUE(dados.Move(forms::DataControl::MoveNext));
    EXPECT_EQ(noBanco("Ano", 1).toString(), "1990-rev");
    EXPECT_EQ(noBanco("Titulo", 1).toString(), "Primeiro");
    EXPECT_EQ(titulo.text(), "Segundo");

    // Past the last record the control stays on it, as its arrows do.
    dados.Move(forms::DataControl::MoveLast);
    // With the control already on record 3, MoveNext leaves it there instead of going past the
    // end.
    dados.Move(forms::DataControl::MoveNext);
    EXPECT_EQ(titulo.text(), "Terceiro");
    EXPECT_TRUE(dados.HasCurrentRecord());
}

// setText from the program counts as an edit, unlike Show.
TEST_F(DataControlTest, ProgramWritesCountAsChangesAndEmptyBecomesNull) {
    QLineEdit titulo, ano;
    dados.Bindings().Bind(&titulo, "Titulo");
    dados.Bindings().Bind(&ano, "Ano");
    dados.Refresh();
    // With no box changed, UpdateRecord writes nothing and returns false.
    EXPECT_FALSE(dados.UpdateRecord()) << "nada mudou";

    titulo.setText("0");
    // A cleared box is written as Null, not as an empty text.
    ano.clear();
    EXPECT_TRUE(dados.UpdateRecord());
    EXPECT_EQ(noBanco("Titulo", 1).toString(), "0");
    EXPECT_TRUE(noBanco("Ano", 1).isNull());
    EXPECT_FALSE(dados.Bindings().Changed()) << "o que foi gravado passa a ser o estado sem alteração";

    // A value shown by the program as a refill is no edit.
    dados.Bindings().Show(&titulo, "mostrado");
    EXPECT_FALSE(dados.Bindings().Changed());
    // UpdateControls forgets the edits and shows the record again.
    titulo.setText("esquecido");
    // The box had been written as 0 before, so reloading the record brings that back.
    dados.UpdateControls();
    EXPECT_EQ(titulo.text(), "0");
}

TEST_F(DataControlTest, ChangingTheColumnFirstSavesWhatTheBoxShowed) {
    QLineEdit caixa;
    // An empty column name binds the box to no field, so Refresh leaves it empty.
    dados.Bindings().Bind(&caixa, "");
    dados.Refresh();
    EXPECT_EQ(caixa.text(), "") << "sem coluna, a caixa fica vazia";
    dados.SetDataField(&caixa, "Ano");
    EXPECT_EQ(caixa.text(), "1990");
    caixa.setText("1999");
    // Before rebinding, the box's 1999 is written to Ano of record 1. Volume is Null there, so the
    // box then shows empty.
    dados.SetDataField(&caixa, "Volume");
    EXPECT_EQ(noBanco("Ano", 1).toString(), "1999");
    EXPECT_EQ(caixa.text(), "");
    EXPECT_EQ(dados.Bindings().DataField(&caixa), "Volume");
    caixa.setText("3");
    // Matched as the same column despite the case, so the typed 3 stays in the box and is not
    // written.
    dados.SetDataField(&caixa, "volume"); // the same column: nothing is written, nothing is lost
    EXPECT_EQ(caixa.text(), "3");
    EXPECT_TRUE(noBanco("Volume", 1).isNull());
}

// The 300 characters overflow the 255-character column, and the write fails as a whole.
TEST_F(DataControlTest, FailedSaveLosesNothing) {
    QPlainTextEdit local; // multi-line, no typing limit, over a text column of 255
    QLineEdit titulo;
    dados.Bindings().Bind(&local, "Aonde esta");
    dados.Bindings().Bind(&titulo, "Titulo");
    dados.Refresh();
    titulo.setText("Novo título");
    local.setPlainText(QString(300, 'x'));
    EXPECT_THROW(dados.UpdateRecord(), jet::JetError);
    EXPECT_EQ(noBanco("Titulo", 1).toString(), "Primeiro") << "nada foi gravado pela metade";
    EXPECT_EQ(local.toPlainText().size(), 300) << "o texto continua na caixa";
    EXPECT_TRUE(dados.Bindings().Changed(&titulo));
    // After the failure the record set is out of edit mode, so a later UpdateRecord starts a new
    // edit with the same box values.
    EXPECT_EQ(dados.Recordset().Mode(), jet::EditMode::None);

    // Fixed, the same values go in; a multi-line box keeps CR LF in the database.
    local.setPlainText("Estante 3\nPrateleira 2");
    // The text box's \n is stored as \r\n and turned back to \n when UpdateControls loads it.
    EXPECT_TRUE(dados.UpdateRecord());
    EXPECT_EQ(noBanco("Aonde esta", 1).toString(), "Estante 3\r\nPrateleira 2");
    EXPECT_EQ(noBanco("Titulo", 1).toString(), "Novo título");
    dados.UpdateControls();
    EXPECT_EQ(local.toPlainText(), "Estante 3\nPrateleira 2");
}

// SetRecordSource alone writes nothing; the following Refresh first saves Alterado into record 1
// and then opens the new source.
TEST_F(DataControlTest, RefreshSavesFirstAndABadSourceKeepsTheSet) {
    QLineEdit titulo;
    dados.Bindings().Bind(&titulo, "Titulo");
    dados.Refresh();
    titulo.setText("Alterado");
    dados.SetRecordSource("SELECT * FROM Verbetario WHERE Numero = 3");
    dados.Refresh();
    EXPECT_EQ(noBanco("Titulo", 1).toString(), "Alterado");
    EXPECT_EQ(titulo.text(), "Terceiro");
    EXPECT_EQ(dados.Recordset().RecordCount(), 1);

    dados.SetRecordSource("SELECT * FROM NaoExiste");
    // The failing source throws, and the control keeps the one-record set from the earlier
    // Refresh, with the box unchanged.
    EXPECT_THROW(dados.Refresh(), jet::JetError);
    EXPECT_EQ(dados.Recordset().RecordCount(), 1) << "o conjunto aberto continua";
    EXPECT_EQ(titulo.text(), "Terceiro");
}

TEST_F(DataControlTest, ValidateCancelsOrDiscards) {
    QLineEdit titulo;
    dados.Bindings().Bind(&titulo, "Titulo");
    dados.Refresh();
    int acaoVista = -1;
    bool cancelar = true;
    // The handler gets the pending action by reference. Setting it to Cancel stops the move, while
    // clearing salvar lets the move go on without writing.
    QObject::connect(&dados, &forms::DataControl::Validate, &dados, [&](int& acao, bool& salvar) {
        acaoVista = acao;
        if (cancelar)
            acao = forms::DataControl::Cancel;
        else
            salvar = false;
    });
    titulo.setText("não vai");
    // Cancelled: Move returns false, and the typed text stays in the box.
    EXPECT_FALSE(dados.Move(forms::DataControl::MoveNext));
    EXPECT_EQ(acaoVista, forms::DataControl::MoveNext);
    EXPECT_EQ(titulo.text(), "não vai") << "cancelado, nada muda";
    cancelar = false;
    EXPECT_TRUE(dados.Move(forms::DataControl::MoveNext));
    EXPECT_EQ(noBanco("Titulo", 1).toString(), "Primeiro") << "o manipulador mandou não gravar";
    EXPECT_EQ(titulo.text(), "Segundo");
}

TEST_F(DataControlTest, ListsOverTheControlKnowTheirRows) {
    forms::DBList lista;
    forms::DBCombo combo;
    QLineEdit titulo;
    dados.Bindings().Bind(&titulo, "Titulo");
    dados.Refresh();
    // Filling the list reads the control's rows but leaves its current record, so the box still
    // shows Primeiro.
    lista.SetRowSource(&dados, "Titulo");
    // The combo shows Titulo and gives Numero as its bound value.
    combo.SetRowSource(&dados, "Titulo", "Numero");
    ASSERT_EQ(lista.ListCount(), 3);
    EXPECT_EQ(lista.List(2), "Terceiro");
    EXPECT_TRUE(lista.SelectedItem().isEmpty());
    EXPECT_EQ(titulo.text(), "Primeiro") << "encher a lista não muda o registro atual";

    lista.SetListIndex(1);
    // The item picked in the list makes its row the current record.
    ASSERT_TRUE(dados.MoveTo(lista.SelectedItem()));
    EXPECT_EQ(titulo.text(), "Segundo");

    combo.SetBoundText(3);
    EXPECT_EQ(combo.Text(), "Terceiro");
    EXPECT_EQ(combo.BoundText().toInt(), 3);
    // No row has Numero 99, so nothing is selected and BoundText is Null.
    combo.SetBoundText(99);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_TRUE(combo.BoundText().isNull());

    // A new record set fills them again.
    dados.SetRecordSource("SELECT * FROM Verbetario WHERE Numero > 1 ORDER BY Numero DESC");
    // The Refresh refills both lists. With DESC, Terceiro comes first and Primeiro is left out.
    dados.Refresh();
    ASSERT_EQ(lista.ListCount(), 2);
    EXPECT_EQ(lista.List(0), "Terceiro");
    EXPECT_EQ(combo.ListCount(), 2);
}

// Over a long record set the lists read the rows they reach, where the rows are, without moving it.
TEST_F(DataControlTest, ListsOverALongRecordSetReadTheirRowsAsTheyReachThem) {
    // The 2997 inserts go in one transaction.
    jet::DBEngine::BeginTrans();
    // Every Numero that is a multiple of 7 gets a Null title. Numero 14, for example, sits at
    // index 13.
    for (int i = 4; i <= 3000; ++i)
        bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo) VALUES (?, 1, ?)",
                   {i, i % 7 == 0 ? QVariant() : QVariant(QString("Título %1").arg(i))});
    jet::DBEngine::CommitTrans();
    QLineEdit titulo;
    dados.Bindings().Bind(&titulo, "Titulo");
    dados.Refresh();
    forms::DBList lista;
    lista.resize(200, 120);
    lista.show();
    lista.SetRowSource(&dados, "Titulo");
    forms::DBCombo combo;
    combo.SetRowSource(&dados, "Titulo", "Numero");
    // Only the rows the visible list needs are read at first, not all 3000.
    EXPECT_LT(lista.ItemModel().rowCount(), 3000);
    EXPECT_LT(combo.ItemModel().rowCount(), 3000);

    // A click on the second item of the list chooses its row.
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {},
                      lista.visualRect(lista.ItemModel().index(1)).center());
    EXPECT_EQ(lista.ListIndex(), 1);
    ASSERT_TRUE(dados.MoveTo(lista.SelectedItem()));
    EXPECT_EQ(titulo.text(), "Segundo");

    // 2801 lies beyond the rows read, yet the combo finds it without moving the record set.
    combo.SetBoundText(2801);
    EXPECT_EQ(combo.Text(), "Título 2801");
    EXPECT_EQ(combo.BoundText().toInt(), 2801);
    EXPECT_EQ(titulo.text(), "Segundo") << "the record set stays where it was";
    // The rows run from Numero 1 upward with no gaps, so index 2800 is Numero 2801.
    lista.SetListIndex(2800);
    ASSERT_TRUE(dados.MoveTo(lista.SelectedItem()));
    EXPECT_EQ(titulo.text(), "Título 2801");
    EXPECT_EQ(lista.List(13), "") << "a Null title is an empty item";
    // Reading that far down leaves the list with its full count.
    EXPECT_EQ(lista.ListCount(), 3000);
}

} // namespace
