// A rich-text box bound to a column: its RTF is written again only after its document changed, and every
// change counts (typing, a format alone, a text the program puts in).

#include "platform/forms/DataControl.h"
#include "platform/forms/RichTextBox.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(BoundRichTextBox, OnlyDocumentChangesCountAndReachTheRecord) {
    teste::PastaTemporaria pasta;
    const QString caminho = teste::NovoBanco(pasta);
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo, Resumo) VALUES (1, 1, 'Um', ?)",
               {QString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 resumo\\par }")});
    bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo) VALUES (2, 1, 'Dois')");
    forms::DataControl dados;
    dados.SetDatabaseName(caminho);
    dados.SetRecordSource("SELECT * FROM Verbetario ORDER BY Numero");
    forms::RichTextBox resumo;
    dados.Bindings().Bind(&resumo, "Resumo");
    dados.Refresh();
    const auto guardado = [&bd](int numero) {
        jet::Recordset rs = bd.OpenRecordset("SELECT Resumo FROM Verbetario WHERE Numero = ?",
                                             jet::RecordsetType::Snapshot, {numero});
        return rs.Value(0);
    };

    ASSERT_EQ(resumo.Text(), "resumo");
    EXPECT_FALSE(dados.Bindings().Changed()) << "carregar não é mudar";
    EXPECT_FALSE(dados.UpdateRecord());

    // A format alone is a change.
    resumo.SetSelStart(0);
    resumo.SetSelLength(6);
    resumo.SetSelBold(true);
    EXPECT_TRUE(dados.Bindings().Changed());
    EXPECT_TRUE(dados.UpdateRecord());
    EXPECT_TRUE(guardado(1).toString().contains("\\b")) << guardado(1).toString().toStdString();
    EXPECT_FALSE(dados.Bindings().Changed()) << "gravado, volta a não mudado";

    // Typing, then a text the program puts in.
    resumo.SetSelStart(6);
    resumo.SetSelText(" longo");
    EXPECT_TRUE(dados.UpdateRecord());
    EXPECT_TRUE(guardado(1).toString().contains("longo"));
    resumo.SetTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 outro\\par }");
    EXPECT_TRUE(dados.UpdateRecord());
    EXPECT_TRUE(guardado(1).toString().contains("outro"));

    // A record without an abstract: an empty box, Null again when emptied.
    ASSERT_TRUE(dados.Move(forms::DataControl::MoveNext));
    EXPECT_EQ(resumo.Text(), "");
    EXPECT_FALSE(dados.Bindings().Changed());
    ASSERT_TRUE(dados.Move(forms::DataControl::MovePrevious));
    resumo.SetText("");
    EXPECT_TRUE(dados.UpdateRecord());
    EXPECT_TRUE(guardado(1).isNull());
}

} // namespace
