#include "platform/forms/RichTextBox.h"

#include "platform/forms/RichTextBoxLayout.h"
#include "platform/forms/TextPieces.h"
#include "platform/rtf/Codepages.h"
#include "platform/rtf/Formats.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/TextoPlano.h"
#include "platform/rtf/Writer.h"
#include "platform/shell/Ui.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBlock>

#include <memory>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace forms {
namespace {

const char* const rtfMimeTypes[] = {"text/rtf", "application/rtf"};

std::vector<QTextBlock> SelectedBlocks(const QTextCursor& c) {
    std::vector<QTextBlock> blocks;
    const QTextBlock last = c.document()->findBlock(c.selectionEnd());
    for (QTextBlock b = c.document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        blocks.push_back(b);
        if (b == last) break;
    }
    return blocks;
}

// The part of a value read before the box shows it: more paragraphs than any screen holds, or, in a
// long paragraph, more characters.
constexpr int firstPartBlocks = 300;
constexpr int firstPartCharacters = 100000;
// The rest is read in steps this long, between which the box answers the user.
constexpr qint64 stepMilliseconds = 20;

QString MessageWithReason(const QString& message, const QString& path, const QString& reason) {
    return message.arg(path) + QStringLiteral(": ") + reason;
}

// Every document of the box has the box's layout, which keeps lines only for what is looked at. The layout
// goes with the document before the box takes it, as the box listens to the layout it finds then.
QTextDocument* NewDocument(QObject* owner) {
    auto* document = new QTextDocument(owner);
    document->setDocumentLayout(new RichTextBoxLayout(document));
    return document;
}

} // namespace

struct RichTextBox::PendingRead {
    PendingRead(const QString& value, QTextDocument& document, const Preparation& prepare)
        : reader(value, document), prepare(prepare) {}
    rtf::StepReader reader;
    Preparation prepare;
    int parts = 0;
};

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setDocument(NewDocument(this));
    document()->setDefaultFont(QFont(rtf::NormalFontName, int(rtf::NormalFontSize)));
    setCurrentCharFormat(rtf::NormalCharFormat());
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!loading_) emit Change();
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { SelectionMoved(); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { SelectionMoved(); });
}

RichTextBox::~RichTextBox() = default;

QString RichTextBox::TextRTF() const {
    FinishReading();
    return rtf::Writer::Write(*document());
}

void RichTextBox::SetTextRTF(const QString& value, const Preparation& prepare) {
    Reload(value, true, prepare);
}

// The value is read into a new document off screen as far as the first screenful; the box takes it and lays
// out its first page at once. The rest is read in steps between events, and the layout measures it in
// steps of its own.
void RichTextBox::Reload(const QString& value, bool rich, const Preparation& prepare) {
    reading_.reset();
    readTimer_.stop();
    QPointer<QTextDocument> old = document();
    QTextDocument* fresh = NewDocument(this);
    fresh->setDefaultFont(old->defaultFont());
    fresh->setDocumentMargin(old->documentMargin());
    fresh->setUndoRedoEnabled(old->isUndoRedoEnabled());
    if (rich) {
        reading_ = std::make_unique<PendingRead>(value, *fresh, prepare);
        ReadPart([fresh] {
            return fresh->blockCount() > firstPartBlocks || fresh->characterCount() > firstPartCharacters;
        });
    } else {
        rtf::Reader::ReadPlainText(value, *fresh);
        if (prepare) {
            QTextCursor all(fresh);
            all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            prepare(all);
        }
    }
    fresh->setModified(false);
    loading_ = true;
    setDocument(fresh);
    // The box deleted the document it started with; those made here go once the new one is shown, and
    // their text at once, as the event loop may not turn before the next one comes.
    if (old && old->parent() == this) {
        old->clear();
        old->deleteLater();
    }
    QTextCursor c(document());
    if (document()->isEmpty()) c.setCharFormat(rtf::NormalCharFormat());
    setTextCursor(c);
    loading_ = false;
    emit Change();
    lastAnchor_ = -1;
    SelectionMoved();
    if (reading_) readTimer_.start(0, this);
}

