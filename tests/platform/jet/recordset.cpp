// Record sets as the program uses them: navigation, appends, edits, deletes, finds and bookmarks on every
// kind, the checks Jet makes on written values, and edits through the view relat2.

#include "sample.h"

#include "platform/jet/jet.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>

using jet::RecordsetType;

namespace {

using sample::ErrorOf;

// Each test gets a new database, built by sample::Create inside its own temporary folder, so
// writes made in one test are never seen by another.
class Recordsets : public ::testing::Test {
protected:
    void SetUp() override { db = jet::DBEngine::OpenDatabase(sample::Create(dir)); }

    // Runs the statement as a snapshot and gives the first column of its first row, or a null
    // QVariant when the statement yields no row.
    QVariant Single(const QString& sql) {
        auto rs = db.OpenRecordset(sql, RecordsetType::Snapshot);
        return rs.Eof() ? QVariant() : rs.Value(0);
    }

    // Declared before db, so the folder is built before the database opens in it and is destroyed
    // only after db has gone.
    teste::PastaTemporaria dir;
    jet::Database db;
};

// Table kinds take a bare table name as their source, and the other kinds take a statement.
struct Kind {
    RecordsetType type;
    const char* source;
};

class EveryKind : public Recordsets, public ::testing::WithParamInterface<Kind> {};

// Every kind must count the same five rows up front and walk them in Numero order. Once past the
// end, both MoveNext and Value fail with NoCurrentRecord, and the count still reads 5.
TEST_P(EveryKind, CountsAndWalksEveryRow) {
    auto rs = db.OpenRecordset(GetParam().source, GetParam().type);
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_FALSE(rs.Bof());
    QList<int> numbers;
    for (; !rs.Eof(); rs.MoveNext())
        numbers << rs.Fields("numero").Value().toInt();
    EXPECT_EQ(numbers, QList<int>({1, 2, 3, 5, 10}));
    EXPECT_EQ(ErrorOf([&] { rs.MoveNext(); }), jet::err::NoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs.Value(0); }), jet::err::NoCurrentRecord);
    EXPECT_EQ(rs.RecordCount(), 5);
}

// The forward-only case reads the view relat2, so the count and the walk are also checked through
// a view.
INSTANTIATE_TEST_SUITE_P(
    Table, EveryKind,
    ::testing::Values(Kind{RecordsetType::Table, "Verbetario"},
                      Kind{RecordsetType::Dynaset, "SELECT * FROM Verbetario ORDER BY Numero"},
                      Kind{RecordsetType::Snapshot, "select * from verbetario order by numero"},
                      Kind{RecordsetType::ForwardOnly, "SELECT * FROM relat2 ORDER BY Numero"}));

// A count leaves the order out but keeps what limits the rows, and a parameter of the order stays bound.
TEST_F(Recordsets, CountsSortedAndLimitedStatements) {
    // Worked counts: TOP 2 keeps 2 of the view's five rows. Numero > 2 keeps 3, 5 and 10. The
    // UNION adds one 99 to the five numbers, since UNION merges the duplicates, which gives 6.
    const std::pair<const char*, int> cases[] = {
        {"SELECT TOP 2 * FROM relat2 ORDER BY Numero DESC", 2},
        {"SELECT * FROM Verbetario WHERE Numero > 2 ORDER BY Autores, Numero;", 3},
        {"SELECT Numero FROM Verbetario UNION SELECT 99 FROM Verbetario ORDER BY 1", 6}};
    for (const auto& [sql, n] : cases)
        EXPECT_EQ(db.OpenRecordset(sql, RecordsetType::ForwardOnly).RecordCount(), n) << sql;
    // The parameters bind in order, 4 then 2. Numero < 4 keeps 1, 2 and 3, so the count is 3 even
    // though the second parameter only serves the ORDER BY.
    EXPECT_EQ(db.OpenRecordset("SELECT Numero FROM Verbetario WHERE Numero < ? ORDER BY Abs(Numero - ?)",
                               RecordsetType::Snapshot, {4, 2})
                  .RecordCount(),
              3);
}

