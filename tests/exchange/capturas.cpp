// Pictures of the import wizard's six pages (page 4 for a type of 16 fields), for a person to look at:
// written only when QUIRELDA_CAPTURAS names a folder (run under a real display server, such as Xvfb).

#include "banco.h"

#include "exchange/frmWizard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Registry.h"
#include "platform/shell/Application.h"
#include "support/ui.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

class CapturasAssistente : public teste::BancoDeTroca {};

// Pumps events 20 times with 20 ms waits, about 400 ms in all, so the page can paint. It then
// grabs the whole primary screen (window 0) and returns whether the PNG was saved.
bool tela(const QString& arquivo) {
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
    return QApplication::primaryScreen()->grabWindow(0).save(arquivo);
}

TEST_F(CapturasAssistente, SeisPaginas) {
    const QString pasta = qEnvironmentVariable("QUIRELDA_CAPTURAS");
    if (pasta.isEmpty()) GTEST_SKIP() << "QUIRELDA_CAPTURAS não definida";
    QDir().mkpath(pasta);
    shell::SetUpApplication();
    // Type 1 gains 16 rows at positions 100 to 115, and the delete below removes its rows at
    // positions 11 to 99. Page 4 then shows the original rows up to position 10 followed by the 16
    // new ones.
    for (int i = 0; i < 16; ++i)
        bd.Execute(
            "INSERT INTO TipoXCampo (Tipo, coluna, [Nome do Campo], Posicao) VALUES (1, 'Extra', ?, ?)",
            {QString("Campo adicional %1").arg(i + 1), 100 + i});
    bd.Execute("DELETE FROM TipoXCampo WHERE Tipo = 1 AND Posicao > 10 AND Posicao < 100");
    forms::RegisterForm<frmWizard>();
    teste::UiRoteirizada ui;
    frmWizard& w = forms::Get<frmWizard>();
    w.Show();
    auto proximo = [&] { QTest::mouseClick(w.cmdNav[frmWizard::Proximo], Qt::LeftButton); };
    EXPECT_TRUE(tela(pasta + "/assistente-0.png"));
    proximo();
    w.txtExcelFile->setText(fixture("importa.xlsx"));
    EXPECT_TRUE(tela(pasta + "/assistente-1.png"));
    proximo();
    // Selects the combo item whose data is type number 1, whatever its list position.
    for (int i = 0; i < w.CmbTipo->ListCount(); ++i)
        if (w.CmbTipo->ItemData(i) == 1) w.CmbTipo->SetListIndex(i);
    EXPECT_TRUE(tela(pasta + "/assistente-2.png"));
    proximo();
    EXPECT_TRUE(tela(pasta + "/assistente-3.png"));
    proximo();
    w.CmbColuna[0]->SetListIndex(2);
    w.CmbColuna[1]->SetListIndex(1);
    EXPECT_TRUE(tela(pasta + "/assistente-4.png"));
    proximo();
    EXPECT_TRUE(tela(pasta + "/assistente-5.png"));
    forms::DestroyAllForms();
}

} // namespace
