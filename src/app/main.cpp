// Quirelda: the main window's start-up decides whether there is a database to work on.

#include "core/FrmMenu.h"
#include "core/Programa.h"
#include "platform/forms/Registry.h"
#include "platform/shell/Application.h"
#include "platform/shell/Ui.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(shell::AppTitle);
    // Qt's own dialogs speak Portuguese like the rest of the program; drop-down lists open as lists.
    shell::SetUpApplication();
    PreparaPrograma();
    auto& menu = forms::Get<FrmMenu>();
    if (!menu.Iniciado()) {
        forms::DestroyAllForms();
        return 0;
    }
    menu.Show();
    const int resultado = app.exec();
    forms::DestroyAllForms();
    return resultado;
}
