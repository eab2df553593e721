/*
 * Pulls XML tokens out of a buffer that Add grows piece by piece and Next consumes from pos_. When
 * a piece ends inside a comment, CDATA section, processing instruction or tag, Next returns
 * NeedMore and keeps skip_, searched_ and quote_, so the next call resumes where it stopped
 * instead of scanning again. open and close keep the names of the open elements in names_ and
 * starts_ to check each end tag. Name, attributes and text are views into buffer_, so a caller
 * must read them before the next Add, which moves the buffer. AppendUtf8 and AppendText turn a
 * Text piece into the bytes or string QString::fromUtf8 would make of it.
 */
#include "platform/xl/SheetScanner.h"

#include "platform/xl/Internal.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xl::detail {

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Everything after the last colon: "x:row" gives "row", and a name without a colon comes back
// whole.
QByteArrayView localName(QByteArrayView n) {
    for (qsizetype i = n.size(); i > 0; --i)
        if (n[i - 1] == ':') return n.sliced(i);
    return n;
}

// Marked noreturn so callers can use it as the last step of a branch without returning a value.
[[noreturn]] void damaged(const char* detail) {
    throw Error(Damaged(QString::fromUtf8(detail)));
}

// A code point as QString::fromUcs4 and toUtf8 give it: a surrogate, which UTF-8 cannot hold, as '?'.
void appendUtf8(QByteArray& out, uint cp) {
    // One to four bytes by the size of the code point: U+00E9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80
    // | 0x29).
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | cp >> 6);
        out += char(0x80 | (cp & 0x3F));
    } else if (cp >= 0xD800 && cp < 0xE000) {
        out += '?';
    } else if (cp < 0x10000) {
        out += char(0xE0 | cp >> 12);
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        // resolve rejects anything above 0x10FFFF before calling, so four bytes are the most this
        // branch writes.
        out += char(0xF0 | cp >> 18);
        out += char(0x80 | (cp >> 12 & 0x3F));
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Characters with their entity and character references resolved, appended to out.
void resolve(QByteArrayView raw, QByteArray& out) {
    // Plain runs between references are copied unchanged, so a piece without '&' costs one append.
    for (qsizetype i = 0; i < raw.size();) {
        const qsizetype amp = raw.indexOf('&', i);
        if (amp < 0) {
            out.append(raw.sliced(i));
            return;
        }
        out.append(raw.sliced(i, amp - i));
        const qsizetype semi = raw.indexOf(';', amp);
        // textEnd keeps an open reference at the end of a piece back for the next one, so a '&'
        // with no ';' after it here is a damaged part.
        if (semi < 0) damaged("referência de entidade");
        const QByteArrayView e = raw.sliced(amp + 1, semi - amp - 1);
        if (e == "amp")
            out += '&';
        else if (e == "lt")
            out += '<';
        else if (e == "gt")
            out += '>';
        else if (e == "quot")
            out += '"';
        else if (e == "apos")
            out += '\'';
        else if (e.startsWith('#')) {
            bool ok = false;
            // "#x41" is read in hex and "#65" in decimal, and both give 0x41; a value that does
            // not parse, zero, or one past 0x10FFFF is a damaged part.
            const uint cp = e.startsWith("#x") ? e.sliced(2).toUInt(&ok, 16) : e.sliced(1).toUInt(&ok, 10);
            if (!ok || cp == 0 || cp > 0x10FFFF) damaged("referência de caractere");
            appendUtf8(out, cp);
        } else {
            // Only the five predefined names resolve; any other name is a damaged part.
            damaged("entidade desconhecida");
        }
        i = semi + 1;
    }
}

// Where a piece cut off by the end of the data may end: before a UTF-8 sequence left open, and in
// character data before a reference left open, which the next piece completes.
qsizetype utf8End(QByteArrayView b, qsizetype from, qsizetype end) {
    // Walks back over at most three continuation bytes to the lead byte and checks whether its
    // sequence fits before end. Ending in 0xE2 0x82: lead stops after 0xE2, which asks for three
    // bytes but has two, so the piece ends before 0xE2 and both bytes wait for the next piece.
    qsizetype lead = end;
    while (lead > from && end - lead < 3 && (uchar(b[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead > from) {
        const uchar c = uchar(b[lead - 1]);
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (end - (lead - 1) < length) return lead - 1;
    }
    return end;
}

// The first '>' or quote in d from i on, or size: sixteen bytes at a time where the processor can.
qsizetype tagMark(const char* d, qsizetype i, qsizetype size) {
#if defined(__SSE2__)
    const __m128i gt = _mm_set1_epi8('>'), dq = _mm_set1_epi8('"'), sq = _mm_set1_epi8('\'');
    // Each pass compares sixteen bytes with all three marks; movemask gives one bit per byte, and
    // the lowest set bit is the first mark, so a mask of 0b100 means offset 2.
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const int m = _mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, gt), _mm_cmpeq_epi8(v, dq)), _mm_cmpeq_epi8(v, sq)));
        if (m) return i + __builtin_ctz(unsigned(m));
    }
