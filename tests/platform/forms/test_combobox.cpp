// The combo box adapter as the program's handlers use it: styles, sorted items, prefix search, and the
// Change / Click / KeyDown / KeyPress events on real widgets driven by key clicks.

#include "platform/forms/ComboBox.h"
#include "platform/forms/Placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

using forms::ComboBox;

// Reads every item in index order, from 0 to ListCount - 1.
QStringList itens(const ComboBox& box) {
    QStringList l;
    for (int i = 0; i < box.ListCount(); ++i)
        l << box.List(i);
    return l;
}

// Adds the items one by one; in a sorted box each lands where the sort places it, not at the end.
void preenche(ComboBox& box, const QStringList& textos) {
    for (const QString& t : textos)
        box.AddItem(t);
}

// Counts the events of a box.
struct Eventos {
    int change = 0;
    int click = 0;
    explicit Eventos(ComboBox& box) {
        QObject::connect(&box, &ComboBox::Change, [this] { ++change; });
        QObject::connect(&box, &ComboBox::Click, [this] { ++click; });
    }
};

// One style, whether that style accepts typed text, and whether its list view is shown without
// opening.
struct CasoEstilo {
    ComboBox::Style estilo;
    bool aceitaDigitacao;
    bool listaSempreVisivel;
};

class Styles : public ::testing::TestWithParam<CasoEstilo> {};

// Typing "zz" raises one Change per key in the styles that accept typing, so 2. DropDownList keeps
// an empty text and raises none. The list view is a direct child that is visible only in
// SimpleCombo.
TEST_P(Styles, TypingAndList) {
    const CasoEstilo caso = GetParam();
    ComboBox box(caso.estilo);
    preenche(box, {"Abel", "Ana"});
    box.show();
    Eventos ev(box);
    QTest::keyClicks(&box, "zz");
    EXPECT_EQ(box.Text(), caso.aceitaDigitacao ? "zz" : "");
    EXPECT_EQ(ev.change, caso.aceitaDigitacao ? 2 : 0);
    auto* lista = box.findChild<QListView*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(lista != nullptr && lista->isVisible(), caso.listaSempreVisivel);
    EXPECT_EQ(box.ListIndex(), -1); // filling selects nothing, in no style
}

INSTANTIATE_TEST_SUITE_P(Combo, Styles,
                         ::testing::Values(CasoEstilo{ComboBox::DropDownCombo, true, false},
                                           CasoEstilo{ComboBox::SimpleCombo, true, true},
                                           CasoEstilo{ComboBox::DropDownList, false, false}));

// NewIndex reports where each item went: Zeca 0, Érico 0, Ana 0, Erico 1, erico 2, Eduardo 1,
// Fábio 5. So unaccented comes before accented and upper case before lower case within one base
// letter. ItemData is length × 10 + index: Zeca gets 40 and ends at 6, Erico gets 51 and ends at
// 2.
TEST(Combo, SortedPutsAccentedBesideTheBaseLetter) {
    ComboBox box;
    box.SetSorted(true);
    const std::pair<const char*, int> entradas[] = {{"Zeca", 0},  {"Érico", 0},   {"Ana", 0},  {"Erico", 1},
                                                    {"erico", 2}, {"Eduardo", 1}, {"Fábio", 5}};
    for (const auto& [texto, onde] : entradas) {
        box.AddItem(QString::fromUtf8(texto));
        EXPECT_EQ(box.NewIndex(), onde) << texto;
        box.SetItemData(box.NewIndex(), int(QString::fromUtf8(texto).size()) * 10 + onde);
    }
    EXPECT_EQ(itens(box), QStringList({"Ana", "Eduardo", "Erico", "erico", "Érico", "Fábio", "Zeca"}));
    // Item data travels with its item as others are put before it.
    EXPECT_EQ(box.ItemData(6), 40); // "Zeca", put first at 0
    EXPECT_EQ(box.ItemData(2), 51); // "Erico"

    // Without sorting, AddItem appends, and an explicit index 0 puts "c" at the front with
    // NewIndex 0.
    ComboBox livre; // unsorted: in the order given, or where told
    preenche(livre, {"b", "a"});
    livre.AddItem("c", 0);
    EXPECT_EQ(itens(livre), QStringList({"c", "b", "a"}));
    EXPECT_EQ(livre.NewIndex(), 0);
}

