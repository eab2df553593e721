// Quirelda: the main window's start-up decides whether there is a database to work on.

#include "core/Programa.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quirelda");
    // Qt's own dialogs (files, printing) speak Portuguese like the rest of the program.
    QTranslator traducao;
    if (traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducao);
    return ExecutaPrograma();
}