TEST_F(Recordsets, MovesBookmarksAndPositionsBothWays) {
    // Snapshots and dynasets must agree on every move, bookmark and position below.
    for (auto type : {RecordsetType::Snapshot, RecordsetType::Dynaset}) {
        auto rs = db.OpenRecordset("SELECT Numero FROM Verbetario ORDER BY Numero", type);
        rs.MoveLast();
        EXPECT_EQ(rs.Value(0).toInt(), 10);
        // AbsolutePosition counts from zero: the last of five rows is 4.
        EXPECT_EQ(rs.AbsolutePosition(), 4);
        const QByteArray last = rs.Bookmark();
        rs.MovePrevious();
        // Two steps back from Numero 10 pass 5 and land on 3.
        rs.MovePrevious();
        EXPECT_EQ(rs.Value(0).toInt(), 3);
        // From position 2, moving back five rows goes past the first row. The set is then at Bof
        // and not at Eof, and a further MovePrevious has no row to reach.
        rs.Move(-5);
        EXPECT_TRUE(rs.Bof());
        EXPECT_FALSE(rs.Eof());
        EXPECT_EQ(ErrorOf([&] { rs.MovePrevious(); }), jet::err::NoCurrentRecord);
        rs.SetBookmark(last);
        EXPECT_EQ(rs.Value(0).toInt(), 10);
        // Position 1 is the second row, which is Numero 2.
        rs.SetAbsolutePosition(1);
        EXPECT_EQ(rs.Value(0).toInt(), 2);
        // The valid positions are 0 to 4, so 5 is refused. A byte string that this set never
        // handed out is refused as a bookmark.
        EXPECT_EQ(ErrorOf([&] { rs.SetAbsolutePosition(5); }), jet::err::InvalidArgument);
        EXPECT_EQ(ErrorOf([&] { rs.SetBookmark("x"); }), jet::err::InvalidBookmark);
    }
    // A forward-only set refuses any backward move and any Find with InvalidOperation, whatever
    // row it stands on.
    auto forward = db.OpenRecordset("SELECT Numero FROM Verbetario", RecordsetType::ForwardOnly);
    forward.MoveNext();
    EXPECT_EQ(ErrorOf([&] { forward.MovePrevious(); }), jet::err::InvalidOperation);
    EXPECT_EQ(ErrorOf([&] { forward.FindFirst("Numero = 1"); }), jet::err::InvalidOperation);
}

// A forward-only set reads its row from the statement; a look ahead that finds the end, and a bookmark
// taken before the end, still have the row they stand on.
TEST_F(Recordsets, ForwardOnlyKeepsTheRowItStandsOn) {
    const QString sql = "SELECT Numero, Titulo FROM Verbetario ORDER BY Numero";
    auto last = db.OpenRecordset(sql, RecordsetType::ForwardOnly);
    // MoveLast on a forward-only set still yields the last row's values, including a title that
    // holds brackets, * and ?.
    last.MoveLast();
    EXPECT_EQ(last.Value(0).toInt(), 10);
    EXPECT_EQ(last.Value(1).toString(), "Estudos [especiais] de * e ?");

    auto position = db.OpenRecordset(sql, RecordsetType::ForwardOnly);
    // Move(4) from the first row reaches the fifth row, Numero 10. The refused position change
    // leaves that row current.
    position.Move(4);
    EXPECT_EQ(ErrorOf([&] { position.SetAbsolutePosition(5); }), jet::err::InvalidArgument);
    EXPECT_EQ(position.Value(0).toInt(), 10);

    auto bookmark = db.OpenRecordset(sql, RecordsetType::ForwardOnly);
    bookmark.Move(4);
    const QByteArray mark = bookmark.Bookmark();
    bookmark.MoveNext();
    EXPECT_TRUE(bookmark.Eof());
    bookmark.SetBookmark(mark);
    EXPECT_EQ(bookmark.Value(0).toInt(), 10);
}

// TextUtf8 gives text as stored, and leaves to Value what it gives otherwise, on every kind.
TEST_F(Recordsets, TextUtf8OnlyForStoredText) {
    // Columns: 0 is the number IDref, 1 the date Data1, 2 is Obs (Null on the row read), 3 is the
    // text Nome and 4 a literal real. TextUtf8 must answer true only for column 3.
    const char* sql = "SELECT IDref, Data1, Obs, Nome, 1.5 AS Real FROM Emprestimo ORDER BY IDref";
    for (auto type : {RecordsetType::ForwardOnly, RecordsetType::Snapshot, RecordsetType::Dynaset}) {
        auto rs = db.OpenRecordset(sql, type);
        // Steps to the second row by IDref, whose Nome is Beltrano.
        rs.MoveNext();
        QByteArrayView text;
        EXPECT_TRUE(rs.TextUtf8(3, &text));
        EXPECT_EQ(QString::fromUtf8(text), "Beltrano");
        for (int col : {0, 1, 2, 4}) // a number, a date, Null, a real
            EXPECT_FALSE(rs.TextUtf8(col, &text)) << col;
        EXPECT_EQ(rs.Value(1).toDate(), QDate(2023, 1, 10));
        // Index 5 is past the five columns, so the index check fails before any value is read.
        EXPECT_EQ(ErrorOf([&] { rs.TextUtf8(5, &text); }), jet::err::ItemNotFound);
        // A second MoveNext leaves the rows here, so no row is current.
        rs.MoveNext();
        EXPECT_EQ(ErrorOf([&] { rs.TextUtf8(3, &text); }), jet::err::NoCurrentRecord);
    }
    // A field changed by Edit is no longer stored text. TextUtf8 answers false, and Value gives
    // the edit buffer's value.
    auto edited = db.OpenRecordset(sql, RecordsetType::Dynaset);
    edited.Edit();
    edited.Fields("Nome").SetValue("Outro");
    QByteArrayView text;
    EXPECT_FALSE(edited.TextUtf8(3, &text));
    EXPECT_EQ(edited.Value(3).toString(), "Outro");
}

