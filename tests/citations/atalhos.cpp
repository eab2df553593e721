// Bold, italic and underline from the keyboard in the boxes whose toolbar offers them.

#include "common/BarraFormato.h"
#include "common/Global.h"
#include "platform/forms/RichTextBox.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

namespace {

TEST(AtalhosDeFormato, CtrlBIUFormatamASelecaoEAcompanhamABarra) {
    ReiniciaEstadoGlobal();
    QWidget janela;
    auto* caixa = new forms::RichTextBox(&janela);
    auto* barra = new BarraFormato(Barra::FrmVerbet_tb_res, caixa, &janela);
    barra->hide(); // the editor shows its bars only while their box has the focus
    janela.show();
    QApplication::setActiveWindow(&janela);
    caixa->setFocus();
    caixa->SetText("palavra");
    const struct {
        Qt::Key tecla;
        const char* chave;
        std::optional<bool> (forms::RichTextBox::*propriedade)() const;
    } casos[] = {{Qt::Key_B, "Bold", &forms::RichTextBox::SelBold},
                 {Qt::Key_I, "Italic", &forms::RichTextBox::SelItalic},
                 {Qt::Key_U, "Underline", &forms::RichTextBox::SelUnderline}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        caixa->SetSelStart(0);
        caixa->SetSelLength(7);
        QTest::keyClick(caixa, c.tecla, Qt::ControlModifier);
        EXPECT_EQ((caixa->*c.propriedade)(), std::optional<bool>(true));
        EXPECT_TRUE(barra->BotaoPorChave(c.chave)->isChecked()) << "o botão acompanha";
        EXPECT_EQ(caixa->Text(), "palavra") << "nada foi digitado";
        QTest::keyClick(caixa, c.tecla, Qt::ControlModifier);
        EXPECT_EQ((caixa->*c.propriedade)(), std::optional<bool>(false));
    }
    // A bar without these keys gives the box no shortcut.
    auto* outra = new forms::RichTextBox(&janela);
    new BarraFormato(Barra::FrmVerbet_Toolbar4, outra, &janela);
    EXPECT_TRUE(outra->actions().isEmpty());
}

} // namespace
