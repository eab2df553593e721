#include "core/ConverteBd.h"

#include "common/Caminho.h"
#include "common/CamposVerbetario.h"
#include "common/Mensagens.h"
#include "core/AgendaDoUsuario.h"
#include "core/CopiaRegistros.h"
#include "platform/jet/jet.h"
#include "platform/jet/source.h"
#include "platform/shell/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <functional>
#include <memory>

namespace {

// A copy of the template that will become the database at `caminho`. Deleted unless it took that name.
class Temporario {
public:
    Temporario(const QString& caminho, const QString& modelo) {
        const QFileInfo alvo(caminho);
        QTemporaryFile reserva(alvo.absoluteDir().filePath(alvo.completeBaseName() + ".convertendo-XXXXXX"));
        if (!reserva.open()) throw shell::ShellError(shell::fileerr::PermissionDenied, alvo.absolutePath());
        reserva.setAutoRemove(false);
        caminho_ = reserva.fileName();
        reserva.close();
        shell::CopyFile(modelo, caminho_);
    }
    ~Temporario() {
        if (!caminho_.isEmpty()) QFile::remove(caminho_);
    }
    const QString& Caminho() const { return caminho_; }
    void Entregue() { caminho_.clear(); }

private:
    QString caminho_;
};

// The template's layout is checked before anything is copied into it: a broken "clean.cln" must not
// give a database that would be converted again at every opening.
void ConfereModelo(jet::Database& bd, const QString& modelo) {
    QStringList nomes;
    for (const jet::FieldDef& f : bd.TableFields("Verbetario"))
        nomes << f.name;
    if (nomes != CamposVerbetario)
        throw jet::JetError(
            jet::err::CannotOpen,
            QString("O modelo '%1' não está no formato atual do Quirelda; reinstale o programa.")
                .arg(QDir::toNativeSeparators(modelo)));
}

// Builds the new file beside the old one, fills it and puts it in the old one's place.
QString Converte(const QString& caminho, const QString& modelo,
                 const std::function<void(jet::SourceDatabase&, jet::Database&)>& copia) {
    static bool convertendo = false;
    if (convertendo) throw jet::JetError(jet::err::InvalidOperation, "Uma conversão já está em andamento.");
    convertendo = true;
    struct Fim {
        ~Fim() { convertendo = false; }
    } fim;

    Temporario novo(caminho, modelo);
    {
        auto fonte = jet::SourceDatabase::Open(caminho);
        jet::Database destino = jet::DBEngine::OpenDatabase(novo.Caminho());
        struct Fecha {
            jet::Database& bd;
            ~Fecha() { bd.Close(); }
        } fecha{destino};
        jet::DBEngine::BeginTrans();
        try {
            copia(*fonte, destino);
            jet::DBEngine::CommitTrans();
        } catch (...) {
            jet::DBEngine::Rollback();
            throw;
        }
    }
    const QString antigo = ParteDoCaminho(caminho, 7) + ".ant";
    if (shell::FileExists(antigo)) shell::DeleteFile(antigo);
    shell::RenameFile(caminho, antigo);
    try {
        shell::RenameFile(novo.Caminho(), caminho);
    } catch (...) {
        shell::RenameFile(antigo, caminho);
        throw;
    }
    novo.Entregue();
    return antigo;
}

} // namespace

ExameBanco ExaminaBanco(const QString& caminho) {
    ExameBanco exame;
    const auto formato = jet::SourceFormatOf(caminho);
    if (!formato) return exame; // not a database: opening it says so
    exame.jet = *formato != jet::SourceFormat::SQLite;
    auto fonte = jet::SourceDatabase::Open(caminho);
    if (fonte->TableName("Verbetario").isEmpty()) {
        if (!exame.jet) return exame; // opening it says what is missing
        throw jet::JetError(jet::err::CannotOpen,
                            QString("O arquivo '%1' não é um banco de dados do Quirelda: não tem a tabela "
                                    "Verbetario.")
                                .arg(QDir::toNativeSeparators(caminho)));
    }
    exame.campos = LayoutDaFonte(*fonte);
    exame.converter = exame.jet || exame.campos != 24;
    return exame;
}

bool AgendaJet(const QString& caminho) {
    const auto formato = jet::SourceFormatOf(caminho);
    return formato && *formato != jet::SourceFormat::SQLite;
}

QString DescricaoDaFalhaDeConversao(const QString& caminho, const std::exception& e) {
    if (auto f = dynamic_cast<const FormatoInvalido*>(&e))
        return QString(
                   "O banco de dados '%1' não pode ser convertido: sua tabela Verbetario tem %2 campos, e "
                   "só são conhecidos os formatos de 15, 17 e 24 campos. O arquivo não foi alterado.")
            .arg(QDir::toNativeSeparators(caminho))
            .arg(f->Campos());
    return DescricaoDoErro(e) + "\r\nO banco de dados '" + QDir::toNativeSeparators(caminho) +
           "' não foi alterado.";
}

QString ConverteBd(const QString& caminho, const QString& pastaPrograma) {
    return Converte(caminho, pastaPrograma + "clean.cln",
                    [](jet::SourceDatabase& fonte, jet::Database& destino) {
                        ConfereModelo(destino, "clean.cln");
                        const int layout = LayoutDaFonte(fonte);
                        if (layout == 24) {
                            CopiaTabelasPorNome(fonte, destino);
                            return;
                        }
                        CopiaPorPosicao(fonte, destino, "Projetos");
                        CopiaDeReferencias copia;
                        copia.layout = layout;
                        copia.primeiroNumero = 1;
                        copia.comVinculos = true;
                        const QHash<qint64, qint64> novos = CopiaReferencias(fonte, destino, copia);
                        CopiaPorPosicao(fonte, destino, "Emprestimo", &novos);
                        PreencheTituloENormPers(destino);
                    });
}

QString ConverteAgenda(const QString& caminho, const QString& pastaPrograma) {
    return Converte(
        caminho, pastaPrograma + ModeloAgenda,
        [](jet::SourceDatabase& fonte, jet::Database& destino) { CopiaTabelasPorNome(fonte, destino); });
}