TEST_F(Recordsets, EmptyResultIsBothBofAndEof) {
    // Opened with the default kind. With no rows the set is at both ends at once, and Edit has no
    // row to work on.
    auto rs = db.OpenRecordset("SELECT * FROM Verbetario WHERE Numero > 100");
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(ErrorOf([&] { rs.Edit(); }), jet::err::NoCurrentRecord);
}

// The new row goes to the end of the keyset; the current row stays; LastModified reaches the new row and
// its AutoNumber.
TEST_F(Recordsets, AppendsAndReadsTheNewAutoNumber) {
    // Tipo 1 selects two rows. MoveNext then makes the second of them (Numero 3) current before
    // AddNew.
    auto rs = db.OpenRecordset("SELECT Verbetario.* FROM Verbetario WHERE [Tipo]=1");
    ASSERT_EQ(rs.RecordCount(), 2);
    rs.MoveNext();
    rs.AddNew();
    // The AutoNumber ID stays Null in the buffer until Update writes the row.
    EXPECT_TRUE(rs.Fields("ID").Value().isNull());
    rs.Fields("Numero") = 11;
    rs.Fields("Tipo") = 1;
    rs.Fields("Titulo") = QString("Novo título");
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 3);
    // Update leaves the row that was current before AddNew as current: Numero 3, not the new row.
    EXPECT_EQ(rs.Fields("Numero").Value().toInt(), 3);
    rs.SetBookmark(rs.LastModified());
    // Reaching the new row through LastModified shows the ID the engine assigned. Fields never
    // set, such as Autores, are Null.
    EXPECT_EQ(rs.Fields("ID").Value().toInt(), 6);
    EXPECT_EQ(rs.Fields("Titulo").Value().toString(), "Novo título");
    EXPECT_TRUE(rs.Fields("Autores").Value().isNull());
    // The new row is appended after the two old keys, so its zero-based position is 2.
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(Single("SELECT Titulo FROM Verbetario WHERE Numero = 11").toString(), "Novo título");
}

TEST_F(Recordsets, EditWritesOnlyTheChangedFields) {
    // A table-kind set in table order. Move(1) reaches the row with ID 2, the same row that other
    // reads.
    auto rs = db.OpenRecordset("Verbetario", RecordsetType::Table);
    auto other = db.OpenRecordset("SELECT * FROM Verbetario WHERE ID = 2");
    rs.Move(1);
    rs.Edit();
    rs.Fields("Autores") = QString("Silva, Ana Maria");
    EXPECT_EQ(rs.Fields("Autores").Value().toString(), "Silva, Ana Maria");
    // Another writer changes Titulo between Edit and Update. Because Update writes only Autores,
    // both changes survive, as other shows.
    db.Execute("UPDATE Verbetario SET Titulo = 'mudado por outro' WHERE ID = 2");
    rs.Update();
    EXPECT_EQ(rs.Mode(), jet::EditMode::None);
    // other was opened before the edit, and it reads both new values from the stored row.
    EXPECT_EQ(other.Fields("Autores").Value().toString(), "Silva, Ana Maria");
    EXPECT_EQ(other.Fields("Titulo").Value().toString(), "mudado por outro");
    rs.Edit();
    rs.Fields("Autores") = QString("descartado");
    // CancelUpdate drops the buffer, so the stored Autores reads again.
    rs.CancelUpdate();
    EXPECT_EQ(rs.Fields("Autores").Value().toString(), "Silva, Ana Maria");
    // Outside Edit or AddNew, both assigning a field and calling Update fail with
    // UpdateWithoutEdit.
    EXPECT_EQ(ErrorOf([&] { rs.Fields("Autores") = QString("x"); }), jet::err::UpdateWithoutEdit);
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), jet::err::UpdateWithoutEdit);
}

// Jet keeps an edited row in the set even when it no longer meets the statement's criteria.
TEST_F(Recordsets, RowEditedOutOfTheCriteriaStaysInTheSet) {
    // The parameter 1 binds to Tipo, and two rows match.
    auto rs =
        db.OpenRecordset("SELECT Verbetario.* FROM Verbetario WHERE [Tipo] = ?", RecordsetType::Dynaset, {1});
    ASSERT_EQ(rs.RecordCount(), 2);
    // The first row's Tipo becomes 48, so it fails the criteria. After moving away and back it is
    // still in the set, still has Tipo 48, and the count is still 2.
    rs.Edit();
    rs.Fields("Tipo") = 48;
    rs.Update();
    EXPECT_EQ(rs.Value("Tipo").toInt(), 48);
    rs.MoveLast();
    rs.MoveFirst();
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Value("Tipo").toInt(), 48);
}