// Reads on into the box's document; true when the value is read to its end. The part read is one change of
// the document, finished by the preparation, and leaves Modified as it was.
bool RichTextBox::ReadPart(const std::function<bool()>& enough) const {
    QTextDocument* d = reading_->reader.Document();
    const bool modified = d->isModified();
    loading_ = true;
    QTextCursor part(d);
    const int from = d->characterCount() - 1; // the paragraph the part begins in may have grown
    part.beginEditBlock();
    const bool done = reading_->reader.Step(enough);
    if (reading_->prepare) {
        part.setPosition(from);
        part.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        reading_->prepare(part);
    }
    part.endEditBlock();
    d->setModified(modified);
    loading_ = false;
    ++reading_->parts;
    if (done) {
        const bool inSteps = reading_->parts > 1;
        reading_.reset();
        readTimer_.stop();
#ifdef __GLIBC__
        // A value read in steps is long: it leaves much freed memory behind (its text, the document it
        // replaced), handed back to the system here, so that one report after another does not make the
        // program grow.
        if (inSteps) malloc_trim(0);
#endif
    }
    return done;
}

// The rest at once; the layout measures it in steps afterwards.
void RichTextBox::FinishReading() const {
    if (!reading_) return;
    shell::BusyCursor busy;
    ReadPart({});
}

void RichTextBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() != readTimer_.timerId()) return QTextEdit::timerEvent(event);
    if (!reading_) return readTimer_.stop();
    QElapsedTimer clock;
    clock.start();
    ReadPart([&clock] { return clock.elapsed() >= stepMilliseconds; });
}

QString RichTextBox::SelRTF() const {
    return rtf::Writer::Write(textCursor());
}

void RichTextBox::SetSelRTF(const QString& value) {
    FinishReading();
    QTextCursor c = textCursor();
    rtf::Reader::Insert(value, c);
    setTextCursor(c);
}

QString RichTextBox::Text() const {
    FinishReading();
    return rtf::PlainText(*document());
}

void RichTextBox::SetText(const QString& text) {
    Reload(text, false, {});
}

QString RichTextBox::SelText() const {
    QString text = textCursor().selectedText();
    return text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
}

void RichTextBox::SetSelText(const QString& text) {
    FinishReading();
    QTextCursor c = textCursor();
    c.insertText(rtf::DocumentText(text));
    setTextCursor(c);
}

int RichTextBox::SelStart() const {
    return rtf::PlainPosition(*document(), textCursor().selectionStart());
}

void RichTextBox::SetSelStart(int position) {
    QTextCursor c = textCursor();
    c.setPosition(rtf::DocumentPosition(*document(), position));
    setTextCursor(c);
}

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return rtf::PlainPosition(*document(), c.selectionEnd()) -
           rtf::PlainPosition(*document(), c.selectionStart());
}

void RichTextBox::SetSelLength(int length) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end =
        rtf::DocumentPosition(*document(), rtf::PlainPosition(*document(), start) + std::max(length, 0));
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// The value of a property over the selection (or at the caret): nullopt when the selected text
// does not share one value.
template <typename T, typename Get> std::optional<T> RichTextBox::SelectionValue(Get get) const {
    const QTextCursor c = textCursor();
    std::optional<T> value;
    for (const TextPiece& p : SelectedPieces(c)) {
        const T v = get(p.format);
        if (value && !(*value == v)) return std::nullopt;
        value = v;
    }
    return value ? value : std::optional<T>(get(c.charFormat()));
}

// Changes every selected run through its own format, so that a mixed selection keeps what it does
// not change. With a family, text crossing into or out of the Symbol font is converted.
void RichTextBox::ChangeSelection(const CharChange& change, const QString& family) {
    FinishReading();
    QTextCursor selection = textCursor();
    if (!selection.hasSelection()) {
        QTextCharFormat f = selection.charFormat();
        change(f);
        setCurrentCharFormat(f);
        return;
    }
    const int anchor = selection.anchor();
    const int position = selection.position();
    QTextCursor c(document());
    c.beginEditBlock();
    for (const TextPiece& p : SelectedPieces(selection)) {
        QTextCharFormat f = p.format;
        change(f);
        c.setPosition(p.start);
        c.setPosition(p.end, QTextCursor::KeepAnchor);
        const bool wasSymbol = rtf::IsSymbolFont(rtf::FontName(p.format));
        if (!family.isEmpty() && wasSymbol != rtf::IsSymbolFont(family))
            c.insertText(wasSymbol ? rtf::SymbolToText(p.text) : rtf::TextToSymbol(p.text), f);
        else
            c.setCharFormat(f);
    }
    c.endEditBlock();
    selection.setPosition(anchor);
    selection.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(selection);
}

std::optional<bool> RichTextBox::SelBold() const {
    return SelectionValue<bool>(rtf::IsBold);
}

void RichTextBox::SetSelBold(bool on) {
    ChangeSelection([on](QTextCharFormat& f) { rtf::SetBold(f, on); });
}

std::optional<bool> RichTextBox::SelItalic() const {
    return SelectionValue<bool>([](const QTextCharFormat& f) { return f.fontItalic(); });
}

