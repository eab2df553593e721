#include "platform/xl/SheetScanner.h"

#include "platform/xl/Internal.h"

namespace xl::detail {

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

QByteArrayView localName(QByteArrayView n) {
    const qsizetype colon = n.lastIndexOf(':');
    return colon < 0 ? n : n.sliced(colon + 1);
}

// The end of a tag: the first '>' outside a quoted attribute value; -1 when the data ends first.
qsizetype tagEnd(const QByteArray& b, qsizetype from) {
    char quote = 0;
    for (qsizetype i = from; i < b.size(); ++i) {
        const char c = b[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return -1;
}

void appendUtf8(QByteArray& out, uint cp) {
    char32_t c = char32_t(cp);
    out += QString::fromUcs4(&c, 1).toUtf8();
}

} // namespace

void SheetScanner::Add(const QByteArray& more) {
    if (pos_ > 0) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    buffer_.append(more);
}

SheetScanner::Token SheetScanner::Next() {
    if (pendingEnd_) {
        pendingEnd_ = false;
        return End;
    }
    for (;;) {
        if (pos_ >= buffer_.size()) return finished_ ? Eof : NeedMore;
        const auto incomplete = [this] {
            if (finished_) throw Error(Damaged(QStringLiteral("planilha incompleta")));
            return NeedMore;
        };
        if (buffer_[pos_] != '<') {
            qsizetype lt = buffer_.indexOf('<', pos_);
            if (lt < 0) {
                if (!finished_) return NeedMore;
                lt = buffer_.size(); // blanks after the last tag
            }
            Decode(QByteArrayView(buffer_).sliced(pos_, lt - pos_));
            pos_ = lt;
            return Text;
        }
        const QByteArrayView rest = QByteArrayView(buffer_).sliced(pos_);
        if (rest.startsWith("<!--") || rest.startsWith("<?")) {
            const bool comment = rest.startsWith("<!--");
            const qsizetype end = buffer_.indexOf(comment ? "-->" : "?>", pos_);
            if (end < 0) return incomplete();
            pos_ = end + (comment ? 3 : 2);
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            const qsizetype end = buffer_.indexOf("]]>", pos_);
            if (end < 0) return incomplete();
            text_ = QString::fromUtf8(QByteArrayView(buffer_).sliced(pos_ + 9, end - pos_ - 9));
            pos_ = end + 3;
            return Text;
        }
        if (rest.size() < 2) return incomplete();
        const qsizetype gt = tagEnd(buffer_, pos_ + 1);
        if (gt < 0) return incomplete();
        const QByteArrayView tag = QByteArrayView(buffer_).sliced(pos_ + 1, gt - pos_ - 1);
        pos_ = gt + 1;
        if (tag.startsWith('!')) continue; // a document type declaration
        if (tag.startsWith('/')) {
            name_ = localName(tag.sliced(1).trimmed());
            return End;
        }
        QByteArrayView body = tag;
        if (body.endsWith('/')) {
            body.chop(1);
            pendingEnd_ = true;
        }
        qsizetype n = 0;
        while (n < body.size() && !blank(body[n]))
            ++n;
        name_ = localName(body.first(n));
        attributes_ = body.sliced(n);
        return Start;
    }
}

QByteArrayView SheetScanner::Attribute(QByteArrayView key) const {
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
        if (name == key) return a.sliced(valueStart, i - valueStart);
        ++i;
    }
    return {};
}

// Characters with their entity and character references resolved.
void SheetScanner::Decode(QByteArrayView raw) {
    if (!raw.contains('&')) {
        text_ = QString::fromUtf8(raw);
        return;
    }
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const qsizetype semi = raw.indexOf(';', i);
        if (semi < 0) throw Error(Damaged(QStringLiteral("referência de entidade")));
        const QByteArrayView e = raw.sliced(i + 1, semi - i - 1);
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
            const uint cp = e.startsWith("#x") ? e.sliced(2).toUInt(&ok, 16) : e.sliced(1).toUInt(&ok, 10);
            if (!ok || cp == 0 || cp > 0x10FFFF)
                throw Error(Damaged(QStringLiteral("referência de caractere")));
            appendUtf8(out, cp);
        } else {
            throw Error(Damaged(QStringLiteral("entidade desconhecida")));
        }
        i = semi;
    }
    text_ = QString::fromUtf8(out);
}

} // namespace xl::detail