TEST_F(Recordsets, DeletedRowStaysCurrentUntilTheNextMove) {
    // Two independent sets over the same rows.
    auto rs = db.OpenRecordset("SELECT * FROM Verbetario ORDER BY Numero");
    auto other = db.OpenRecordset("SELECT * FROM Verbetario ORDER BY Numero");
    // Deletes the second row, Numero 2. It stays current but cannot be read, is not Eof, and the
    // count drops to 4.
    rs.MoveNext();
    rs.Delete();
    EXPECT_EQ(ErrorOf([&] { rs.Value("Numero"); }), jet::err::RecordDeleted);
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 4);
    // Moving off the deleted row goes on to 3. Moving back skips the gap and reaches 1.
    rs.MoveNext();
    EXPECT_EQ(rs.Value("Numero").toInt(), 3);
    rs.MovePrevious();
    EXPECT_EQ(rs.Value("Numero").toInt(), 1);
    // The delete also leaves no Palavras_Chave row pointing at 2.
    EXPECT_EQ(Single("SELECT count(*) FROM Palavras_Chave WHERE Verbetario = 2").toInt(), 0);
    // other still holds the deleted key in its keyset, so reading that row fails until Requery
    // rebuilds the keyset with 4 rows.
    other.MoveNext();
    EXPECT_EQ(ErrorOf([&] { other.Value("Numero"); }), jet::err::RecordDeleted);
    other.Requery();
    EXPECT_EQ(other.RecordCount(), 4);
    // Deleting the last row and moving on reaches Eof directly.
    rs.MoveLast();
    rs.Delete();
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
}

TEST_F(Recordsets, FindsByCriteria) {
    auto keywords =
        db.OpenRecordset("SELECT * FROM Palavras_Chave ORDER BY Verbetario", RecordsetType::Snapshot);
    // FindFirst searches from the start, and FindNext searches from the current row onward, so the
    // second match for Verbetario 3 is a different keyword.
    keywords.FindFirst("Verbetario=" + QString::number(3));
    ASSERT_FALSE(keywords.NoMatch());
    const QString first = keywords.Value("Palavras-Chave").toString();
    keywords.FindNext("Verbetario=3");
    ASSERT_FALSE(keywords.NoMatch());
    EXPECT_NE(keywords.Value("Palavras-Chave").toString(), first);
    const QByteArray here = keywords.Bookmark();
    // A failed FindNext sets NoMatch and leaves the current row where it was, as the unchanged
    // bookmark shows.
    keywords.FindNext("Verbetario=3");
    EXPECT_TRUE(keywords.NoMatch());
    EXPECT_EQ(keywords.Bookmark(), here);
    // FindPrevious searches backward from the current row for a bracketed column name.
    keywords.FindPrevious("[Palavras-Chave] = 'ROMANCE'");
    EXPECT_EQ(keywords.Value("Verbetario").toInt(), 1);

    auto styles = db.OpenRecordset("Estilos", RecordsetType::Table);
    // FindLast searches from the end of a table-kind set, here with two conditions joined by AND.
    styles.FindLast("Estilo = 'padrão' AND Tipo = 1");
    ASSERT_FALSE(styles.NoMatch());
    EXPECT_EQ(styles.Value("Formatacao").toString(), "{\\rtf1 livro}");
    // The name holds a quote, so it goes through jet::Quoted. The criteria may also qualify the
    // column with its table name.
    styles.FindFirst("Estilos.Estilo = " + jet::Quoted("O'Brien") + " AND Tipo = 0");
    EXPECT_FALSE(styles.NoMatch());
    // Like with * matches the name, but no row has Tipo 5, so NoMatch is set.
    styles.FindFirst("Estilo Like 'Padr*' AND Tipo = 5");
    EXPECT_TRUE(styles.NoMatch());
    // A column the set does not have fails with UnknownName rather than matching nothing.
    EXPECT_EQ(ErrorOf([&] { styles.FindFirst("Nada = 1"); }), jet::err::UnknownName);

    // On the view, criteria and order may name columns through their source table, Verbetario.
    auto refs = db.OpenRecordset("SELECT * FROM relat2 ORDER BY Verbetario.Autores");
    refs.FindFirst("Verbetario.Titulo Like '*reação*'");
    EXPECT_EQ(refs.Value("Numero").toInt(), 5);
}

// One field write on the first row of a table. error is the JetError number expected from the
// assignment itself.
struct Write {
    const char* table;
    const char* field;
    QVariant value;
    int error;     // 0: accepted
    QVariant read; // the value read back when accepted
};

class Writes : public Recordsets, public ::testing::WithParamInterface<Write> {};

// The error must come from the assignment, before Update. Requery then rereads the stored row, so
// read is what was actually written, not the edit buffer.
TEST_P(Writes, AreCheckedAsJetChecksThem) {
    const Write& w = GetParam();
    auto rs = db.OpenRecordset(w.table, RecordsetType::Table);
    rs.Edit();
    EXPECT_EQ(ErrorOf([&] { rs.Fields(w.field) = w.value; }), w.error) << w.field;
    if (w.error != 0) return;
    rs.Update();
    rs.Requery();
    EXPECT_EQ(rs.Fields(w.field).Value(), w.read) << w.field;
}

