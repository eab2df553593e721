// "Exportar" of the result list as a user meets it: the save dialog until a workbook's name is chosen,
// the question before a file is replaced, the sheet of the list in its order, and no input while the
// workbook is written.

#include "acervo.h"

#include "common/Global.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Registry.h"
#include "platform/xl/Workbook.h"
#include "search/PedidoResultado.h"
#include "search/Resultado.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class ExportacaoDoResultado : public teste::AcervoDeBusca {};

// The first column of every row of the workbook's sheet, and the header row whole.
struct Folha {
    QStringList cabecalho;
    QStringList primeiraColuna;
};

Folha le(const QString& caminho) {
    Folha f;
    auto leitor = xl::OpenActiveSheet(caminho);
    int linha = 0;
    std::vector<xl::Cell> celulas;
    while (leitor->NextRow(linha, celulas)) {
        if (linha == 1) {
            for (const xl::Cell& c : celulas)
                f.cabecalho << c.Text();
        } else {
            f.primeiraColuna << celulas.at(0).Text();
        }
    }
    return f;
}

TEST_F(ExportacaoDoResultado, DialogoSubstituicaoEFolhaNaOrdemDaLista) {
    teste::UiRoteirizada ui;
    ASSERT_TRUE(PedidoResultado(" SELECT * from relat2", " ORDER BY Verbetario.Numero DESC"));
    Resultado& r = forms::Get<Resultado>();
    EXPECT_TRUE(r.CmdExportar->isEnabled());
    EXPECT_FALSE(r.CmdExportar->toolTip().contains("ainda não"));

    const QString alvo = pasta.Caminho("lista.xlsx");
    QFile existente(alvo);
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.write("antigo");
    existente.close();

    ui->ExpectSaveFile(pasta.Caminho("lista.txt"), "Exportar para Excel");
    ui->ExpectMsgBox("Extensão deve ser XLS", shell::vbOK);
    ui->ExpectSaveFile(alvo);
    ui->ExpectMsgBox("já existe. Deseja substituí-lo?", shell::vbNo);
    ui->ExpectSaveFile("");
    QTest::mouseClick(r.CmdExportar, Qt::LeftButton);
    EXPECT_EQ(QFile(alvo).size(), 6) << "o arquivo existente fica como estava";

    // Replacing it; a second click that arrives while the workbook is written is dropped.
    ui->ExpectSaveFile(alvo);
    ui->ExpectMsgBox("já existe", shell::vbYes);
    ui->ExpectMsgBox("Dados Exportados com Sucesso para " + alvo + " !", shell::vbOK);
    QPointer<Resultado> janela(&r);
    bool bloqueada = false;
    QTimer::singleShot(0, [&] {
        if (!janela) return;
        bloqueada = !janela->isEnabled();
        QTest::mouseClick(janela->CmdExportar, Qt::LeftButton);
    });
    QTest::mouseClick(r.CmdExportar, Qt::LeftButton);
    EXPECT_TRUE(bloqueada);
    EXPECT_TRUE(r.isEnabled());
    EXPECT_GE(ui->MaxBusyDepth(), 1);
    EXPECT_EQ(ui->BusyDepth(), 0);

    const Folha f = le(alvo);
    EXPECT_EQ(f.cabecalho.value(0), "Tipos");
    EXPECT_FALSE(f.cabecalho.contains("ID"));
    EXPECT_FALSE(f.cabecalho.contains("Titulo")) << "o título simples sai, o rico fica";
    EXPECT_TRUE(f.cabecalho.contains("TituloRTF"));
    EXPECT_EQ(f.primeiraColuna.size(), 9);
    // The list's order: by number, descending.
    const int numero = int(f.cabecalho.indexOf("Numero"));
    ASSERT_GE(numero, 0);
    QList<int> numeros;
    auto leitor = xl::OpenActiveSheet(alvo);
    int linha = 0;
    std::vector<xl::Cell> celulas;
    while (leitor->NextRow(linha, celulas))
        if (linha > 1) numeros << int(celulas.at(size_t(numero)).number);
    EXPECT_EQ(numeros, NumerosDoResultado(r));
}

TEST_F(ExportacaoDoResultado, ListaVaziaNadaPergunta) {
    teste::UiRoteirizada ui;
    EXPECT_FALSE(PedidoResultado(" SELECT * from relat2 WHERE Numero = -5", ""));
    Resultado& r = forms::Get<Resultado>();
    QTest::mouseClick(r.CmdExportar, Qt::LeftButton);
    EXPECT_TRUE(ui->Prompts().empty());
}

} // namespace