void RichTextBox::SetSelItalic(bool on) {
    ChangeSelection([on](QTextCharFormat& f) { f.setFontItalic(on); });
}

std::optional<bool> RichTextBox::SelUnderline() const {
    return SelectionValue<bool>([](const QTextCharFormat& f) { return f.fontUnderline(); });
}

void RichTextBox::SetSelUnderline(bool on) {
    ChangeSelection([on](QTextCharFormat& f) { f.setFontUnderline(on); });
}

std::optional<int> RichTextBox::SelCharOffset() const {
    return SelectionValue<int>(rtf::CharOffset);
}

void RichTextBox::SetSelCharOffset(int twips) {
    ChangeSelection([twips](QTextCharFormat& f) { rtf::SetCharOffset(f, twips); });
}

std::optional<QString> RichTextBox::SelFontName() const {
    return SelectionValue<QString>(rtf::FontName);
}

void RichTextBox::SetSelFontName(const QString& family) {
    ChangeSelection([family](QTextCharFormat& f) { rtf::SetFontName(f, family); }, family);
}

std::optional<double> RichTextBox::SelFontSize() const {
    return SelectionValue<double>(rtf::FontSize);
}

void RichTextBox::SetSelFontSize(double points) {
    ChangeSelection([points](QTextCharFormat& f) { rtf::SetFontSize(f, points); });
}

std::optional<int> RichTextBox::SelIndent() const {
    std::optional<int> value;
    for (const QTextBlock& b : SelectedBlocks(textCursor())) {
        const int v = rtf::LeftIndent(b.blockFormat()) + rtf::FirstIndent(b.blockFormat());
        if (value && *value != v) return std::nullopt;
        value = v;
    }
    return value;
}

void RichTextBox::SetSelIndent(int twips) {
    ChangeParagraphs(twips, 0, true, false);
}

std::optional<int> RichTextBox::SelHangingIndent() const {
    std::optional<int> value;
    for (const QTextBlock& b : SelectedBlocks(textCursor())) {
        const int v = -rtf::FirstIndent(b.blockFormat());
        if (value && *value != v) return std::nullopt;
        value = v;
    }
    return value;
}

void RichTextBox::SetSelHangingIndent(int twips) {
    ChangeParagraphs(0, twips, false, true);
}

void RichTextBox::SetHangingIndent(const QTextCursor& part, int twips) {
    ChangeBlocks(*part.document(), SelectedBlocks(part), 0, twips, false, true);
}

// Each paragraph keeps the measure that is not being set: its first line or its hanging indent.
void RichTextBox::ChangeBlocks(QTextDocument& document, const std::vector<QTextBlock>& blocks, int indent,
                               int hanging, bool setIndent, bool setHanging) {
    QTextCursor c(&document);
    c.beginEditBlock();
    for (const QTextBlock& b : blocks) {
        QTextBlockFormat f = b.blockFormat();
        const int first = setIndent ? indent : rtf::LeftIndent(f) + rtf::FirstIndent(f);
        const int hang = setHanging ? hanging : -rtf::FirstIndent(f);
        rtf::SetIndents(f, first + hang, -hang, rtf::RightIndent(f));
        c.setPosition(b.position());
        c.setBlockFormat(f);
    }
    c.endEditBlock();
}

void RichTextBox::ChangeParagraphs(int indent, int hanging, bool setIndent, bool setHanging) {
    FinishReading();
    ChangeBlocks(*document(), SelectedBlocks(textCursor()), indent, hanging, setIndent, setHanging);
}

int RichTextBox::Find(const QString& text, int start, int end, int options) {
    const QString all = Text();
    if (text.isEmpty()) return -1;
    const int limit = end < 0 ? int(all.size()) : std::min(end, int(all.size()));
    const Qt::CaseSensitivity cs = (options & MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto wordChar = [&](qsizetype i) { return i >= 0 && i < all.size() && all[i].isLetterOrNumber(); };
    for (qsizetype i = all.indexOf(text, std::max(start, 0), cs); i >= 0 && i + text.size() <= limit;
         i = all.indexOf(text, i + 1, cs)) {
        if ((options & WholeWord) && (wordChar(i - 1) || wordChar(i + text.size()))) continue;
        if (!(options & NoHighlight)) {
            SetSelStart(int(i));
            SetSelLength(int(text.size()));
        }
        return int(i);
    }
    return -1;
}

bool RichTextBox::SaveFile(const QString& path, FileFormat format, QString* error) const {
    QSaveFile file(path);
    const QByteArray bytes = format == FileFormat::Rtf ? TextRTF().toLatin1() : Text().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = MessageWithReason(QStringLiteral("Não foi possível gravar o arquivo '%1'"), path,
                                       file.errorString());
        return false;
    }
    return true;
}