// Worked limits: Paginas takes 50 characters but not 51. Tipo takes -32768 but not 40000. Numero
// refuses 3000000000. " 42 " converts to 42, while "abc" and "" do not convert. Ano reads 1999
// back as the text "1999". The AutoNumber ID cannot be written. "31/12/2024" is read day first.
// "Talvez" does not fit Devolvido.
INSTANTIATE_TEST_SUITE_P(
    Table, Writes,
    ::testing::Values(Write{"Verbetario", "Paginas", QString(51, 'x'), jet::err::FieldTooSmall, {}},
                      Write{"Verbetario", "Paginas", QString(50, 'x'), 0, QString(50, 'x')},
                      Write{"Verbetario", "Resumo", QString(70000, 'r'), 0, QString(70000, 'r')},
                      Write{"Verbetario", "Tipo", 40000, jet::err::NumericOverflow, {}},
                      Write{"Verbetario", "Tipo", -32768, 0, -32768},
                      Write{"Verbetario", "Numero", 3000000000.0, jet::err::NumericOverflow, {}},
                      Write{"Verbetario", "Numero", QString("abc"), jet::err::TypeConversion, {}},
                      Write{"Verbetario", "Numero", QString(""), jet::err::TypeConversion, {}},
                      Write{"Verbetario", "Numero", QString(" 42 "), 0, 42},
                      Write{"Verbetario", "Ano", 1999, 0, QString("1999")},
                      Write{"Verbetario", "ID", 99, jet::err::FieldNotUpdatable, {}},
                      Write{"Verbetario", "Titulo", QVariant(), 0, QVariant()},
                      Write{"Emprestimo", "Data1", QString("31/12/2024"), 0, QDate(2024, 12, 31)},
                      Write{"Emprestimo", "Data2", QDate(2025, 1, 2), 0, QDate(2025, 1, 2)},
                      Write{"Emprestimo", "Data1", QString("amanhã"), jet::err::TypeConversion, {}},
                      Write{"Emprestimo", "Devolvido", QString("Talvez"), jet::err::FieldTooSmall, {}}));

// The first table row has Numero 1. Setting it to 2, which another row already holds, is refused
// only at Update.
TEST_F(Recordsets, DuplicateKeyAndRequiredValueRefuseTheUpdate) {
    auto rs = db.OpenRecordset("Verbetario", RecordsetType::Table);
    rs.Edit();
    rs.Fields("Numero") = 2;
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), jet::err::DuplicateKey);
    EXPECT_EQ(rs.Mode(), jet::EditMode::InProgress); // the edit waits for a correction
    // After the refused Update the buffer remains until CancelUpdate discards it and restores 1.
    rs.CancelUpdate();
    EXPECT_EQ(rs.Fields("Numero").Value().toInt(), 1);

    // A type without its number (a loan may lack its reference: a conversion keeps loans of deleted ones).
    auto tipos = db.OpenRecordset("SELECT * FROM Tipos");
    // Only the name is set, so Update fails on the missing numero. The error's description names
    // that field.
    tipos.AddNew();
    tipos.Fields("Tipos") = QString("Sem número");
    try {
        tipos.Update();
        FAIL();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.Number(), jet::err::RequiredValue);
        EXPECT_TRUE(e.Description().contains("numero"));
    }
}

TEST_F(Recordsets, DescribesFieldsByDeclaredType) {
    // A left join plus a computed column, so types are checked for table columns, joined columns
    // and expressions alike.
    auto rs =
        db.OpenRecordset("SELECT Verbetario.*, Emprestimo.Data1, Numero * 2 AS Dobro FROM Verbetario LEFT "
                         "JOIN Emprestimo ON Emprestimo.IDref = Verbetario.ID ORDER BY Verbetario.ID");
    struct Expected {
        const char* name;
        jet::FieldType type;
        int size;
    };
    // Worked sizes: Text reports its declared length (255 or 50). Memo reports 0. Integer is 2,
    // Long is 4 and Date is 8. Numero * 2 is reported as a Long.
    for (const Expected& e :
         {Expected{"Titulo", jet::FieldType::Text, 255}, Expected{"Paginas", jet::FieldType::Text, 50},
          Expected{"TituloRTF", jet::FieldType::Memo, 0}, Expected{"Tipo", jet::FieldType::Integer, 2},
          Expected{"Numero", jet::FieldType::Long, 4}, Expected{"Data1", jet::FieldType::Date, 8},
          Expected{"Dobro", jet::FieldType::Long, 4}}) {
        EXPECT_EQ(rs.Fields(e.name).Type(), e.type) << e.name;
        EXPECT_EQ(rs.Fields(e.name).Size(), e.size) << e.name;
    }
    // The first row by ID joins a loan whose Data1 comes back as a QDate.
    EXPECT_EQ(rs.Fields("Data1").Value(), QVariant(QDate(2024, 3, 5)));
    EXPECT_EQ(ErrorOf([&] { rs.Fields("Inexistente"); }), jet::err::ItemNotFound);
    // TableFields lists Emprestimo's seven columns in declared order, with Nome last. TableNames
    // also lists the view relat2.
    const auto fields = db.TableFields("Emprestimo");
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[6].name, "Nome");
    EXPECT_EQ(ErrorOf([&] { db.TableFields("Nenhuma"); }), jet::err::InputTableNotFound);
    EXPECT_TRUE(db.TableNames().contains("relat2"));
}