// The search begins after inicio, ignores case and wraps. ("A", 1) gives 2, ("ab", 1) wraps to 0,
// and ("A", 3) and ("A", 9) wrap to 0. "Ér" finds 3 while "Er" finds nothing, so accents count. An
// empty prefix, or one longer than any item, gives -1.
TEST(Combo, FindStringStartsAfterTheIndexAndWrapsAround) {
    ComboBox box;
    preenche(box, {"Abel", "Ana", "Antonio", "Érico"});
    const struct {
        const char* prefixo;
        int inicio;
        int esperado;
    } casos[] = {
        {"A", -1, 0},  {"A", 1, 2},  {"ab", 1, 0},       {"AN", 2, 1},  {"an", 0, 1},
        {"A", 3, 0},   {"A", 9, 0},  {"Antonio", 1, 2},  {"Ér", -1, 3}, {"Er", -1, -1},
        {"x", -1, -1}, {"", -1, -1}, {"Abelha", -1, -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(box.FindString(QString::fromUtf8(c.prefixo), c.inicio), c.esperado)
            << c.prefixo << " desde " << c.inicio;
}

TEST(Combo, ChangeOnTypingAndWritingButNotOnChoosing) {
    ComboBox box;
    preenche(box, {"Abel", "Ana"});
    box.show();
    Eventos ev(box);

    // A program write raises Change. "An" is a prefix of an item, yet nothing is selected.
    box.SetText("An");
    EXPECT_EQ(ev.change, 1);
    box.SetText("An"); // the same text: no change
    EXPECT_EQ(ev.change, 1);
    EXPECT_EQ(box.ListIndex(), -1);

    // The arrow changes the text from "An" to "Abel" but raises only Click, so the Change count
    // stays 1.
    QTest::keyClick(&box, Qt::Key_Down); // a pick by arrow key
    EXPECT_EQ(ev.click, 1);
    EXPECT_EQ(ev.change, 1);
    EXPECT_EQ(box.Text(), "Abel");
    EXPECT_EQ(box.ListIndex(), 0);

    QTest::keyClick(&box, Qt::Key_X); // typing after the pick
    EXPECT_EQ(ev.change, 2);
    EXPECT_EQ(box.ListIndex(), -1); // the text is no longer the item's

    // This write is Change number 3. Enter then raises no Click and leaves ListIndex at -1,
    // although "Ana" matches item 1.
    box.SetText("Ana");
    QTest::keyClick(&box, Qt::Key_Return); // Enter on a text equal to an item is no pick
    EXPECT_EQ(ev.click, 1);
    EXPECT_EQ(box.ListIndex(), -1);

    box.SetListIndex(1); // the program picks: Click, not Change
    EXPECT_EQ(box.Text(), "Ana");
    EXPECT_EQ(ev.click, 2);
    EXPECT_EQ(ev.change, 3);

    // The final count of 4 shows that this clearing raises no Change: the SetText("Ana") below is
    // the fourth.
    box.SetListIndex(-1); // clearing the selection empties the text
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(ev.click, 2);

    box.SetText("Ana");
    box.Clear(); // the list and the text go, silently
    EXPECT_EQ(box.ListCount(), 0);
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(box.NewIndex(), -1);
    EXPECT_EQ(ev.change, 4);
}

// In DropDownList, SetText picks the item that matches without regard to case and shows that
// item's own text. A text with no match empties the box. Neither case raises Change.
TEST(Combo, ListWithoutTypingChoosesByText) {
    ComboBox box(ComboBox::DropDownList);
    preenche(box, {"Livro", "Tese"});
    Eventos ev(box);
    box.SetText("tese");
    EXPECT_EQ(box.ListIndex(), 1);
    EXPECT_EQ(box.Text(), "Tese");
    box.SetText("Revista");
    EXPECT_EQ(box.ListIndex(), -1);
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(ev.change, 0);
}

// Handlers get the code or character by reference: 0 consumes the key, and another value replaces
// it. From "abc" with the cursor at 1: Delete gives "ac", Backspace gives "c", then 'A', a
// consumed 'q' and 'w' turned into 'W' give "AWc". The consumed Shift+Delete changes nothing.
TEST(Combo, KeysByCode) {
    ComboBox box;
    box.show();
    box.SetText("abc");
    box.SetSelStart(1);
    QList<std::pair<int, int>> descidas;
    QList<int> caracteres;
    bool consomeDelete = false;
    QObject::connect(&box, &ComboBox::KeyDown, [&](int& code, int shift) {
        descidas << std::pair(code, shift);
        if (consomeDelete && code == forms::key::Delete) code = 0;
    });
    QObject::connect(&box, &ComboBox::KeyPress, [&](int& ascii) {
        caracteres << ascii;
        if (ascii == 'q')
            ascii = 0; // consumed
        else if (ascii == 'w')
            ascii = 'W'; // typed as another character
    });

    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.Text(), "ac");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), "c");
    QTest::keyClick(&box, 'A');
    QTest::keyClick(&box, Qt::Key_Q);
    QTest::keyClick(&box, Qt::Key_W);
    EXPECT_EQ(box.Text(), "AWc");
    consomeDelete = true;
    QTest::keyClick(&box, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(box.Text(), "AWc");

    // The shifted Delete arrives as two KeyDowns, {16, 1} and then {46, 1}, each with shift 1.
    const QList<std::pair<int, int>> esperadas = {{46, 0}, {8, 0},  {65, 0}, {81, 0},
                                                  {87, 0}, {16, 1}, {46, 1}};
    EXPECT_EQ(descidas, esperadas);
    // Delete types no character (never 127); Backspace is 8.
    EXPECT_EQ(caracteres, QList<int>({8, 'A', 'q', 'w'}));
}

