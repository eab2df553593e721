// Pictures of the editor with a filled reference, for a person to look at: written only when
// QUIRELDA_CAPTURAS names a folder (run under a real display server, such as Xvfb, to see real fonts).

#include "ficha.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/RichTextBox.h"
#include "records/AbaFichaGeral.h"
#include "records/FrmVerbet.h"

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// The fixture's one helper fills every picture the same way: title, authors, the type's numbered
// text boxes, then publisher, place and year.
class Capturas : public teste::FichaTeste {
protected:
    void preenche(FrmVerbet& f, const QString& titulo, const QString& autores, const QStringList& caixas,
                  const QString& editora, const QString& local, const QString& ano) {
        Digita(f.TitRTF, titulo);
        f.TitRTF->SetSelStart(0);
        // Bolds the title up to its first ':'. For "Casa-grande e senzala: …" indexOf gives 21, so
        // the 21 characters "Casa-grande e senzala" are bolded. The caret is then put back at 0.
        f.TitRTF->SetSelLength(int(titulo.indexOf(':')));
        f.TitRTF->SetSelBold(true);
        f.TitRTF->SetSelStart(0);
        Digita(f.Autores, autores);
        // caixas[j] goes into txtkwz(j) in order. An empty string leaves that box empty, as box 0
        // of the book does.
        for (int j = 0; j < caixas.size(); ++j)
            Digita(f.FichaGeral().txtkwz(j), caixas[j]);
        Digita(f.FichaGeral().CmbRevEd(), editora);
        Digita(f.FichaGeral().Cmbpais(), local);
        Digita(f.FichaGeral().Ano(), ano);
        Foca(f.FichaGeral().Ano());
    }
};

TEST_F(Capturas, LivroEPeriodicoEletronico) {
    const QString pasta = qEnvironmentVariable("QUIRELDA_CAPTURAS");
    // The test does nothing unless QUIRELDA_CAPTURAS names a folder.
    if (pasta.isEmpty()) GTEST_SKIP() << "QUIRELDA_CAPTURAS não definida";
    // mkpath also makes any missing parent folders, so the saves below have somewhere to write.
    QDir().mkpath(pasta);
    // One reference already exists, so the new ones are numbered after it.
    IniciaCom({{"Vidas secas", "RAMOS, Graciliano.", "1938"}});

    FrmVerbet& livro = NovaFicha(1);
    preenche(livro,
             "Casa-grande e senzala: formação da família brasileira sob o regime da economia patriarcal",
             "FREYRE, Gilberto", {"", "51", "1", "720", "Coleção Intérpretes do Brasil"}, "Global",
             "São Paulo", "2006");
    // grab() renders the window to a pixmap, and save() returns false if the file can't be
    // written.
    EXPECT_TRUE(livro.grab().save(pasta + "/livro.png"));

    // Type 48 is the electronic periodical article, which has six text boxes instead of the book's
    // five.
    FrmVerbet& artigo = NovaFicha(48);
    preenche(artigo, "Leitura e escrita na escola: um estudo de caso", "SOUZA, Maria; LIMA, Pedro",
             {"29", "3", "45-67", "jul./set.", "https://www.scielo.br/j/rbe/a/xyz", "12 mar. 2021"},
             "Revista Brasileira de Educação", "Rio de Janeiro", "2020");
    EXPECT_TRUE(artigo.grab().save(pasta + "/periodico-eletronico.png"));
    // Starts at 1 because tab 0 is already in periodico-eletronico.png. Tab 2, for example, goes
    // to periodico-eletronico-aba2.png.
    for (int aba = 1; aba < artigo.SSTab1->count(); ++aba) {
        artigo.SSTab1->setCurrentIndex(aba);
        EXPECT_TRUE(artigo.grab().save(pasta + QString("/periodico-eletronico-aba%1.png").arg(aba)));
    }
}

} // namespace