// Edits through the view reach Verbetario through its trigger; the type's name is the joined table's.
TEST_F(Recordsets, ViewIsEditedThroughItsTrigger) {
    // The view is updatable, but its ID column and its Tipos column (the joined table's) are
    // marked read-only, and writing Tipos is refused.
    auto rs = db.OpenRecordset("SELECT * FROM relat2 WHERE Verbetario.numero=3 ORDER BY Verbetario.Autores;");
    ASSERT_TRUE(rs.Updatable());
    EXPECT_FALSE(rs.Columns()[size_t(rs.ColumnIndex("Tipos"))].writable);
    EXPECT_FALSE(rs.Columns()[size_t(rs.ColumnIndex("ID"))].writable);
    rs.Edit();
    rs.Fields("Autores") = QString("Érico, Paulo");
    EXPECT_EQ(ErrorOf([&] { rs.Fields("Tipos") = QString("x"); }), jet::err::FieldNotUpdatable);
    // The write of Autores reaches Verbetario. Titulo is untouched because only the changed field
    // was sent.
    rs.Update();
    EXPECT_EQ(rs.Fields("Autores").Value().toString(), "Érico, Paulo");
    EXPECT_EQ(Single("SELECT Autores FROM Verbetario WHERE Numero = 3").toString(), "Érico, Paulo");
    EXPECT_EQ(Single("SELECT Titulo FROM Verbetario WHERE Numero = 3").toString(), "Zoologia brasileira");
    // The view refuses AddNew yet accepts Delete, which removes the Verbetario row.
    EXPECT_EQ(ErrorOf([&] { rs.AddNew(); }), jet::err::NotUpdatable);
    rs.Delete();
    EXPECT_EQ(Single("SELECT count(*) FROM Verbetario WHERE Numero = 3").toInt(), 0);
}

TEST_F(Recordsets, JoinedTablesColumnsAreReadOnly) {
    // In a plain join, Verbetario's columns stay writable and the joined Tipos column does not.
    auto rs = db.OpenRecordset("SELECT Verbetario.*, Tipos.Tipos FROM Verbetario INNER JOIN Tipos ON "
                               "Tipos.numero = Verbetario.Tipo");
    rs.Edit();
    EXPECT_EQ(ErrorOf([&] { rs.Fields("Tipos") = QString("Revista"); }), jet::err::FieldNotUpdatable);
    rs.Fields("Titulo") = QString("Outro");
    rs.Update();
    // The refused assignment wrote nothing to Tipos.
    EXPECT_EQ(Single("SELECT count(*) FROM Tipos WHERE Tipos = 'Revista'").toInt(), 0);
}

TEST_F(Recordsets, SummariesAndSnapshotsAreNotUpdatable) {
    // DISTINCT, GROUP BY and UNION results are not updatable even when opened as a dynaset.
    for (const char* sql :
         {"SELECT DISTINCT Tipo FROM Verbetario", "SELECT Tipo, count(*) FROM Verbetario GROUP BY Tipo",
          "SELECT Numero FROM Verbetario UNION SELECT ID_projeto FROM Projetos"}) {
        auto rs = db.OpenRecordset(sql, RecordsetType::Dynaset);
        EXPECT_FALSE(rs.Updatable()) << sql;
        EXPECT_EQ(ErrorOf([&] { rs.Edit(); }), jet::err::NotUpdatable) << sql;
    }
    // A snapshot of a whole table refuses AddNew and Delete too.
    auto snapshot = db.OpenRecordset("Verbetario", RecordsetType::Snapshot);
    EXPECT_EQ(ErrorOf([&] { snapshot.AddNew(); }), jet::err::NotUpdatable);
    EXPECT_EQ(ErrorOf([&] { snapshot.Delete(); }), jet::err::NotUpdatable);
}

// Rows are read in pages; walking across page ends and jumping about must give every row once, in order.
TEST_F(Recordsets, ReadsManyRowsInPages) {
    // One transaction around the 250 inserts of Numero 100 to 349.
    jet::DBEngine::BeginTrans();
    for (int n = 100; n < 350; ++n)
        db.Execute("INSERT INTO Verbetario (Numero, Titulo) VALUES (?, ?)", {n, QString("Título %1").arg(n)});
    jet::DBEngine::CommitTrans();
    // Descending order, so position p holds Numero 349 - p.
    auto rs = db.OpenRecordset("SELECT Numero, Titulo FROM Verbetario WHERE Numero >= ? ORDER BY Numero DESC",
                               RecordsetType::Dynaset, {100});
    ASSERT_EQ(rs.RecordCount(), 250);
    int expected = 349;
    for (; !rs.Eof(); rs.MoveNext(), --expected)
        ASSERT_EQ(rs.Value("Titulo").toString(), QString("Título %1").arg(expected));
    // The walk ends after 100 and leaves expected at 99.
    EXPECT_EQ(expected, 99);
    // Worked: position 180 is 349 - 180 = 169. Move(-101) then reaches position 79, which is 349 -
    // 79 = 270.
    rs.SetAbsolutePosition(180);
    EXPECT_EQ(rs.Value(0).toInt(), 169);
    rs.Move(-101);
    EXPECT_EQ(rs.Value(0).toInt(), 270);
    // The edit at a far position must reach the stored row.
    rs.Edit();
    rs.Fields("Titulo") = QString("editado");
    rs.Update();
    EXPECT_EQ(Single("SELECT Titulo FROM Verbetario WHERE Numero = 270").toString(), "editado");
}

