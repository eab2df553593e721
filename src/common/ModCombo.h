#pragma once
// Filling combo and list boxes from queries, and the two kinds of type-ahead.

#include <QString>

namespace forms {
class ComboBox;
class ListBox;
} // namespace forms
namespace jet {
class Database;
class Recordset;
} // namespace jet

// Fills the box from the record set: one item per row whose text field is neither Null nor empty, with
// the item-data field's value as its item data when one is named. Reports its own failures.
void RecordSetToComboBox(jet::Recordset& rs, forms::ComboBox& box, const QString& campoTexto,
                         const QString& campoDado = {});
void RecordSetToComboBox(jet::Recordset& rs, forms::ListBox& box, const QString& campoTexto,
                         const QString& campoDado = {});

// Fills the box from an SQL statement or a table name on the main database (PreencheComboAgenda: on the
// contacts database), keeping the typed text unless the box is a drop-down list. Failures of the query
// reach the caller as jet::JetError.
void PreencheCombo(forms::ComboBox& box, const QString& origem, const QString& campoTexto,
                   const QString& campoDado = {});
void PreencheCombo(forms::ListBox& box, const QString& origem, const QString& campoTexto,
                   const QString& campoDado = {});
void PreencheComboAgenda(forms::ComboBox& box, const QString& origem, const QString& campoTexto,
                         const QString& campoDado = {});
void PreencheCombo(jet::Database& bd, forms::ComboBox& box, const QString& origem, const QString& campoTexto,
                   const QString& campoDado = {});

// The style lists: every style name; the report lists end with the pseudo-style.
inline const QString NormalizacaoPersonalizada = QStringLiteral("Normalização Personalizada");
void PreencheEstilos(forms::ComboBox& box, bool comPersonalizada);

// Index of the item equal to the text in a sorted box, or -1. It compares as the box sorts (the engine's
// text comparison), so every item can be found.
int BinarySearchComboBox(const forms::ComboBox& box, const QString& texto);

// Completion on Change: appends the rest of the first item that begins with the typed text, selected.
void AutoCompleteCombo(forms::ComboBox& box);

// Incremental search on KeyPress: shows the first item that begins with the text before the caret and the
// typed character (any printable one, or Backspace), searching after item 1 and wrapping round; consumes
// the key.
void IncrementalSearchCombo2(forms::ComboBox& box, int& keyAscii);

// The KeyDown of the type-ahead boxes: Delete and Backspace skip the next completion.
void NaoCompletarAoApagar(int keyCode);