#endif
    // The last fewer than sixteen bytes, and every byte where SSE2 is absent, are checked one by
    // one.
    for (; i < size; ++i)
        if (d[i] == '>' || d[i] == '"' || d[i] == '\'') return i;
    return size;
}

qsizetype textEnd(QByteArrayView b, qsizetype from, qsizetype end) {
    // A '&' with no ';' after it, within the last 16 bytes, ends the piece before it: "abc&am"
    // gives "abc", and "&am" stays for the next piece.
    const qsizetype amp = b.sliced(from, end - from).lastIndexOf('&');
    if (amp >= 0 && b.sliced(from + amp, end - from - amp).indexOf(';') < 0 && end - from - amp < 16)
        end = from + amp;
    return utf8End(b, from, end);
}

} // namespace

void SheetScanner::Add(const QByteArray& more) {
    // Dropping the consumed bytes first keeps the buffer at about one unread piece, but it
    // invalidates every view of the last token.
    if (pos_ > 0) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    buffer_.append(more);
}

SheetScanner::Token SheetScanner::text(qsizetype end, bool complete) {
    // A run that may go on in the next piece is cut back so no reference or UTF-8 sequence is
    // split; if nothing is left, the caller must add more.
    if (!complete) end = textEnd(buffer_, pos_, end);
    if (end == pos_) return NeedMore;
    text_ = QByteArrayView(buffer_).sliced(pos_, end - pos_);
    // Character data, unlike CDATA, has its references resolved by AppendUtf8.
    cdata_ = false;
    pos_ = end;
    return Text;
}

void SheetScanner::open(QByteArrayView name) {
    // Names are stored one after another in names_, with starts_ holding where each begins, so a
    // push costs no allocation per element once names_ has grown.
    if (int(starts_.size()) >= MaxDepth) damaged("elementos aninhados demais");
    starts_.push_back(names_.size());
    names_.append(name);
}

void SheetScanner::close(QByteArrayView name) {
    const qsizetype start = starts_.empty() ? 0 : starts_.back();
    // The full names are compared, prefix included: after "x:row" was opened, "</row>" differs in
    // size and is a damaged part.
    if (starts_.empty() || names_.size() - start != name.size() ||
        (!name.isEmpty() && names_.at(start) != name[0]) ||
        std::memcmp(names_.constData() + start, name.data(), size_t(name.size())) != 0)
        damaged("marca de fim sem a de início");
    names_.truncate(starts_.back());
    starts_.pop_back();
}

