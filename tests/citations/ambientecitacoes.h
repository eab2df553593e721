#pragma once
// A main database made from the real template, open as the program's database, the windows registered and
// the program state reset around each test; references and styles written straight into it.

#include "support/fixtures.h"
#include "support/ui.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace teste {

class AmbienteCitacoes : public ::testing::Test {
public:
    // A template as the style editor saves it: a one-paragraph document around the body.
    static QString Modelo(const QString& corpo);
    // A document of the writer's shape around one paragraph (a title, an abstract, a stored citation).
    static QString Documento(const QString& corpo);
    // The plain text of an RTF document without the blanks and line ends around it.
    static QString Texto(const QString& rtf);

protected:
    void SetUp() override;
    void TearDown() override;

    // A reference of the type with the given column values; returns its ID. Numbers follow one another.
    qint32 Referencia(int tipo, const QMap<QString, QVariant>& campos = {});
    // A style's template for a type, replacing the one it had.
    void Estilo(const QString& nome, int tipo, const QVariant& modelo);
    // A project with its linked references; returns its number.
    int Projeto(const QString& titulo, const QList<qint32>& referencias);
    // Three references with stored citations of every kind (a_ and b_ in the project projeto_), and one
    // without.
    void Acervo();

    qint32 a_ = 0, b_ = 0;
    int projeto_ = 0;

    PastaTemporaria pasta;
    QString caminho;

private:
    int numero_ = 0;
    int projetos_ = 0;
};

} // namespace teste
