// The list box adapter: sorted items with item data, Click on a choice (not on filling), DblClick, keys.

#include "platform/forms/ListBox.h"
#include "platform/forms/SpinBox.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

using forms::ListBox;

TEST(List, SortedWithDataAndClickOnlyOnChoice) {
    ListBox lista;
    lista.SetSorted(true);
    int clicks = 0;
    QObject::connect(&lista, &ListBox::Click, [&] { ++clicks; });
    for (const char* t : {"Sim", "Não", ""}) {
        lista.AddItem(QString::fromUtf8(t));
        lista.SetItemData(lista.NewIndex(), int(qstrlen(t)));
    }
    EXPECT_EQ(lista.List(0), "");
    EXPECT_EQ(lista.List(1), QString::fromUtf8("Não"));
    EXPECT_EQ(lista.ItemData(2), 3);
    EXPECT_EQ(lista.ListIndex(), -1);

    lista.SetListIndex(2);
    EXPECT_EQ(lista.Text(), "Sim");
    lista.SetListIndex(2); // the same item again
    EXPECT_EQ(clicks, 1);

    lista.AddItem("A"); // filling moves the selection with its item, without a Click
    EXPECT_EQ(lista.ListIndex(), 3);
    EXPECT_EQ(clicks, 1);
    lista.Clear();
    EXPECT_EQ(lista.ListIndex(), -1);
    EXPECT_EQ(lista.ListCount(), 0);
    EXPECT_EQ(clicks, 1);
}

TEST(List, MouseAndKeyboard) {
    ListBox lista;
    for (const char* t : {"um", "dois", "três"})
        lista.AddItem(QString::fromUtf8(t));
    lista.resize(200, 200);
    lista.show();
    int clicks = 0, duplos = 0;
    QList<int> codigos, escolhidos;
    // The handler reads the item clicked: Click comes after the selection.
    QObject::connect(&lista, &ListBox::Click, [&] {
        ++clicks;
        escolhidos << lista.ListIndex();
    });
    QObject::connect(&lista, &ListBox::DblClick, [&] { ++duplos; });
    QObject::connect(&lista, &ListBox::KeyDown, [&](int& code, int) { codigos << code; });

    const QPoint segundo = lista.visualRect(lista.model()->index(1, 0)).center();
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, segundo);
    EXPECT_EQ(lista.ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, segundo); // the item already selected
    EXPECT_EQ(escolhidos, QList<int>({1, 1}));
    QTest::mouseDClick(lista.viewport(), Qt::LeftButton, {}, segundo);
    EXPECT_EQ(duplos, 1);

    QTest::keyClick(&lista, Qt::Key_Down);
    EXPECT_EQ(lista.ListIndex(), 2);
    EXPECT_EQ(escolhidos.size(), clicks);
    EXPECT_EQ(escolhidos.back(), 2) << "an arrow key picks too";
    QTest::keyClick(&lista, Qt::Key_Delete);
    EXPECT_EQ(codigos, QList<int>({40, 46}));
}

TEST(Spin, LimitsInAnyOrder) {
    forms::SpinBox spin;
    int mudancas = 0;
    QObject::connect(&spin, &forms::SpinBox::Change, [&] { ++mudancas; });
    spin.SetMin(100); // above the maximum for a moment: each limit keeps the value it was given
    spin.SetMax(50);
    EXPECT_EQ(spin.Min(), 100);
    EXPECT_EQ(spin.Max(), 50);
    spin.SetMax(120);
    EXPECT_EQ(spin.Value(), 100);
    spin.SetValue(130);
    EXPECT_EQ(spin.Value(), 120);
    EXPECT_EQ(mudancas, 3); // 0 to 50, to 100, to 120
}

} // namespace
