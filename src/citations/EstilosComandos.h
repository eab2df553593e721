#pragma once
// The style commands of the main window's tab "Estilos de Relatórios", on the style chosen in its list:
// each asks what it needs, writes Estilos and opens the style editor (PedidoEstilo.h). Each reports its own
// failures; a command refused or cancelled changes nothing.

#include <QString>

// "Novo Baseado em...": asks the new style's name and copies every template of the style under it, then
// opens the editor on the copy. True when the copy was made (the style lists must be refilled).
bool NovoEstiloBaseadoEm(const QString& origem);

// "Consultar / Editar...": opens the editor on the style.
void EditaEstilo(const QString& estilo);

// "Excluir Estilo...": deletes the style after asking; never the default style. True when it was deleted.
bool ExcluiEstiloEscolhido(const QString& estilo);

// "Novo Estilo": asks the name and opens the editor on a style of that name; nothing is stored until a
// template is saved there. The name of an existing style, in any capitals, opens that style.
void NovoEstiloVazio();
