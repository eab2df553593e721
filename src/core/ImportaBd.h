#pragma once
// Importing from another database file (of this program, of an earlier layout, or a Jet file of the
// Windows program) into the open one: references with their keywords, or citation styles.

#include "platform/jet/jet.h"

#include <QString>

// Whether two paths name the same file (by device and inode, through links and other spellings).
bool MesmoArquivo(const QString& a, const QString& b);

// Appends every reference of the source with its keywords, numbered after the highest Numero of the
// destination (from 0 when it has none); after a 15-field source, the fill-up of TituloRTF and NormPers
// over the whole table. Returns how many were imported. FormatoInvalido for an unknown layout (nothing
// written); on another failure the references copied before it stay, each whole.
int ImportaReferencias(jet::Database& destino, const QString& origem);

// Appends the source's style rows whose (Estilo, Tipo) the destination lacks; the pseudo-style
// "Normalização Personalizada" is never brought in. FormatoInvalido unless the source has the current
// layout. Returns how many rows were added.
int ImportaEstilos(jet::Database& destino, const QString& origem);