SheetScanner::Token SheetScanner::Next() {
    // A self-closing tag gave Start last time; its End comes now, with name_ still the one Start
    // set.
    if (pendingEnd_) {
        pendingEnd_ = false;
        return End;
    }
    for (;;) {
        const qsizetype size = buffer_.size();
        if (skip_ != Skip::None) {
            const char* end = skip_ == Skip::Comment ? "-->" : skip_ == Skip::CData ? "]]>" : "?>";
            const qsizetype endSize = qsizetype(qstrlen(end));
            const qsizetype at = buffer_.indexOf(end, pos_);
            // CDATA comes out as it arrives: up to "]]>" when found, otherwise up to all but the
            // last two bytes, which may begin the terminator, cut back to a whole UTF-8 character.
            if (skip_ == Skip::CData) {
                const qsizetype stop =
                    at >= 0 ? at : utf8End(buffer_, pos_, std::max(pos_, size - (endSize - 1)));
                if (stop > pos_) {
                    text_ = QByteArrayView(buffer_).sliced(pos_, stop - pos_);
                    cdata_ = true;
                    pos_ = stop;
                    return Text;
                }
            }
            if (at < 0) {
                if (finished_) damaged("planilha incompleta");
                // The last endSize - 1 bytes are kept, because the terminator may straddle two
                // pieces: for "-->" two bytes stay.
                pos_ = std::max(pos_, size - (endSize - 1));
                return NeedMore;
            }
            pos_ = at + endSize;
            skip_ = Skip::None;
            continue;
        }
        if (pos_ >= size) {
            // The end of the data is Eof only after Finish, and only with every element closed.
            if (!finished_) return NeedMore;
            if (!starts_.empty()) damaged("planilha incompleta");
            return Eof;
        }
        if (buffer_.at(pos_) != '<') {
            const qsizetype lt = buffer_.indexOf('<', pos_);
            if (lt >= 0) return text(lt, true);
            return text(size, finished_);
        }
        // Comments, CDATA and processing instructions begin with "<!" or "<?".
        const char second = pos_ + 1 < size ? buffer_.at(pos_ + 1) : '\0';
        // second is '\0' when only '<' is buffered, so a tag, comment or CDATA cannot yet be told
        // apart.
        if (second == '!' || second == '?' || second == '\0') {
            const QByteArrayView rest = QByteArrayView(buffer_).sliced(pos_);
            if (rest.startsWith("<!--")) {
                skip_ = Skip::Comment;
                pos_ += 4;
                continue;
            }
            if (rest.startsWith("<![CDATA[")) {
                skip_ = Skip::CData;
                pos_ += 9;
                continue;
            }
            if (rest.startsWith("<?")) {
                skip_ = Skip::Instruction;
                pos_ += 2;
                continue;
            }
            // A beginning that the next piece may still make one of them.
            if (!finished_ && (rest.size() < 2 || (second == '!' && rest.size() < 9))) return NeedMore;
        }
        // The end of the tag: the first '>' outside a quoted attribute value.
        const char* const d = buffer_.constData();
        qsizetype gt = -1;
        // The search starts past the bytes already searched, with an open quote remembered in
        // quote_, so a tag split over many pieces is scanned once; a '>' inside a quoted value
        // does not end the tag.
        for (qsizetype i = pos_ + 1 + searched_; i < size;) {
            if (quote_) {
                const void* close = std::memchr(d + i, quote_, size_t(size - i));
                if (!close) break;
                i = static_cast<const char*>(close) - d + 1;
                quote_ = 0;
                continue;
            }
            i = tagMark(d, i, size);
            if (i == size) break;
            if (d[i] == '>') {
                gt = i;
                break;
            }
            quote_ = d[i++];
        }
        if (gt < 0) {
            if (finished_) damaged("planilha incompleta");
            if (size - pos_ > MaxTag) damaged("marca longa demais");
            // Records how many bytes after '<' were searched; a tag still open past MaxTag bytes
            // is a damaged part.
            searched_ = size - pos_ - 1;
            return NeedMore;
        }
        searched_ = 0;
        quote_ = 0;
        const QByteArrayView tag = QByteArrayView(buffer_).sliced(pos_ + 1, gt - pos_ - 1);
        pos_ = gt + 1;
        // A declaration such as "<!DOCTYPE ...>" yields no token.
        if (tag.startsWith('!')) continue; // a document type declaration
        if (tag.startsWith('/')) {
            QByteArrayView name = tag.sliced(1);
            if (!name.isEmpty() && (blank(name.front()) || blank(name.back()))) name = name.trimmed();
            close(name);
            name_ = localName(name);
            return End;
        }
        QByteArrayView body = tag;
        // A self-closing element is not pushed, since its End follows at once through pendingEnd_.
        if (body.endsWith('/')) {
            body.chop(1);
            pendingEnd_ = true;
        }
        qsizetype n = 0;
        while (n < body.size() && !blank(body[n]))
            ++n;
        if (!pendingEnd_) open(body.first(n));
        name_ = localName(body.first(n));
        // The name runs to the first whitespace; the rest is kept raw and parsed only when
        // Attribute or Attributes asks.
        attributes_ = body.sliced(n);
        return Start;
    }
}

QByteArrayView SheetScanner::Attribute(QByteArrayView key) const {
    QByteArrayView value;
    Attributes(&key, &value, 1);
    return value;
}

