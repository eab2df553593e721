#pragma once
// The citation commands of the main window and of the style editor. Each checks what it needs, formats its
// rows and shows the document in the report window; each reports its own failures.

#include <QString>

#include <optional>

// "Gerar Citações" of the "Relatórios" tab: the style chosen ("" when none), and the type and project
// filters when chosen.
void GeraCitacoesDoMenu(const QString& estilo, std::optional<int> tipo, std::optional<int> projeto);

// "Testar" of the style editor: the template as it stands in the editor, saved or not, over the first ten
// references of the type (of any type for the generic type 0).
void TestaModelo(const QString& modelo, int tipo);
