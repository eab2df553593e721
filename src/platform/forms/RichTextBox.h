#pragma once
// The rich-text box: a QTextEdit with the surface of the rich-text control the program was written
// against. Its text is read and written as RTF (platform/rtf), its positions count in the plain text,
// where each paragraph mark is CR LF and counts as two (Text().mid(SelStart(), SelLength()) is
// SelText()), and the selection's formatting reads as true, false or mixed (nullopt).

#include <QBasicTimer>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;
class QTextBlock;

namespace forms {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);
    ~RichTextBox() override;

    // The whole text as RTF; a value that is not RTF is taken as plain text. Setting it clears
    // Modified and puts the caret at the start. The value is read into a new document: its first screenful
    // off screen, before the box shows it, and the rest in steps while the box already answers the user.
    // prepare finishes each part read (the cursor selects it) before the box shows it. Whatever needs the
    // whole text reads the rest first: the whole text as RTF or plain text, Find, saving, printing, copying
    // and every change, the user's keys included. The selection lies in what was read: it needs no more.
    using Preparation = std::function<void(const QTextCursor& part)>;
    QString TextRTF() const;
    void SetTextRTF(const QString& value, const Preparation& prepare = {});
    // Whether the box is still reading its value; FinishReading reads the rest at once.
    bool Reading() const { return reading_ != nullptr; }
    void FinishReading() const;
    // The selection as RTF; setting it replaces the selection and leaves the caret after it.
    QString SelRTF() const;
    void SetSelRTF(const QString& value);

    QString Text() const;
    void SetText(const QString& text); // plain text, also when it begins with "{\"; like SetTextRTF otherwise
    QString SelText() const;
    void SetSelText(const QString& text); // in the format at the caret

    int SelStart() const;
    void SetSelStart(int position); // places the caret, nothing selected
    int SelLength() const;
    void SetSelLength(int length); // from SelStart

    std::optional<bool> SelBold() const;
    void SetSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void SetSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void SetSelUnderline(bool on);
    std::optional<int> SelCharOffset() const; // twips: 70 raised, -30 lowered
    void SetSelCharOffset(int twips);
    std::optional<QString> SelFontName() const;
    // Text moved into or out of the Symbol font keeps its bytes, as in the original control: "a"
    // becomes alpha.
    void SetSelFontName(const QString& family);
    std::optional<double> SelFontSize() const; // points
    void SetSelFontSize(double points);
    // The paragraphs' first line (SelIndent) and the other lines relative to it (SelHangingIndent),
    // in twips: a hanging indent of 500 is RTF's \li500\fi-500.
    std::optional<int> SelIndent() const;
    void SetSelIndent(int twips);
    std::optional<int> SelHangingIndent() const;
    void SetSelHangingIndent(int twips);
    // The hanging indent of every paragraph the cursor's selection touches, as SetSelHangingIndent.
    static void SetHangingIndent(const QTextCursor& part, int twips);

    enum FindOption { WholeWord = 2, MatchCase = 4, NoHighlight = 8 };
    // Finds text in the plain text from start up to end (-1: to the end); returns the position found,
    // selected unless NoHighlight, or -1.
    int Find(const QString& text, int start = 0, int end = -1, int options = 0);

    enum class FileFormat { Rtf, Text };
    // Both return false with a message in error on failure; a failed save leaves the file as it was.
    bool SaveFile(const QString& path, FileFormat format = FileFormat::Rtf, QString* error = nullptr) const;
    bool LoadFile(const QString& path, QString* error = nullptr);
    // Prints the selection, or the whole text when nothing is selected, within margins of 2 cm.
    bool Print(QPrinter* printer, QString* error = nullptr) const;
    // Paints a document laid out in pages of its page size, one after the other, each at the painter's
    // origin and after newPage() for all but the first (false from it ends the printing: false). Each page
    // shows only its own lines: of a paragraph that goes on over a page break, those before it on the one
    // page and those after it on the next.
    static bool PaintPages(QTextDocument& document, QPainter& painter, const std::function<bool()>& newPage);

    bool Modified() const;
    void SetModified(bool modified);

signals:
    void Change();    // the text or its formatting changed
    void SelChange(); // the caret or the selection moved

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    using CharChange = std::function<void(QTextCharFormat&)>;
    void ChangeSelection(const CharChange& change, const QString& family = {});
    template <typename T, typename Get> std::optional<T> SelectionValue(Get get) const;
    void ChangeParagraphs(int indent, int hanging, bool setIndent, bool setHanging);
    static void ChangeBlocks(QTextDocument& document, const std::vector<QTextBlock>& blocks, int indent,
                             int hanging, bool setIndent, bool setHanging);
    void SelectionMoved();
    void Reload(const QString& value, bool rich, const Preparation& prepare);
    struct PendingRead;
    bool ReadPart(const std::function<bool()>& enough) const;

    // The value being read, while the box shows what it has of it.
    mutable std::unique_ptr<PendingRead> reading_;
    mutable QBasicTimer readTimer_;
    mutable bool loading_ = false;
    int lastAnchor_ = -1;
    int lastPosition_ = -1;
};

} // namespace forms