// The two kinds of type-ahead the program writes on these events must work on the real widget.
TEST(Combo, CompleteWhileTypingOverChange) {
    ComboBox box;
    preenche(box, {"Abel", "Ana"});
    box.show();
    // naoCompletar blocks one completion: the one on the Change raised by the handler's own
    // SetSelText, or the one after a Delete or Back key.
    bool naoCompletar = false;
    QObject::connect(&box, &ComboBox::KeyDown, [&](int& code, int) {
        if (code == forms::key::Delete || code == forms::key::Back) naoCompletar = true;
    });
    QObject::connect(&box, &ComboBox::Change, [&] {
        if (naoCompletar) {
            naoCompletar = false;
            return;
        }
        const QString texto = box.Text();
        const int i = box.FindString(texto, -1);
        // Nothing is completed when no item starts with the text, or when the text already has the
        // item's full length.
        if (i < 0 || box.List(i).size() == texto.size()) return;
        naoCompletar = true;
        // SetSelText raises Change again, inside this handler. The flag set just before makes that
        // nested call return, and the call clears the flag. Typing "ab" thus gives "ab" + "el" =
        // "abel", with "el" selected from 2.
        box.SetSelText(box.List(i).mid(texto.size()));
        box.SetSelStart(int(texto.size()));
        box.SetSelLength(int(box.List(i).size() - texto.size()));
    });

    QTest::keyClicks(&box, "ab");
    EXPECT_EQ(box.Text(), "abel");
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_EQ(box.SelText(), "el");

    QTest::keyClick(&box, Qt::Key_Backspace); // removes the completion, which does not come back
    EXPECT_EQ(box.Text(), "ab");
    EXPECT_FALSE(naoCompletar);
}

