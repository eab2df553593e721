#pragma once
// What the database says about a reference type: its name and the fields it lists (TipoXCampo), in
// display order, and the hint of one of its fields.

#include <QString>

#include <optional>
#include <vector>

namespace jet {
class Database;
}

struct CampoDoTipo {
    QString coluna; // the Verbetario column
    QString nome;   // its label
};

struct TipoDaFicha {
    std::optional<QString> nome; // none when Tipos has no row for the number
    std::vector<CampoDoTipo> campos;
};

TipoDaFicha LeTipoDaFicha(jet::Database& bd, int tipo);

// The type lists of the look-up boxes, by name (text "Tipos", data "numero"): every type, and the types
// of one kind for the new-reference lists (macrotipo 0: printed, 1: electronic).
inline const QString SqlListaTipos =
    QStringLiteral("SELECT DISTINCT Tipos.Tipos,Tipos.numero FROM Tipos ORDER BY Tipos.Tipos");
QString SqlListaTiposDoMacrotipo(int macrotipo);

struct DicaDoCampo {
    QString nome;
    QString dica; // "" when the field has none
};

// The hint of the type's row for the column; none when the type does not list the column.
std::optional<DicaDoCampo> LeDicaDoCampo(jet::Database& bd, int tipo, const QString& coluna);

// How the hint box reads: the field's name, a colon, a line break and the hint.
QString TextoDaDica(const DicaDoCampo& dica);
