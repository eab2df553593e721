#pragma once
// Copying references and their rows from another database (a source read through jet::SourceDatabase)
// into one of this program's: the rules the conversion of older databases and the import share.

#include "platform/jet/jet.h"

#include <QHash>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

namespace jet {
class SourceDatabase;
struct SourceField;
} // namespace jet

// The position of a field by its name, without regard to case; jet::JetError ItemNotFound when absent.
int PosicaoDoCampo(const std::vector<jet::SourceField>& campos, const QString& nome);

// A source whose Verbetario has a field count of no known layout (15, 17 and 24 are known).
class FormatoInvalido : public std::runtime_error {
public:
    explicit FormatoInvalido(int campos) : std::runtime_error("formato inválido"), campos_(campos) {}
    int Campos() const { return campos_; }

private:
    int campos_;
};

// The layout of the source by the field count of its Verbetario: 15, 17 or 24; FormatoInvalido for any
// other count, jet::JetError when it has no Verbetario.
int LayoutDaFonte(jet::SourceDatabase& fonte);

// The user cancelled a copy in its progress window.
class Cancelado : public std::runtime_error {
public:
    Cancelado() : std::runtime_error("cancelado") {}
};

// The rows a copy has done of the total it will do, told to its progress window after each row; the
// window's false (the user cancelled) ends the copy with Cancelado.
class Andamento {
public:
    using Janela = std::function<bool(qint64 feitos, qint64 total)>;
    explicit Andamento(Janela janela = {}) : janela_(std::move(janela)) {}
    void Total(qint64 total) { total_ = total; }
    void Passo() {
        ++feitos_;
        if (janela_ && !janela_(feitos_, total_)) throw Cancelado();
    }

private:
    Janela janela_;
    qint64 total_ = 0;
    qint64 feitos_ = 0;
};

struct CopiaDeReferencias {
    int layout = 24;                // the source's
    qint32 primeiroNumero = 1;      // Numero of the first reference copied, then + 1 for each
    bool comVinculos = false;       // project links too, re-keyed like the keywords
    Andamento* andamento = nullptr; // a step per reference copied
    // The fill-up of TituloRTF and NormPers (PreencheTituloENormPers) done as each row is written: for a
    // destination that holds only the rows copied.
    bool preenche = false;
};

// Copies every reference of the source, in its table's order, with its keywords (and links), inside the
// caller's transaction; a reference whose rows fail half-way is taken back, so a failure leaves whole
// references only. Source position 0 (ID) is never copied; a Null Text becomes ""; the earlier layouts
// go through their column maps, with type 7 becoming 42. `novos` receives the new ID of every old ID
// copied, as the copy goes, so that after a failure it holds the references copied whole.
void CopiaReferencias(jet::SourceDatabase& fonte, jet::Database& destino, const CopiaDeReferencias& copia,
                      QHash<qint64, qint64>& novos);

// Where TituloRTF or NormPers is Null or empty, it takes Titulo or Autores: over the whole table.
void PreencheTituloENormPers(jet::Database& destino);

// Rows of the source table appended to the destination's table of the same name: all fields by position
// from position 0, as they are (no empty-value rule). The re-key, when given, maps position 0 through it
// (a value it does not hold becomes Null).
void CopiaPorPosicao(jet::SourceDatabase& fonte, jet::Database& destino, const QString& tabela,
                     const QHash<qint64, qint64>* rechave = nullptr);

// Every table the source and the destination both have: the destination's rows are replaced by the
// source's, column by column by name, values as they are (identities and numbers kept). A step per row,
// the total being the rows of the tables copied.
void CopiaTabelasPorNome(jet::SourceDatabase& fonte, jet::Database& destino, Andamento* andamento = nullptr);

// The source's tables that the destination lacks (a user's own tables), as the source names them.
QStringList TabelasSemDestino(jet::SourceDatabase& fonte, jet::Database& destino);

// Test hook: the copy of the k-th reference (from 1) fails as a full disk would; 0 turns it off.
void FalhaNaReferencia(int k);
