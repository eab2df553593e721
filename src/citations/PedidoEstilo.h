#pragma once
// How the main window opens the style editor: it sets the request in G() (EstiloNovo, and NomeEstilo, the
// style to open) and calls PedidoEstilo. The editor holds one style at a time.

#include <QString>

// Opens the editor on the style G().NomeEstilo names. An editor open on another style is closed first, as
// its "Sair" closes it (with its save question); an editor open on that style only comes forward. False
// when the user kept the other style open.
bool PedidoEstilo();

// Closes the editor when it is open, on the style named (in any capitals) or, with no name, on any style;
// it asks its save question as its "Sair" does. False when the user kept it open.
bool FechaEditorDeEstilos(const QString& estilo = {});

// Closes the editor when it is open on that style, dropping its unsaved edits without a question: the style
// is being deleted.
void DescartaEditorDeEstilos(const QString& estilo);
