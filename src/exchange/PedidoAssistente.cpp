/*
 * Opens the registered wizard form modally over the given owner.
 */
#include "exchange/PedidoAssistente.h"

#include "exchange/frmWizard.h"
#include "platform/forms/Registry.h"

void PedidoAssistente(QWidget* dono) {
    forms::Get<frmWizard>().ShowModal(dono);
}
