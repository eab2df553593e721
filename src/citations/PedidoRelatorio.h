#pragma once
// How any window asks for a report: it sets the request in G() (ModoRelatorio, and SqlRelatorio,
// TipoRelatorio or ProjetoRelatorio as the mode needs) and calls one of these.

#include <QString>

class QWidget;

// Shows the report window for the request. The stored-citation modes build their list on every request,
// also when the window is already open; ModoRelatorio::Historico shows the window modal over its owner; any
// other mode shows it as it is, for the caller's text.
void PedidoRelatorio(QWidget* dono = nullptr);

// A finished document in the report window, shown: modal over the owner for ModoRelatorio::Historico,
// modeless for any other mode (which becomes ModoRelatorio::Texto). The caret stands at the start.
void PedidoRelatorioTexto(const QString& rtf, QWidget* dono = nullptr);
