#pragma once
// The feature windows as a whole: closing them before the database changes.

// Unloads the loaded feature windows in their fixed order. Each saves what it holds as its Unload says.
// False when one refused or failed to close: the caller must not change the database then.
bool DescarregaForms();