// Reading by position (as a grid paints) never moves the current row nor abandons its edit, whose row
// answers from the edit buffer; a keyset reads the page that holds the row.
TEST_F(Recordsets, ReadsRowsInPlace) {
    // Inserts Numero 100 to 349 in one statement, so position p holds Numero 100 + p.
    db.Execute("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 349) "
               "INSERT INTO Verbetario (Numero, Titulo) SELECT i, 'Título ' || i FROM n");
    for (auto type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        auto rs = db.OpenRecordset(
            "SELECT Numero, Titulo FROM Verbetario WHERE Numero >= 100 ORDER BY Numero", type);
        // Position 150 is current, Numero 250. The reads below hit both ends and both sides of it,
        // and must leave it current.
        rs.SetAbsolutePosition(150);
        for (int pos : {0, 249, 99, 100, 151, 149})
            EXPECT_EQ(rs.ValueAt(pos, 1).toString(), QString("Título %1").arg(100 + pos));
        EXPECT_EQ(rs.AbsolutePosition(), 150);
        EXPECT_EQ(rs.Value(0).toInt(), 250);
        // Valid positions are 0 to 249, and only columns 0 and 1 exist.
        EXPECT_EQ(ErrorOf([&] { rs.ValueAt(250, 0); }), jet::err::InvalidArgument);
        EXPECT_EQ(ErrorOf([&] { rs.ValueAt(-1, 0); }), jet::err::InvalidArgument);
        EXPECT_EQ(ErrorOf([&] { rs.ValueAt(0, 2); }), jet::err::ItemNotFound);
    }

    auto rs = db.OpenRecordset("SELECT Numero, Titulo FROM Verbetario WHERE Numero >= 100 ORDER BY Numero");
    // Position 7 is Numero 107, and its Titulo changes only in the edit buffer.
    rs.SetAbsolutePosition(7);
    rs.Edit();
    rs.Fields("Titulo") = QString("pendente");
    // Reads every third row from the end to the start, across pages, while the edit is pending.
    for (int pos = 249; pos >= 0; pos -= 3)
        rs.ValueAt(pos, 1);
    EXPECT_EQ(rs.ValueAt(7, 1).toString(), "pendente");
    // The edited row answers changed fields from the buffer and unchanged ones from storage. Its
    // neighbour, the edit mode and the position are untouched.
    EXPECT_EQ(rs.ValueAt(7, 0).toInt(), 107) << "campo não mudado: o valor gravado";
    EXPECT_EQ(rs.ValueAt(8, 1).toString(), "Título 108");
    EXPECT_EQ(rs.Mode(), jet::EditMode::InProgress);
    EXPECT_EQ(rs.AbsolutePosition(), 7);
    rs.Update();
    EXPECT_EQ(Single("SELECT Titulo FROM Verbetario WHERE Numero = 107").toString(), "pendente");

    // A row being added is at no position: the current row reads as stored.
    rs.AddNew();
    rs.Fields("Titulo") = QString("nova");
    // While AddNew is pending, position 7 reads its stored value, which is the earlier Update's
    // "pendente".
    EXPECT_EQ(rs.ValueAt(7, 1).toString(), "pendente");
    EXPECT_EQ(rs.Mode(), jet::EditMode::Add);
    rs.CancelUpdate();

    // Rows deleted elsewhere, and the positions after a row deleted here.
    db.Execute("DELETE FROM Verbetario WHERE Numero = 120");
    // Numero 120 sits at position 20 and was deleted by Execute, so reading it fails with
    // RecordDeleted.
    EXPECT_EQ(ErrorOf([&] { rs.ValueAt(20, 0); }), jet::err::RecordDeleted);
    // Deleting the current row (107) shifts later positions down by one, so 7 reads 108. The count
    // drops from 250 to 249 only for this delete, not for 120.
    rs.Delete();
    EXPECT_EQ(rs.ValueAt(7, 0).toInt(), 108);
    EXPECT_EQ(rs.RecordCount(), 249);

    // A forward-only set holds its current row only.
    auto fwd = db.OpenRecordset("SELECT Numero FROM Verbetario ORDER BY Numero", RecordsetType::ForwardOnly);
    // At the second row (Numero 2), ValueAt reads only position 1. Both the row behind and the row
    // ahead are refused, and the current row stays.
    fwd.MoveNext();
    EXPECT_EQ(fwd.ValueAt(1, 0).toInt(), 2);
    EXPECT_EQ(ErrorOf([&] { fwd.ValueAt(2, 0); }), jet::err::InvalidOperation);
    EXPECT_EQ(ErrorOf([&] { fwd.ValueAt(0, 0); }), jet::err::InvalidOperation);
    EXPECT_EQ(fwd.Value(0).toInt(), 2);
}

