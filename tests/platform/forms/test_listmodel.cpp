// The lists' item model over a real query: the rows are read a page at a time, as far as they are asked
// for; empty texts are skipped; a sorted list keeps the collation's order whatever the query's; the
// program's own items go at their sorted place among the query's.

#include "platform/forms/ComboBox.h"
#include "platform/forms/ListModel.h"
#include "platform/jet/jet.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class ListModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        bd = jet::DBEngine::OpenDatabase(teste::NovoBanco(pasta));
        jet::DBEngine::BeginTrans();
        // Titles T0000 to T1999, every tenth one empty or Null; numbered in the opposite order.
        for (int i = 0; i < total; ++i) {
            const QVariant titulo = i % 10 == 3   ? QVariant()
                                    : i % 10 == 7 ? QVariant(QString())
                                                  : QVariant(Titulo(i));
            bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo) VALUES (?, 1, ?)", {total - i, titulo});
        }
        jet::DBEngine::CommitTrans();
    }
    static QString Titulo(int i) { return QString("T%1").arg(i, 4, 10, QChar('0')); }
    forms::ListModel::PageReader Leitor(const QString& sql) {
        return [this, sql](int primeira, int quantas) {
            ++paginas;
            return bd.OpenRows(sql, primeira, quantas);
        };
    }

    static constexpr int total = 2000, comTitulo = 1600;
    teste::PastaTemporaria pasta;
    jet::Database bd;
    int paginas = 0;
};

TEST_F(ListModelTest, LePaginasSoAteOndePedem) {
    forms::ListModel m;
    m.Fill({Leitor("SELECT Titulo, Numero FROM Verbetario ORDER BY Titulo"), "Titulo", "Numero"});
    // The 400 empty titles sort first: the filling reads on to the first page that shows a text.
    EXPECT_EQ(paginas, 4);
    EXPECT_LT(m.rowCount(), comTitulo) << "only so far";
    // An item far down reads up to it; its data came with it.
    EXPECT_EQ(m.Text(500), Titulo(625));
    EXPECT_EQ(m.Data(500), total - 625);
    EXPECT_LT(m.rowCount(), comTitulo);
    EXPECT_EQ(m.FindPrefix("T09", 1), 720) << "the search reads on as far as its match";
    EXPECT_EQ(m.Count(), comTitulo);
    EXPECT_EQ(m.rowCount(), comTitulo);
    EXPECT_EQ(m.Text(comTitulo - 1), Titulo(total - 1));
    EXPECT_EQ(m.FindPrefix("T00", 5), 6) << "after the start";
    EXPECT_EQ(m.FindPrefix("T0000", 5), 0) << "wrapping round";
    EXPECT_EQ(m.FindPrefix("X"), -1);
    EXPECT_LE(paginas, 6) << "page sizes grow: reading all takes few";
}

TEST_F(ListModelTest, ListaOrdenadaOrdenaAConsultaForaDeOrdem) {
    forms::ListModel m;
    m.SetSorted(true);
    m.Fill({Leitor("SELECT Titulo, Numero FROM Verbetario ORDER BY Numero"), "Titulo", "Numero"});
    for (int i = 0; i < comTitulo; i += 97)
        EXPECT_EQ(m.Text(i), Titulo(i / 8 * 10 + std::array{0, 1, 2, 4, 5, 6, 8, 9}[size_t(i % 8)])) << i;
    EXPECT_EQ(m.Data(0), total);
    // The program's item goes at its place among them.
    EXPECT_EQ(m.Add("T0005a"), 5);
    EXPECT_EQ(m.Count(), comTitulo + 1);
}

TEST_F(ListModelTest, CaixaPreenchidaNaoEscolheNada) {
    forms::ComboBox box(forms::ComboBox::DropDownList);
    box.FillItems({Leitor("SELECT Titulo FROM Verbetario ORDER BY Titulo"), "Titulo"});
    EXPECT_EQ(box.ListIndex(), -1);
    EXPECT_EQ(box.Text(), "");
    box.SetListIndex(1500); // beyond the rows read
    EXPECT_EQ(box.Text(), Titulo(1500 / 8 * 10 + 5));
    EXPECT_THROW(box.FillItems({Leitor("SELECT Titulo FROM Verbetario"), "NaoExiste"}), jet::JetError);
}

} // namespace
