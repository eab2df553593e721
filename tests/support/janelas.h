#pragma once
// A program folder of its own for each test (the templates copied into it) and a user's data folder of
// its own ($XDG_DATA_HOME), the program state reset around the test and every window destroyed afterwards.
// The windows are not registered here: a subsystem's tests register the windows of their subsystem and of
// those below it (ambiente.h: the whole program).

#include "support/fixtures.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

namespace forms {
class ComboBox;
}

namespace teste {

class AmbienteJanelas : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The items of a combo box's list, in its order.
    static QStringList itens(const forms::ComboBox& c);

    PastaTemporaria pasta;
    PastaTemporaria programa;
    PastaTemporaria dados;

private:
    QByteArray dadosAnteriores_;
};

} // namespace teste
