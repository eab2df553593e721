/*
 * Converts a main database or contacts file into a fresh copy of the program's template and swaps
 * it in. Converte reserves a temporary copy of the template beside the file and opens the old file
 * through the source reader and the copy in the engine. In one transaction it drops the copy's
 * plain indexes, runs the copy function it is given and rebuilds the indexes. It then gives the
 * old file the .ant name and the copy the old name. ConverteBd and ConverteAgenda supply the copy
 * function, ExaminaBanco decides whether a main database needs converting, and the leftover
 * functions find or remove what an interrupted run left.
 */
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
#include <QRegularExpression>
#include <QTemporaryFile>

#include <functional>
#include <memory>

namespace {

// A copy of the template that will become the database at `caminho`. Deleted unless it took that name.
class Temporario {
public:
    // The reservation creates a unique name in the target's folder and is kept after it is closed,
    // so the template goes to a name no other run holds; Sobra's pattern matches that name.
    Temporario(const QString& caminho, const QString& modelo) {
        const QFileInfo alvo(caminho);
        QTemporaryFile reserva(alvo.absoluteDir().filePath(alvo.completeBaseName() + ".convertendo-XXXXXX"));
        // A file that cannot be created is reported as permission denied on the folder.
        if (!reserva.open()) throw shell::ShellError(shell::fileerr::PermissionDenied, alvo.absolutePath());
        reserva.setAutoRemove(false);
        caminho_ = reserva.fileName();
        reserva.close();
        try {
            shell::CopyFile(modelo, caminho_);
        } catch (...) {
            // A failed copy removes the reservation too.
            QFile::remove(caminho_);
            throw;
        }
    }
    ~Temporario() {
        if (!caminho_.isEmpty()) QFile::remove(caminho_);
    }
    const QString& Caminho() const { return caminho_; }
    // Called once the file has the database's name, so the destructor no longer deletes it.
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
    // Names are compared in order, so a reordered template fails just as a renamed one does.
    if (nomes != CamposVerbetario)
        throw jet::JetError(
            jet::err::CannotOpen,
            QString("O modelo '%1' não está no formato atual do Quirelda; reinstale o programa.")
                .arg(QDir::toNativeSeparators(modelo)));
}

// The plain indexes of the new file are built once after the copy, rather than kept up to date row by row
// (four of them collated); the unique ones stay, so that a duplicate is refused at its row.
class IndicesDepois {
public:
    explicit IndicesDepois(jet::Database& bd) : bd_(bd) {
        // Indexes without sql are automatic ones, and unique ones are excluded by their text, so
        // only plain explicit indexes are recorded and dropped.
        jet::Recordset r =
            bd.OpenRecordset("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS "
                             "NOT NULL AND substr(sql, 1, 13) <> 'CREATE UNIQUE'",
                             jet::RecordsetType::Snapshot);
        for (; !r.Eof(); r.MoveNext()) {
            nomes_ << r.Value(0).toString();
            criacoes_ << r.Value(1).toString();
        }
        r.Close();
        for (const QString& nome : nomes_)
            bd.Execute("DROP INDEX [" + nome + "]");
    }
    // Replays the recorded CREATE statements; both the drops and these run inside the conversion's
    // transaction, so a rollback undoes them together.
    void Cria() {
        for (const QString& sql : criacoes_)
            bd_.Execute(sql);
    }

private:
    jet::Database& bd_;
    QStringList nomes_, criacoes_;
};

// The names an interrupted conversion leaves beside the database: the temporary file, its second name
// and the journals of either.
QRegularExpression Sobra(const QString& caminho) {
    const QFileInfo alvo(caminho);
    return QRegularExpression("^" + QRegularExpression::escape(alvo.completeBaseName()) +
                              "\\.convertendo-[A-Za-z0-9]{6}(\\.vinculo)?(-journal)?$");
}

// Builds the new file beside the old one, fills it and puts it in the old one's place.
Conversao Converte(const QString& caminho, const QString& modelo, const Andamento::Janela& janela,
                   const std::function<void(jet::SourceDatabase&, jet::Database&, Andamento&)>& copia) {
    // A conversion started while another runs is refused; Fim clears the flag on every exit, a
    // throw included.
    static bool convertendo = false;
    if (convertendo) throw jet::JetError(jet::err::InvalidOperation, "Uma conversão já está em andamento.");
    convertendo = true;
    struct Fim {
        ~Fim() { convertendo = false; }
    } fim;

    RemoveSobrasDaConversao(caminho);
    Temporario novo(caminho, modelo);
    Conversao feita;
    {
        // Source and destination live only in this block, so both are closed before the renames;
        // Fecha closes the destination on a throw as well.
        auto fonte = jet::SourceDatabase::Open(caminho);
        jet::Database destino = jet::DBEngine::OpenDatabase(novo.Caminho());
        struct Fecha {
            jet::Database& bd;
            ~Fecha() { bd.Close(); }
        } fecha{destino};
        Andamento andamento(janela);
        // All copying is one transaction: on any failure it is rolled back, and as the exception
        // leaves, Temporario deletes the temporary file.
        jet::DBEngine::BeginTrans();
        try {
            IndicesDepois indices(destino);
            copia(*fonte, destino, andamento);
            indices.Cria();
            jet::DBEngine::CommitTrans();
        } catch (...) {
            jet::DBEngine::Rollback();
            throw;
        }
        // Tables of the old file that the template lacks are only listed, for the message.
        feita.tabelasDeixadas = TabelasSemDestino(*fonte, destino);
    }
    // As the close's backup does: the old file's second name replaces an older ".ant" in one step, then the
    // new file replaces the old name in one step.
    feita.antigo = ParteDoCaminho(caminho, 7) + ".ant";
    const QString vinculo = novo.Caminho() + ".vinculo";
    shell::LinkFile(caminho, vinculo);
    try {
        // Until here the old file is untouched, so a failure only removes the link.
        shell::ReplaceFile(vinculo, feita.antigo);
    } catch (...) {
        QFile::remove(vinculo);
        throw;
    }
    // If this rename fails, the old file still has its name and its .ant copy, and the temporary
    // file is deleted.
    shell::ReplaceFile(novo.Caminho(), caminho);
    novo.Entregue();
    return feita;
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
    // A Jet file is always converted, and an SQLite file only when Verbetario is not 24 fields, as
    // with a 17-field SQLite file; LayoutDaFonte has already thrown FormatoInvalido for any count
    // other than 15, 17 or 24.
    exame.converter = exame.jet || exame.campos != 24;
    return exame;
}

bool AgendaJet(const QString& caminho) {
    const auto formato = jet::SourceFormatOf(caminho);
    return formato && *formato != jet::SourceFormat::SQLite;
}

// Failed removals are ignored, since QFile::remove only returns false.
void RemoveSobrasDaConversao(const QString& caminho) {
    const QRegularExpression sobra = Sobra(caminho);
    const QDir pasta = QFileInfo(caminho).absoluteDir();
    for (const QString& nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (sobra.match(nome).hasMatch()) QFile::remove(pasta.filePath(nome));
}

QString CopiaConvertida(const QString& caminho) {
    const QRegularExpression sobra = Sobra(caminho);
    const QDir pasta = QFileInfo(caminho).absoluteDir();
    // Entries come newest first; the first temporary file that is neither a link nor a journal and
    // has no journal beside it is taken, as a journal marks an unfinished transaction.
    for (const QString& nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Time)) {
        const QString copia = pasta.filePath(nome);
        if (sobra.match(nome).hasMatch() && !nome.endsWith("-journal") && !nome.endsWith(".vinculo") &&
            !QFile::exists(copia + "-journal"))
            return copia;
    }
    return {};
}

QString DescricaoDaFalhaDeConversao(const QString& caminho, const std::exception& e) {
    // Checked in order: an unknown field count, a cancel, a full disk from either the file layer
    // or the engine, then any other error with its own description.
    if (auto f = dynamic_cast<const FormatoInvalido*>(&e))
        return QString(
                   "O banco de dados '%1' não pode ser convertido: sua tabela Verbetario tem %2 campos, e "
                   "só são conhecidos os formatos de 15, 17 e 24 campos. O arquivo não foi alterado.")
            .arg(QDir::toNativeSeparators(caminho))
            .arg(f->Campos());
    if (dynamic_cast<const Cancelado*>(&e))
        return "A conversão foi cancelada. O banco de dados '" + QDir::toNativeSeparators(caminho) +
               "' não foi alterado.";
    const auto* shellErro = dynamic_cast<const shell::ShellError*>(&e);
    const auto* jetErro = dynamic_cast<const jet::JetError*>(&e);
    if ((shellErro && shellErro->Number() == shell::fileerr::DiskFull) ||
        (jetErro && jetErro->Number() == jet::err::DiskFull))
        return "O disco está cheio: não há espaço para converter o banco de dados '" +
               QDir::toNativeSeparators(caminho) + "'. Libere espaço e abra-o de novo; ele não foi alterado.";
    return DescricaoDoErro(e) + "\r\nO banco de dados '" + QDir::toNativeSeparators(caminho) +
           "' não foi alterado.";
}

Conversao ConverteBd(const QString& caminho, const QString& pastaPrograma, const Andamento::Janela& janela) {
    return Converte(caminho, pastaPrograma + "clean.cln", janela,
                    [](jet::SourceDatabase& fonte, jet::Database& destino, Andamento& andamento) {
                        // The template is checked first, inside the transaction, so a wrong
                        // template fails before any row is written.
                        ConfereModelo(destino, "clean.cln");
                        const int layout = LayoutDaFonte(fonte);
                        // A 24-field source needs only table-by-table copying by name.
                        if (layout == 24) {
                            CopiaTabelasPorNome(fonte, destino, &andamento);
                            return;
                        }
                        // Projects go first, then references with their keywords and links, then
                        // loans re-keyed through the old-to-new map that the references filled.
                        CopiaPorPosicao(fonte, destino, "Projetos");
                        CopiaDeReferencias copia;
                        copia.layout = layout;
                        copia.primeiroNumero = 1;
                        copia.comVinculos = true;
                        copia.andamento = &andamento;
                        copia.preenche = true;
                        // Progress counts one step per source reference.
                        andamento.Total(fonte.RowCount("Verbetario"));
                        QHash<qint64, qint64> novos;
                        CopiaReferencias(fonte, destino, copia, novos);
                        CopiaPorPosicao(fonte, destino, "Emprestimo", &novos);
                    });
}

Conversao ConverteAgenda(const QString& caminho, const QString& pastaPrograma,
                         const Andamento::Janela& janela) {
    return Converte(caminho, pastaPrograma + ModeloAgenda, janela,
                    [](jet::SourceDatabase& fonte, jet::Database& destino, Andamento& andamento) {
                        // Every table the template shares with the old file is copied by name.
                        CopiaTabelasPorNome(fonte, destino, &andamento);
                    });
}

QString MensagemDaConversao(const Conversao& feita) {
    const QString antigo = QDir::toNativeSeparators(feita.antigo);
    QString texto =
        "Seu Banco de Dados foi Transformado ao formato 4.0. \rSeu Banco de Dados antigo foi guardado com o "
        "nome " +
        antigo + " !";
    // One leftover table gets a singular sentence, several are joined in one plural sentence, and
    // none adds nothing.
    if (feita.tabelasDeixadas.size() == 1)
        texto += "\rA tabela '" + feita.tabelasDeixadas.first() +
                 "' do banco antigo não existe no formato atual e não foi copiada: ela continua em " +
                 antigo + ".";
    else if (!feita.tabelasDeixadas.isEmpty())
        texto += "\rAs tabelas '" + feita.tabelasDeixadas.join("', '") +
                 "' do banco antigo não existem no formato atual e não foram copiadas: elas continuam em " +
                 antigo + ".";
    return texto;
}