// Reads name="value" pairs, single or double quoted, and stops at the first value without a quote.
// With keys r and t, ` r="A1" t='s'` gives "A1" and "s"; values stay raw, with no references
// resolved.
void SheetScanner::Attributes(const QByteArrayView* keys, QByteArrayView* values, int n) const {
    for (int k = 0; k < n; ++k)
        values[k] = {};
    const QByteArrayView a = attributes_;
    qsizetype i = 0;
    while (i < a.size()) {
        while (i < a.size() && blank(a[i]))
            ++i;
        const qsizetype nameStart = i;
        while (i < a.size() && a[i] != '=' && !blank(a[i]))
            ++i;
        const QByteArrayView name = a.sliced(nameStart, i - nameStart);
        while (i < a.size() && (blank(a[i]) || a[i] == '='))
            ++i;
        if (i >= a.size()) break;
        const char quote = a[i];
        if (quote != '"' && quote != '\'') break;
        const qsizetype valueStart = ++i;
        while (i < a.size() && a[i] != quote)
            ++i;
        // The first of a repeated name counts.
        for (int k = 0; k < n; ++k)
            if (values[k].isNull() && name.size() == keys[k].size() && !name.isEmpty() &&
                name[0] == keys[k][0] && std::memcmp(name.data(), keys[k].data(), size_t(name.size())) == 0)
                values[k] = a.sliced(valueStart, i - valueStart);
        // Steps over the closing quote.
        ++i;
    }
}

void SheetScanner::AppendUtf8(QByteArray& out, qsizetype max) const {
    if (out.size() >= max) return;
    const qsizetype start = out.size();
    // CDATA and text without '&' are copied as they are; only text with a reference goes through
    // resolve.
    if (cdata_ || !text_.contains('&'))
        out.append(text_);
    else
        resolve(text_, out);
    // Each piece as QString::fromUtf8 reads it: an initial byte order mark goes, invalid bytes are
    // replaced.
    const QByteArrayView piece = QByteArrayView(out).sliced(start);
    // Invalid bytes are replaced through a round trip through QString; otherwise only a leading
    // byte order mark is dropped, as fromUtf8 would drop it.
    if (!ValidUtf8(piece)) {
        const QByteArray fixed = QString::fromUtf8(piece).toUtf8();
        out.truncate(start);
        out.append(fixed);
    } else if (piece.size() >= 3 && piece[0] == '\xEF' && piece[1] == '\xBB' && piece[2] == '\xBF') {
        out.remove(start, 3);
    }
    if (out.size() > max) {
        // The cut moves back over continuation bytes: with max 4 and "abcé" (five bytes), byte 4
        // is the second byte of é, so "abc" is kept.
        while (max > start && (uchar(out.at(max)) & 0xC0) == 0x80)
            --max;
        out.truncate(max);
    }
}

void SheetScanner::AppendText(QString& out, qsizetype max) const {
    if (out.size() >= max) return;
    QByteArray piece;
    AppendUtf8(piece);
    // AppendUtf8 has already dropped one leading byte order mark, so FromUtf8 keeps any second one
    // as a character, as a single QString::fromUtf8 of the piece would.
    out += FromUtf8(piece);
    // Here max counts UTF-16 units, not bytes.
    if (out.size() > max) {
        // Never inside a surrogate pair.
        out.truncate(out.at(max - 1).isHighSurrogate() ? max - 1 : max);
    }
}

bool ValidUtf8(QByteArrayView b) {
    const uchar* p = reinterpret_cast<const uchar*>(b.data());
    const uchar* const end = p + b.size();
    while (p < end) {
        // Eight ASCII bytes at a time.
        while (end - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            if (w & 0x8080808080808080ull) break;
            p += 8;
        }
        if (p == end) break;
        const uchar c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int n;
        uchar lo = 0x80, hi = 0xBF; // the allowed range of the second byte
        // Leads 0xC0 and 0xC1 could only encode overlong forms and fall to the rejecting branch,
        // as do 0xF5 and above.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            if (c == 0xE0) lo = 0xA0; // overlong
            if (c == 0xED) hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            if (c == 0xF0) lo = 0x90; // overlong
            if (c == 0xF4) hi = 0x8F; // past U+10FFFF
        } else {
            return false;
        }
        // A sequence cut off by the end of the data is invalid. E0 80 80 fails here because after
        // 0xE0 the second byte must be at least 0xA0, and ED A0 80 (a surrogate) because after
        // 0xED it must be at most 0x9F.
        if (end - p <= n || p[1] < lo || p[1] > hi) return false;
        for (int k = 2; k <= n; ++k)
            if ((p[k] & 0xC0) != 0x80) return false;
        p += n + 1;
    }
    return true;
}

QString FromUtf8(QByteArrayView utf8) {
    if (!utf8.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(utf8);
    return QChar(0xFEFF) + QString::fromUtf8(utf8.sliced(3));
}

} // namespace xl::detail
