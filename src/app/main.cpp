// Quirelda: until the main window stands, a window that says which template database it found.
#include "platform/jet/jet.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString modelo = QCoreApplication::applicationDirPath() + "/clean.cln";
    QString texto;
    try {
        jet::Database bd = jet::DBEngine::OpenDatabase(modelo, true);
        texto = "Quirelda - modelo aberto: " + modelo;
    } catch (const jet::JetError& e) {
        texto = e.Description();
    }
    QLabel janela(texto);
    janela.setWindowTitle("Quirelda");
    janela.show();
    return app.exec();
}
