#pragma once
// Importing from another database file (of this program, of an earlier layout, or a Jet file of the
// Windows program) into the open one: references with their keywords, or citation styles.

#include "core/CopiaRegistros.h"
#include "platform/jet/jet.h"

#include <QString>

#include <exception>
#include <stdexcept>

// Whether two paths name the same file (by device and inode, through links and other spellings).
bool MesmoArquivo(const QString& a, const QString& b);

// An import of references that failed, or was cancelled, after `Copiadas()` references were copied
// whole: they stay. The failure itself is `Causa()`.
class ImportacaoInterrompida : public std::runtime_error {
public:
    ImportacaoInterrompida(int copiadas, std::exception_ptr causa)
        : std::runtime_error("importação interrompida"), copiadas_(copiadas), causa_(std::move(causa)) {}
    int Copiadas() const { return copiadas_; }
    const std::exception_ptr& Causa() const { return causa_; }

private:
    int copiadas_;
    std::exception_ptr causa_;
};

// Appends every reference of the source with its keywords, numbered after the highest Numero of the
// destination (from 0 when it has none); after a 15-field source, the fill-up of TituloRTF and NormPers
// over the whole table. Returns how many were imported. FormatoInvalido for an unknown layout, or a source
// that cannot be opened, is thrown as it is (nothing written); a failure or a cancel after the copy began
// is ImportacaoInterrompida, the references copied before it staying, each whole.
int ImportaReferencias(jet::Database& destino, const QString& origem, const Andamento::Janela& janela = {});

// The message of an interrupted import: its cause (or the cancel) and how many references stayed.
QString DescricaoDaInterrupcao(const ImportacaoInterrompida& e);

// Appends the source's style rows whose (Estilo, Tipo) the destination lacks; the pseudo-style
// "Normalização Personalizada" is never brought in. FormatoInvalido unless the source has the current
// layout. Returns how many rows were added.
int ImportaEstilos(jet::Database& destino, const QString& origem);
