// Quirelda: the main window's start-up decides whether there is a database to work on.

#include "core/Programa.h"
#include "platform/shell/Application.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quirelda");
    // Qt's own dialogs speak Portuguese like the rest of the program; drop-down lists open as lists.
    shell::SetUpApplication();
    return ExecutaPrograma();
}
