#pragma once
// Failures are shown in a message box with their description, as every window of the program does.

#include "platform/shell/Ui.h"

#include <QString>

#include <exception>

// The Portuguese description of a failure of the engine, of a file operation, or any other.
QString DescricaoDoErro(const std::exception& e);

// Shows the failure's description; the exclamation icon and the title "Quirelda" unless told otherwise.
void MostraErro(const std::exception& e, int icone = shell::vbExclamation, const QString& titulo = {});
