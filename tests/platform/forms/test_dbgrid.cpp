// The data-bound grid over a real record set: rows read as they are shown, the current row shared with
// the record set, header clicks, deleting a selected row with its Cancel, cell edits through the record
// set, and the geometry in twips.

#include "platform/forms/DBGrid.h"
#include "platform/forms/Twips.h"
#include "platform/shell/ScriptedUi.h"
#include "support/fixtures.h"
#include "support/ui.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

namespace {

class Grade : public ::testing::Test {
protected:
    void SetUp() override {
        bd = jet::DBEngine::OpenDatabase(teste::NovoBanco(pasta));
        bd.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                   "INSERT INTO Verbetario (Numero, Tipo, Titulo, Autores, Paginas) "
                   "SELECT i, 1, 'Título ' || i, 'AUTOR ' || i, 'p' FROM n");
        grade.SetColumns({{"Núm", "Numero", 600, true},
                          {"Título", "Titulo", 3000, true},
                          {"Páginas", "Paginas", 900, true},
                          {"Tipo", "Tipos", 1200, true},
                          {"Fixo", "Autores", 1200, false}});
        grade.resize(600, 300);
        grade.SetRecordset(abre());
    }
    jet::Recordset abre() {
        return bd.OpenRecordset("SELECT Verbetario.*, Tipos.Tipos FROM Verbetario LEFT JOIN Tipos ON "
                                "Tipos.numero = Verbetario.Tipo ORDER BY Numero");
    }
    QVariant celula(int linha, int coluna) { return grade.model()->index(linha, coluna).data(); }
    QVariant noBanco(const QString& coluna, int numero) {
        jet::Recordset rs = bd.OpenRecordset("SELECT * FROM Verbetario WHERE Numero = ?",
                                             jet::RecordsetType::Snapshot, {numero});
        return rs.Eof() ? QVariant("(apagada)") : rs.Value(coluna);
    }
    void clicaNoSeletor(int linha) {
        QHeaderView* h = grade.verticalHeader();
        QTest::mouseClick(
            h->viewport(), Qt::LeftButton, {},
            QPoint(h->width() / 2, h->sectionViewportPosition(linha) + h->sectionSize(linha) / 2));
    }

    teste::PastaTemporaria pasta;
    jet::Database bd;
    forms::DBGrid grade;
};

TEST_F(Grade, LinhasExatasLidasQuandoMostradas) {
    EXPECT_EQ(grade.RowCount(), 20000);
    EXPECT_EQ(celula(0, 1).toString(), "Título 1");
    EXPECT_EQ(celula(19999, 1).toString(), "Título 20000");
    EXPECT_EQ(celula(5, 3).toString(), "Livro");
    // Reading rows to show them leaves the record set where the program put it.
    grade.Recordset().SetAbsolutePosition(7);
    celula(15000, 0);
    EXPECT_EQ(grade.Recordset().AbsolutePosition(), 7);
}

// Painting reads the rows in place: an edit the program has pending stays pending on its row, which shows
// the edit, while every other row shows what it holds.
TEST_F(Grade, PintarNaoMoveORecordsetNemAEdicaoPendente) {
    grade.show();
    jet::Recordset& rs = grade.Recordset();
    rs.SetAbsolutePosition(7);
    rs.Edit();
    rs.Fields("Titulo") = QString("pendente");
    for (int linha : {0, 7, 5000, 19990, 100, 7}) {
        grade.scrollTo(grade.model()->index(linha, 1), QAbstractItemView::PositionAtTop);
        grade.grab();
        ASSERT_EQ(rs.AbsolutePosition(), 7) << linha;
        ASSERT_EQ(rs.Mode(), jet::EditMode::InProgress) << linha;
    }
    for (int linha = 0; linha < 20000; linha += 37)
        celula(linha, 0);
    EXPECT_EQ(celula(7, 1).toString(), "pendente");
    EXPECT_EQ(celula(8, 1).toString(), "Título 9");
    EXPECT_EQ(celula(6, 1).toString(), "Título 7");
    EXPECT_EQ(rs.Value("Titulo").toString(), "pendente");
    EXPECT_EQ(noBanco("Titulo", 8).toString(), "Título 8");
    rs.Update();
    EXPECT_EQ(noBanco("Titulo", 8).toString(), "pendente");
    EXPECT_EQ(rs.AbsolutePosition(), 7);

    // An addition pending: painting neither adds nor drops it.
    rs.AddNew();
    rs.Fields("Numero") = 30000;
    grade.scrollTo(grade.model()->index(12000, 0));
    grade.grab();
    EXPECT_EQ(rs.Mode(), jet::EditMode::Add);
    rs.Update();
    EXPECT_EQ(noBanco("Numero", 30000).toInt(), 30000);
}

TEST_F(Grade, LinhaAtualEhADoRecordset) {
    EXPECT_EQ(grade.Row(), 0);
    grade.SetRow(41);
    EXPECT_EQ(grade.Recordset().Value("Numero").toInt(), 42);
    // The program moves the record set (a Find), then the grid shows its row.
    grade.Recordset().FindFirst("Numero = 12345");
    grade.Rebind();
    EXPECT_EQ(grade.Row(), 12344);
    // A new record source.
    grade.SetRecordset(
        bd.OpenRecordset("SELECT * FROM Verbetario WHERE Numero > 19990 ORDER BY Numero DESC"));
    EXPECT_EQ(grade.RowCount(), 10);
    EXPECT_EQ(celula(0, 0).toInt(), 20000);
    EXPECT_EQ(grade.Row(), 0);
}

