#pragma once
// The feature windows as a whole: which are loaded, and closing them before the database changes.

#include <QString>

// Whether a window of exactly that name (case matters) is loaded.
bool FormCarregado(const QString& nome);

// Unloads the loaded feature windows in their fixed order. Each saves what it holds as its Unload says.
// False when one refused or failed to close: the caller must not change the database then.
bool DescarregaForms();