TEST_F(Recordsets, ClosedObjectsRefuseWork) {
    // The copy shares the open state with rs, so closing rs closes it too.
    auto rs = db.OpenRecordset("Verbetario");
    auto copy = rs;
    rs.Close();
    EXPECT_FALSE(copy.IsOpen());
    EXPECT_EQ(ErrorOf([&] { copy.MoveNext(); }), jet::err::ObjectClosed);
    // A closed database and a default-constructed Recordset both refuse work with ObjectClosed.
    db.Close();
    EXPECT_EQ(ErrorOf([&] { db.OpenRecordset("Verbetario"); }), jet::err::ObjectClosed);
    EXPECT_EQ(ErrorOf([] { jet::Recordset().Eof(); }), jet::err::ObjectClosed);
}

TEST_F(Recordsets, ActionQueriesAndMissingTables) {
    // Execute returns the rows changed: the two with Tipo 1.
    EXPECT_EQ(db.Execute("UPDATE Verbetario SET Ano = \"2000\" WHERE Tipo = 1"), 2);
    // Execute refuses a SELECT. A missing table fails the same way as a bare name or inside a
    // statement. An unknown column is taken as a parameter with no value.
    EXPECT_EQ(ErrorOf([&] { db.Execute("SELECT * FROM Verbetario"); }), jet::err::CannotExecuteSelect);
    EXPECT_EQ(ErrorOf([&] { db.OpenRecordset("Inexistente"); }), jet::err::InputTableNotFound);
    EXPECT_EQ(ErrorOf([&] { db.OpenRecordset("SELECT * FROM Inexistente"); }), jet::err::InputTableNotFound);
    EXPECT_EQ(ErrorOf([&] { db.OpenRecordset("SELECT Nada FROM Verbetario"); }), jet::err::TooFewParameters);
    db.Execute("CREATE TABLE Nova (x INTEGER)"); // the engine's knowledge of the tables follows
    EXPECT_EQ(db.OpenRecordset("Nova", RecordsetType::Table).RecordCount(), 0);
}

TEST_F(Recordsets, TransactionsSpanEveryOpenDatabase) {
    // A second database opened beside the first, so one engine transaction covers both.
    const QString agendaPath = teste::NovaAgenda(dir);
    jet::Database agenda = jet::DBEngine::OpenDatabase(agendaPath);
    jet::DBEngine::BeginTrans();
    db.Execute("DELETE FROM Verbetario");
    agenda.Execute("INSERT INTO Categorias VALUES ('Alunos')");
    // The inner CommitTrans is still undone by the outer Rollback. Verbetario keeps 5 rows,
    // Estilos keeps 3, and the agenda gains no row.
    jet::DBEngine::BeginTrans();
    db.Execute("DELETE FROM Estilos");
    jet::DBEngine::CommitTrans();
    jet::DBEngine::Rollback();
    EXPECT_EQ(Single("SELECT count(*) FROM Verbetario").toInt(), 5);
    EXPECT_EQ(Single("SELECT count(*) FROM Estilos").toInt(), 3);
    EXPECT_EQ(agenda.OpenRecordset("SELECT * FROM Categorias WHERE Categorias = 'Alunos'").RecordCount(), 0);
    // After the Rollback no transaction is open, so CommitTrans fails.
    EXPECT_EQ(ErrorOf([] { jet::DBEngine::CommitTrans(); }), jet::err::NoTransaction);
}

} // namespace

// A keyset sorts its keys itself over a filter, and where an index serves only the first ORDER BY term
// (no index walk); the order stays the collation's.
TEST_F(Recordsets, KeysetSortsKeepTheCollationOrder) {
    // sign is 1 for a descending first term and -1 for an ascending one.
    const struct {
        const char* sql;
        const char* column;
        int sign;
    } cases[] = {
        {"SELECT * FROM relat2 WHERE Titulo Like '*' ORDER BY Verbetario.Autores DESC, ano", "Autores", 1},
        {"SELECT * FROM relat2 ORDER BY Titulo, autores", "Titulo", -1},
    };
    for (const auto& c : cases) {
        auto rs = db.OpenRecordset(c.sql, RecordsetType::Dynaset);
        QStringList values;
        for (; !rs.Eof(); rs.MoveNext())
            values << rs.Value(c.column).toString();
        ASSERT_EQ(values.size(), 5) << c.sql;
        // Each neighbouring pair must not compare opposite to the order: with sign 1 no pair may
        // compare as -1, and with -1 none as 1.
        for (int i = 1; i < values.size(); ++i)
            EXPECT_NE(jet::CompareText(values[i - 1], values[i]), -c.sign)
                << values.join(" | ").toStdString();
    }
}
