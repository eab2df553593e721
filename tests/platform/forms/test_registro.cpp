// The window registry: windows made on first use, listed in load order, unloaded when they agree, and
// activated only when the user comes from another window of the program.

#include "platform/forms/Registry.h"
#include "platform/shell/QtUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// A window that counts its handlers and may refuse to close.
class Janela : public forms::Form {
public:
    int loads = 0;
    int activations = 0;
    bool recusa = false;
    bool falhaNoLoad = false;
    QStringList* registro = nullptr;

    void Load() override {
        ++loads;
        if (falhaNoLoad) throw std::runtime_error("Load falhou");
    }
    void Activate() override {
        ++activations;
        if (registro) *registro << Name();
    }
    void QueryUnload(bool& cancel) override { cancel = recusa; }
};

class FormRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* nome : {"FrmA", "FrmB", "FrmModal"})
            forms::RegisterForm<Janela>(nome);
    }
    void TearDown() override { forms::DestroyAllForms(); }

    static Janela& janela(const char* nome) { return forms::Get<Janela>(nome); }
    static void processa() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
};

TEST_F(FormRegistry, CreatesOnFirstUseAndLists) {
    EXPECT_FALSE(forms::IsLoaded("FrmA"));
    Janela& b = janela("FrmB");
    Janela& a = janela("FrmA");
    EXPECT_EQ(&janela("FrmA"), &a); // one instance per name
    EXPECT_EQ(a.loads, 1);
    EXPECT_FALSE(a.isVisible()); // loading does not show it
    EXPECT_EQ(forms::LoadedForms(), QStringList({"FrmB", "FrmA"}));
    EXPECT_TRUE(forms::IsLoaded("FrmA"));
    EXPECT_FALSE(forms::IsLoaded("frma")); // names are compared exactly
    EXPECT_EQ(b.Name(), "FrmB");
    EXPECT_THROW(forms::GetForm("Ninguem"), std::logic_error);
}

TEST_F(FormRegistry, FailedLoadLeavesNoWindow) {
    forms::RegisterForm("FrmFalha", [] {
        auto* j = new Janela;
        j->falhaNoLoad = true;
        return j;
    });
    EXPECT_THROW(forms::GetForm("FrmFalha"), std::runtime_error);
    EXPECT_FALSE(forms::IsLoaded("FrmFalha"));
}

TEST_F(FormRegistry, UnloadCanBeRefused) {
    Janela& a = janela("FrmA");
    a.Show();
    a.recusa = true;
    EXPECT_FALSE(forms::UnloadForm("FrmA"));
    EXPECT_TRUE(forms::IsLoaded("FrmA"));
    EXPECT_FALSE(a.close()); // the close box asks the same
    EXPECT_TRUE(a.isVisible());

    a.recusa = false;
    EXPECT_TRUE(a.close());
    EXPECT_FALSE(forms::IsLoaded("FrmA"));
    EXPECT_TRUE(forms::UnloadForm("FrmA")); // not loaded: nothing to refuse

    // Used again, it is a new window that loads again.
    EXPECT_EQ(janela("FrmA").loads, 1);
}

TEST_F(FormRegistry, ActivatesOnWindowChangeNotOnClosingAMessageBox) {
    Janela& a = janela("FrmA");
    Janela& b = janela("FrmB");
    a.Show();
    EXPECT_EQ(a.activations, 1); // first shown
    processa();
    EXPECT_EQ(a.activations, 1); // the window system's own activation is not a second one

    b.Show();
    processa();
    EXPECT_EQ(b.activations, 1);

    a.activateWindow(); // the user clicks the first window
    processa();
    EXPECT_EQ(a.activations, 2);
    EXPECT_EQ(b.activations, 1);

    // A message box of the program over the window, closed by the user.
    QTimer::singleShot(50, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    shell::QtUi().MsgBox("Aviso");
    a.activateWindow(); // the window system gives the activation back to the window under the box
    processa();
    EXPECT_EQ(a.activations, 2);

    // Coming back from another application.
    QEvent saida(QEvent::WindowDeactivate);
    QApplication::sendEvent(&a, &saida);
    QEvent volta(QEvent::WindowActivate);
    QApplication::sendEvent(&a, &volta);
    processa();
    EXPECT_EQ(a.activations, 2);
}

TEST_F(FormRegistry, ClosingTheActiveWindowActivatesThePreviousOne) {
    QStringList ativadas;
    Janela& a = janela("FrmA");
    a.registro = &ativadas;
    a.Show();
    Janela& b = janela("FrmB");
    b.registro = &ativadas;
    b.Show();
    EXPECT_TRUE(forms::UnloadForm("FrmB"));
    EXPECT_EQ(ativadas, QStringList({"FrmA", "FrmB", "FrmA"}));
    processa();
    EXPECT_EQ(ativadas.size(), 3);
}

TEST_F(FormRegistry, ModalReturnsWhenUnloadedAndActivatesTheOwner) {
    Janela& a = janela("FrmA");
    a.Show();
    Janela& modal = janela("FrmModal");
    QTimer::singleShot(50, [] { forms::UnloadForm("FrmModal"); });
    modal.ShowModal(&a);
    EXPECT_FALSE(forms::IsLoaded("FrmModal"));
    EXPECT_EQ(a.activations, 2); // back from another window of the program
}

} // namespace
