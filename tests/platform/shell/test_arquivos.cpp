// File operations: their Portuguese failures, files the program holds open, the test hook; the settings
// store; the program folder.

#include "platform/shell/Files.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Settings.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

namespace {

using namespace shell;

// An ASSERT in a void helper returns only from the helper, so a test that calls it goes on after a
// failed open.
void escreve(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to "".
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The number and description a failing operation throws; 0 when it does not fail.
std::pair<int, QString> falha(const std::function<void()>& op) {
    // Only ShellError is caught. Any other exception passes through and fails the test.
    try {
        op();
    } catch (const ShellError& e) {
        return {e.Number(), e.Description()};
    }
    return {0, {}};
}

// Each test gets a new temporary folder with `a` written and `b` absent. TearDown clears the
// failure hook and the in-use predicate, so neither one carries into the next test.
class Arquivos : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta;
    QString a = pasta.Caminho("a.kwz");
    QString b = pasta.Caminho("b.kwz");
    void SetUp() override { escreve(a, "conteudo de a"); }
    void TearDown() override {
        ResetFileFailures();
        SetInUsePredicate({});
    }
};

TEST_F(Arquivos, OperacoesEFalhasEmPortugues) {
    EXPECT_TRUE(FileExists(a));
    EXPECT_FALSE(FileExists(b));
    EXPECT_FALSE(FileExists(pasta.Raiz())); // a folder is no file

    // The first copy creates `b`. The second copies over it.
    CopyFile(a, b);
    EXPECT_EQ(le(b), "conteudo de a");
    escreve(a, "novo");
    CopyFile(a, b); // over an existing file
    EXPECT_EQ(le(b), "novo");
    // A copy leaves no file with the ".copia-parcial" suffix beside its destination.
    EXPECT_FALSE(QFile::exists(b + ".copia-parcial"));

    const QString faltando = pasta.Caminho("nao.kwz");
    const QString semPasta = pasta.Caminho("nada/c.kwz");
    const struct {
        const char* nome;
        std::function<void()> op;
        int numero;
        const char* texto;
    } casos[] = {
        {"copia de arquivo inexistente", [&] { CopyFile(faltando, b); }, 53, "Arquivo não encontrado"},
        {"copia para pasta inexistente", [&] { CopyFile(a, semPasta); }, 76, "Caminho não encontrado"},
        {"renomear sobre arquivo existente", [&] { RenameFile(a, b); }, 58, "Arquivo já existe"},
        {"renomear inexistente", [&] { RenameFile(faltando, pasta.Caminho("x")); }, 53,
         "Arquivo não encontrado"},
        {"excluir inexistente", [&] { DeleteFile(faltando); }, 53, "Arquivo não encontrado"},
    };
    // Each failing operation must throw its number and a description that begins with the
    // Portuguese text. The description may carry more after that text.
    for (const auto& c : casos) {
        const auto [numero, texto] = falha(c.op);
        EXPECT_EQ(numero, c.numero) << c.nome;
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.texto))) << c.nome << ": " << texto.toStdString();
    }
    // None of the failed operations changed `a`'s content.
    EXPECT_EQ(le(a), "novo"); // the failures touched nothing

    const QString c = pasta.Caminho("c.bak");
    RenameFile(a, c);
    EXPECT_FALSE(FileExists(a));
    EXPECT_EQ(le(c), "novo");
    DeleteFile(c);
    EXPECT_FALSE(FileExists(c));
}

// Only `b` is reported in use. Deleting it, renaming it and copying onto it each fail with
// FileInUse and leave it in place, while copying from it still works.
TEST_F(Arquivos, ArquivoEmUsoNaoSeApagaNemSeSubstitui) {
    CopyFile(a, b);
    SetInUsePredicate([&](const QString& p) { return p == b; });
    for (const auto& op : std::vector<std::function<void()>>{[&] { DeleteFile(b); },
                                                             [&] { RenameFile(b, pasta.Caminho("b.bak")); },
                                                             [&] { CopyFile(a, b); }}) {
        const auto [numero, texto] = falha(op);
        EXPECT_EQ(numero, fileerr::FileInUse);
        EXPECT_TRUE(texto.startsWith("Arquivo em uso"));
    }
    EXPECT_TRUE(FileExists(b));
    CopyFile(b, pasta.Caminho("copia.kwz")); // reading it is fine
}