TEST_F(Grade, CabecalhoEDuploClique) {
    grade.show();
    QList<int> colunas;
    int duplos = 0;
    QObject::connect(&grade, &forms::DBGrid::HeadClick, [&](int c) { colunas << c; });
    QObject::connect(&grade, &forms::DBGrid::DblClick, [&] { ++duplos; });
    QHeaderView* h = grade.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(2) + 10, h->height() / 2));
    EXPECT_EQ(colunas, QList<int>({2}));
    const QPoint centro = grade.visualRect(grade.model()->index(3, 4)).center();
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, centro);
    EXPECT_EQ(duplos, 1);
    EXPECT_EQ(grade.Recordset().Value("Numero").toInt(), 4) << "a linha do duplo clique é a atual";
}

TEST_F(Grade, ExcluirALinhaSelecionadaComCancel) {
    grade.show();
    bool cancela = true;
    int depois = 0;
    QObject::connect(&grade, &forms::DBGrid::BeforeDelete, [&](bool& cancel) { cancel = cancela; });
    QObject::connect(&grade, &forms::DBGrid::AfterDelete, [&] { ++depois; });

    // Delete on a cell that is not a selected row does nothing.
    grade.SetRow(2);
    QTest::keyClick(&grade, Qt::Key_Delete);
    EXPECT_EQ(grade.RowCount(), 20000);

    clicaNoSeletor(2);
    QTest::keyClick(&grade, Qt::Key_Delete);
    EXPECT_EQ(grade.RowCount(), 20000);
    EXPECT_EQ(noBanco("Numero", 3).toInt(), 3);
    EXPECT_EQ(depois, 0);

    cancela = false;
    QTest::keyClick(&grade, Qt::Key_Delete);
    EXPECT_EQ(grade.RowCount(), 19999);
    EXPECT_EQ(noBanco("Numero", 3).toString(), "(apagada)");
    EXPECT_EQ(depois, 1);
    EXPECT_EQ(grade.Row(), 2);
    EXPECT_EQ(grade.Recordset().Value("Numero").toInt(), 4) << "a linha seguinte fica atual";
}

TEST_F(Grade, EdicaoPeloRecordset) {
    QAbstractItemModel* m = grade.model();
    const auto editavel = [&](int coluna) {
        return bool(m->flags(m->index(0, coluna)) & Qt::ItemIsEditable);
    };
    EXPECT_TRUE(editavel(1));
    EXPECT_FALSE(editavel(3)) << "coluna de outra tabela";
    EXPECT_FALSE(editavel(4)) << "coluna marcada não editável";

    bool cancela = true;
    QList<int> gravadas;
    QObject::connect(&grade, &forms::DBGrid::BeforeColUpdate,
                     [&](int, const QVariant&, bool& c) { c = cancela; });
    QObject::connect(&grade, &forms::DBGrid::AfterColUpdate, [&](int c) { gravadas << c; });
    EXPECT_FALSE(m->setData(m->index(0, 1), "Outro"));
    EXPECT_EQ(noBanco("Titulo", 1).toString(), "Título 1");

    cancela = false;
    EXPECT_TRUE(m->setData(m->index(0, 1), "Outro"));
    EXPECT_EQ(noBanco("Titulo", 1).toString(), "Outro");
    EXPECT_EQ(celula(0, 1).toString(), "Outro");
    EXPECT_TRUE(m->setData(m->index(1, 2), ""));
    EXPECT_TRUE(noBanco("Paginas", 2).isNull()) << "texto vazio grava Null";
    EXPECT_EQ(gravadas, QList<int>({1, 2}));

    // A value the field refuses: the error is told, the record keeps its value.
    QString erro;
    QObject::connect(&grade, &forms::DBGrid::Error, [&](const QString& d, bool& tratado) {
        erro = d;
        tratado = true;
    });
    EXPECT_FALSE(m->setData(m->index(2, 2), QString(60, 'x')));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(noBanco("Paginas", 3).toString(), "p");
    EXPECT_EQ(grade.Recordset().Mode(), jet::EditMode::None);

    // Not shown by a handler: the grid shows it itself.
    QObject::disconnect(&grade, &forms::DBGrid::Error, nullptr, nullptr);
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox("", shell::vbOK);
    EXPECT_FALSE(m->setData(m->index(2, 0), "1")); // the number of another row: unique index
    EXPECT_EQ(noBanco("Titulo", 3).toString(), "Título 3");
}

TEST_F(Grade, GeometriaEmTwips) {
    EXPECT_EQ(grade.ColumnWidth(1), 3000);
    grade.SetColumnWidth(1, 1500);
    EXPECT_EQ(grade.columnWidth(1), forms::FromTwips(1500));
    EXPECT_EQ(grade.ColumnLeft(2), grade.ColumnLeft(1) + 1500);
    grade.SetRowHeight(300);
    EXPECT_EQ(grade.RowHeight(), 300);
    grade.show();
    EXPECT_EQ(grade.RowTop(0), 0);
    EXPECT_EQ(grade.RowTop(1), 300);
    EXPECT_EQ(grade.RowTop(19000), -1);
    EXPECT_GT(grade.VisibleRows(), 5);
    // Widths stay when the grid is bound again, also those the user dragged.
    grade.horizontalHeader()->resizeSection(0, forms::FromTwips(900));
    grade.SetRecordset(abre());
    EXPECT_EQ(grade.ColumnWidth(0), 900);
    EXPECT_EQ(grade.ColumnWidth(1), 1500);
}

} // namespace