bool RichTextBox::LoadFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = MessageWithReason(QStringLiteral("Não foi possível abrir o arquivo '%1'"), path,
                                       file.errorString());
        return false;
    }
    // RTF is bytes: each one stands for itself, the reader decodes them.
    Reload(QString::fromLatin1(file.readAll()), true, {});
    return true;
}

bool RichTextBox::Print(QPrinter* printer, QString* error) const {
    auto fail = [error](const QString& message) {
        if (error) *error = message;
        return false;
    };
    if (!printer || !printer->isValid()) return fail(QStringLiteral("Nenhuma impressora disponível."));
    FinishReading();
    std::unique_ptr<QTextDocument> doc(document()->clone());
    const QTextCursor selection = textCursor();
    if (selection.hasSelection()) {
        QTextCursor c(doc.get());
        c.setPosition(selection.selectionEnd());
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.setPosition(0);
        c.setPosition(selection.selectionStart(), QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    // The margins a printed bibliography needs; the printer's own minimum where it asks for more.
    printer->setFullPage(false);
    printer->setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(printer)) return fail(QStringLiteral("Não foi possível iniciar a impressão."));
    // Laid out on the printer itself, so that fonts and indents take its resolution.
    doc->documentLayout()->setPaintDevice(printer);
    doc->setPageSize(QSizeF(printer->width(), printer->height()));
    if (!PaintPages(*doc, painter, [printer] { return printer->newPage(); }))
        return fail(QStringLiteral("A impressão foi interrompida."));
    if (!painter.end() || printer->printerState() == QPrinter::Error)
        return fail(QStringLiteral("A impressão falhou."));
    return true;
}

// The layout draws every paragraph that reaches into the page whole: the clip keeps the lines of the pages
// before and after it off the page's margins.
bool RichTextBox::PaintPages(QTextDocument& document, QPainter& painter,
                             const std::function<bool()>& newPage) {
    const QSizeF page = document.pageSize();
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0 && !newPage()) return false;
        const QRectF area(QPointF(0, i * page.height()), page);
        painter.save();
        painter.translate(0, -area.top());
        painter.setClipRect(area);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = area;
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return true;
}

bool RichTextBox::Modified() const {
    return document()->isModified();
}

void RichTextBox::SetModified(bool modified) {
    document()->setModified(modified);
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    FinishReading();
    auto* data = new QMimeData;
    data->setData(rtfMimeTypes[0], SelRTF().toLatin1());
    data->setText(SelText().replace(QLatin1String("\r\n"), QLatin1String("\n")));
    return data;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    for (const char* type : rtfMimeTypes)
        if (source->hasFormat(type)) return true;
    return source->hasText();
}

// RTF when the clipboard offers it, else its plain text: a paste never only deletes the selection.
void RichTextBox::insertFromMimeData(const QMimeData* source) {
    FinishReading();
    QTextCursor c = textCursor();
    for (const char* type : rtfMimeTypes) {
        const QString value = QString::fromLatin1(source->data(type));
        if (rtf::IsRtf(value)) {
            rtf::Reader::Insert(value, c);
            setTextCursor(c);
            return;
        }
    }
    if (source->hasText()) {
        c.insertText(rtf::DocumentText(source->text()));
        setTextCursor(c);
    }
}

// Typing in the Symbol font gives the symbols of the keys' bytes, as in the original control.
void RichTextBox::keyPressEvent(QKeyEvent* event) {
    FinishReading();
    const QString typed = event->text();
    if (!isReadOnly() && !typed.isEmpty() && typed.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        rtf::IsSymbolFont(rtf::FontName(textCursor().charFormat()))) {
        QTextCursor c = textCursor();
        c.insertText(rtf::TextToSymbol(typed));
        setTextCursor(c);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* event) {
    FinishReading();
    QTextEdit::inputMethodEvent(event);
}

// Its commands (select all, delete, paste) work on the whole text.
void RichTextBox::contextMenuEvent(QContextMenuEvent* event) {
    FinishReading();
    QTextEdit::contextMenuEvent(event);
}

void RichTextBox::SelectionMoved() {
    if (loading_) return;
    const QTextCursor c = textCursor();
    if (c.anchor() == lastAnchor_ && c.position() == lastPosition_) return;
    lastAnchor_ = c.anchor();
    lastPosition_ = c.position();
    emit SelChange();
}

} // namespace forms
