// Windows placed beside, over or centred on another are kept inside the screen's available area.

#include "platform/forms/Placement.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

struct CasoArea {
    const char* nome;
    QRect janela, esperado;
};

// A 1024x738 desktop under a 30-pixel panel.
const QRect area(0, 30, 1024, 738);

class Area : public testing::TestWithParam<CasoArea> {};

TEST_P(Area, KeepsTheFrameInside) {
    EXPECT_EQ(forms::KeepInside(GetParam().janela, area), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Area,
    testing::Values(CasoArea{"dentro", QRect(100, 100, 400, 300), QRect(100, 100, 400, 300)},
                    // The linking window opened from a project window at the right edge.
                    CasoArea{"aDireita", QRect(900, 200, 667, 400), QRect(357, 200, 667, 400)},
                    CasoArea{"embaixo", QRect(100, 600, 400, 300), QRect(100, 468, 400, 300)},
                    CasoArea{"sobOPainel", QRect(-50, 0, 400, 300), QRect(0, 30, 400, 300)},
                    CasoArea{"maiorQueATela", QRect(300, 300, 5572, 900), QRect(0, 30, 1024, 738)}),
    [](const auto& info) { return std::string(info.param.nome); });

// The routine the windows call: the new window opens beside a window at the right edge of the screen and
// stays whole on it.
TEST(Placement, ABesideWindowAtTheRightEdgeStaysOnTheScreen) {
    QWidget dono;
    dono.resize(600, 400);
    dono.show();
    const QRect tela = forms::AvailableArea(dono);
    dono.move(tela.right() - 300, tela.top() + 50);
    QWidget janela;
    janela.resize(500, 300);
    forms::PlaceRelativeTo(janela, dono, QPoint(20, 20));
    EXPECT_TRUE(tela.contains(QRect(janela.pos(), janela.size()))) << janela.pos().x();
    EXPECT_EQ(janela.y(), dono.frameGeometry().top() + 20);

    QWidget enorme;
    enorme.resize(tela.width() + 200, 200);
    forms::CenterOver(enorme, dono);
    EXPECT_LE(enorme.width(), tela.width());
    EXPECT_TRUE(tela.contains(QRect(enorme.pos(), enorme.size())));
}

} // namespace

#include "platform/forms/WorkingWindow.h"
#include "platform/shell/ScriptedUi.h"

#include <QApplication>
#include <QLabel>

namespace {

// The window of a long operation is on the screen, whole, with its text and the busy pointer, for exactly
// the operation's life.
TEST(WorkingWindow, ShownWithItsTextAndTheBusyPointerWhileItLives) {
    auto ui = std::make_unique<shell::ScriptedUi>([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    shell::ScriptedUi& roteiro = *ui;
    auto anterior = shell::SetUi(std::move(ui));
    QWidget* janela = nullptr;
    {
        forms::WorkingWindow aviso("Compactando o banco de dados…");
        janela = &aviso.Window();
        EXPECT_TRUE(janela->isVisible());
        EXPECT_EQ(janela->findChild<QLabel*>()->text(), "Compactando o banco de dados…");
        EXPECT_TRUE(forms::AvailableArea(*janela).contains(janela->frameGeometry()));
        EXPECT_EQ(roteiro.BusyDepth(), 1);
    }
    EXPECT_EQ(roteiro.BusyDepth(), 0);
    shell::SetUi(std::move(anterior));
}

} // namespace
