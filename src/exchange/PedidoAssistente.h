#pragma once
// How the main window opens the spreadsheet import wizard.

class QWidget;

// Shows the wizard modal over its owner and returns when it has closed (cancelled, or after its run).
void PedidoAssistente(QWidget* dono);