// The backup's steps at close: a second name for the same file, and a rename over an existing file that
// never leaves the destination without one of the two.
TEST_F(Arquivos, SegundoNomeESubstituicao) {
    // After the link, `a` and `b` name one file, so a write through `a` shows through `b`. Linking
    // onto an existing name fails, and so does linking from a missing file.
    LinkFile(a, b);
    EXPECT_EQ(le(b), "conteudo de a");
    escreve(a, "mudado");
    EXPECT_EQ(le(b), "mudado") << "o mesmo arquivo com dois nomes";
    EXPECT_EQ(falha([&] { LinkFile(a, b); }).first, fileerr::FileExists);
    EXPECT_EQ(falha([&] { LinkFile(pasta.Caminho("nao.kwz"), pasta.Caminho("x")); }).first,
              fileerr::FileNotFound);

    const QString c = pasta.Caminho("c.kwz");
    escreve(c, "c");
    // ReplaceFile moves `c` onto the name `b`, and `c` no longer exists. `a` keeps the old file,
    // because it was the other name of that file.
    ReplaceFile(c, b);
    EXPECT_FALSE(FileExists(c));
    EXPECT_EQ(le(b), "c");
    EXPECT_EQ(le(a), "mudado") << "o outro nome fica com o arquivo antigo";

    // A file in use can be neither the source nor the destination of a replace. `a` keeps its
    // content through both failures.
    SetInUsePredicate([&](const QString& p) { return p == a; });
    escreve(c, "c");
    EXPECT_EQ(falha([&] { ReplaceFile(c, a); }).first, fileerr::FileInUse);
    EXPECT_EQ(falha([&] { ReplaceFile(a, c); }).first, fileerr::FileInUse);
    EXPECT_EQ(le(a), "mudado");
    // CanCreateIn holds for the temporary folder and fails for a folder that does not exist.
    EXPECT_TRUE(CanCreateIn(pasta.Raiz()));
    EXPECT_FALSE(CanCreateIn(pasta.Caminho("nada")));
}

// The first two copies fail with PermissionDenied, whose description starts with the 16 characters
// "Permissão negada". `b` is never made by them, and the third copy goes through.
TEST_F(Arquivos, GanchoDeFalhaParaTestes) {
    FailNextFileOps(FileOp::Copy, 2, fileerr::PermissionDenied);
    EXPECT_EQ(falha([&] { CopyFile(a, b); }).second.left(16), QString::fromUtf8("Permissão negada"));
    EXPECT_EQ(falha([&] { CopyFile(a, b); }).first, fileerr::PermissionDenied);
    EXPECT_FALSE(FileExists(b));
    CopyFile(a, b); // the third goes through
    EXPECT_TRUE(FileExists(b));

    FailNextFileOps(FileOp::Delete, 1, fileerr::DiskFull);
    EXPECT_EQ(falha([&] { DeleteFile(b); }).first, fileerr::DiskFull);
    // A failure set for Delete does not reach Rename. This rename succeeds, so `a` moves to "r".
    EXPECT_EQ(falha([&] { RenameFile(a, pasta.Caminho("r")); }).first, 0); // other operations unaffected

    // A failure after some calls that go through: the step of a sequence that fails.
    FailNextFileOps(FileOp::Replace, 1, fileerr::PermissionDenied, 1);
    // With the last argument 1, one Replace goes through before the failure. Here "r" goes back to
    // `a`, the next Replace fails, and the one after that succeeds.
    ReplaceFile(pasta.Caminho("r"), a);
    EXPECT_EQ(falha([&] { ReplaceFile(a, pasta.Caminho("s")); }).first, fileerr::PermissionDenied);
    ReplaceFile(a, pasta.Caminho("s"));
    // Without an error number the Create failure still makes CanCreateIn false, but once only.
    FailNextFileOps(FileOp::Create, 1);
    EXPECT_FALSE(CanCreateIn(pasta.Raiz()));
    EXPECT_TRUE(CanCreateIn(pasta.Raiz()));
}

// Even when the source is read-only, the copy can be written by its owner.
TEST_F(Arquivos, CopiaDeModeloSomenteLeituraPodeSerEscrita) {
    QFile::setPermissions(a, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    CopyFile(a, b);
    EXPECT_TRUE(QFile::permissions(b) & QFile::WriteOwner);
}

// A missing key gives the default passed in, or "" without one. Saving "" stores an empty value,
// which is then returned in place of the default "x".
TEST(Configuracoes, GravaELeNaPastaDoUsuario) {
    const QString app = "TOVERLIM/Quirelda";
    EXPECT_EQ(GetSetting(app, "BD", "Filename"), "");
    EXPECT_EQ(GetSetting(app, "BD", "Filename", "padrão"), QString::fromUtf8("padrão"));
    const QString caminho = QString::fromUtf8("/home/usuária/Referências/Tese.kwz");
    SaveSetting(app, "BD", "Filename", caminho);
    SaveSetting(app, "ExcelWizard", "IntroductionScreen", "ShowIntro");
    EXPECT_EQ(GetSetting(app, "BD", "Filename"), caminho);
    SaveSetting(app, "ExcelWizard", "IntroductionScreen", "");
    EXPECT_EQ(GetSetting(app, "ExcelWizard", "IntroductionScreen", "x"), "");

    // The settings are read as an ini file named after the application, under XDG_CONFIG_HOME.
    const QString arquivo = qEnvironmentVariable("XDG_CONFIG_HOME") + "/TOVERLIM/Quirelda.ini";
    const QString texto = QString::fromUtf8(le(arquivo));
    EXPECT_TRUE(texto.contains("[BD]")) << arquivo.toStdString();
    EXPECT_TRUE(texto.contains("Filename=")) << texto.toStdString();
}

// The folder always ends in "/", whether it is taken from the executable or set. Setting it to
// empty goes back to the executable's folder.
TEST(PastaDoPrograma, DoExecutavelComSeparadorFinal) {
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + "/");
    SetProgramFolder("/opt/quirelda");
    EXPECT_EQ(ProgramFolder(), "/opt/quirelda/");
    SetProgramFolder({});
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + "/");
}

} // namespace