// The prefix is the typed character alone when the cursor is at 0, otherwise the text before the
// cursor plus the character. The search starts after index 1: 'A' finds Antonio at 2, and then
// "Ab" wraps to Abel. Setting ascii to 0 keeps the box from also typing the key.
TEST(Combo, IncrementalSearchOverKeyPress) {
    ComboBox box;
    preenche(box, {"Abel", "Ana", "Antonio"});
    box.show();
    QObject::connect(&box, &ComboBox::KeyPress, [&](int& ascii) {
        // Control characters and codes above 127 go to the box unchanged.
        if (ascii < 32 || ascii > 127) return;
        const QString prefixo =
            box.SelStart() == 0 ? QString(QChar(ascii)) : box.Text().left(box.SelStart()) + QChar(ascii);
        const int i = box.FindString(prefixo, 1);
        box.SetText(i >= 0 ? box.List(i) : prefixo);
        box.SetSelStart(int(prefixo.size()));
        ascii = 0;
    });
    QTest::keyClick(&box, 'A');
    EXPECT_EQ(box.Text(), "Antonio");
    EXPECT_EQ(box.SelStart(), 1);
    QTest::keyClick(&box, Qt::Key_B);
    EXPECT_EQ(box.Text(), "Abel");
    EXPECT_EQ(box.SelStart(), 2);
}

TEST(Combo, SimpleShowsTheListAndOpensNoPopup) {
    ComboBox box(ComboBox::SimpleCombo);
    preenche(box, {"Padrão", "ABNT"});
    box.resize(200, 150);
    box.show();
    auto* lista = box.findChild<QListView*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(lista, nullptr);
    // The box is 150 high, so the list can fill the space below the edit, which sits at the top.
    EXPECT_GT(lista->height(), box.lineEdit()->height());
    EXPECT_EQ(box.lineEdit()->geometry().top(), 0);

    Eventos ev(box);
    const QRect segundo = lista->visualRect(lista->model()->index(1, 0));
    // A click on the second row picks it: Click fires and Change does not. The popup then stays
    // hidden, because the list is already in place.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, segundo.center());
    EXPECT_EQ(box.Text(), QString::fromUtf8("ABNT"));
    EXPECT_EQ(ev.click, 1);
    EXPECT_EQ(ev.change, 0);
    box.showPopup();
    EXPECT_FALSE(box.view()->isVisible());
}

} // namespace

namespace {

// A drop-down list opens as wide as its longest entry, never wider than the screen.
TEST(ComboBoxPopup, AsWideAsTheLongestEntryUpToTheScreen) {
    const QString longa = "Normalização Personalizada";
    const QString enorme = QString("Um título muito comprido ").repeated(60);
    const struct {
        ComboBox::Style estilo;
        QString entrada;
        bool cabe;
    } casos[] = {{ComboBox::DropDownList, longa, true},
                 {ComboBox::DropDownCombo, longa, true},
                 {ComboBox::DropDownList, enorme, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.estilo);
        ComboBox box(c.estilo);
        box.setFixedWidth(100);
        preenche(box, {"Padrão", c.entrada});
        box.show();
        box.showPopup();
        // The popup window around the view is what gets sized and placed, so its geometry is
        // checked rather than the view's.
        QWidget* lista = box.view()->window();
        ASSERT_TRUE(lista->isVisible());
        const QRect tela = forms::AvailableArea(box);
        // The box is fixed at 100 wide. An entry that fits must be shown whole, while the repeated
        // title must make the popup exactly as wide as the screen. In every case the popup stays
        // inside the screen's usable area.
        if (c.cabe)
            EXPECT_GE(box.view()->viewport()->width(), box.view()->sizeHintForColumn(0)) << "nada cortado";
        else
            EXPECT_EQ(lista->width(), tela.width());
        EXPECT_TRUE(tela.contains(lista->geometry()));
        box.hidePopup();
    }
}

} // namespace
