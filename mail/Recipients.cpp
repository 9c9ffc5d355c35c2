// SPDX-License-Identifier: GPL-3.0-or-later
#include "Recipients.h"

namespace {

// The pieces of one entry as the scanner meets them.
struct Entry {
    QStringList Phrase; // words and quoted strings outside <>
    QString Angle;      // the text between < and >
    bool HasAngle = false;
    QString Comment; // the first comment, a stand-in for a missing name
    QString Bare;    // everything outside quotes, comments and <>, for a bare address

    void Clear() { *this = Entry(); }
};

bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// A quoted string starting at text[i] == '"'; returns its content unquoted
// and leaves i after the closing quote (or at the end of an unclosed one).
QString TakeQuoted(const QString& text, qsizetype& i) {
    QString content;
    for (++i; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            content += text[++i];
        } else if (c == QLatin1Char('"')) {
            ++i;
            return content;
        } else {
            content += c;
        }
    }
    return content;
}

// A comment starting at text[i] == '('; comments nest (RFC 5322, 3.2.2).
QString TakeComment(const QString& text, qsizetype& i) {
    QString content;
    int depth = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            content += text[++i];
        } else if (c == QLatin1Char('(')) {
            ++depth; // a nested comment's text joins the outer one, as mail readers show it
        } else if (c == QLatin1Char(')')) {
            if (--depth == 0) {
                ++i;
                return content;
            }
        } else {
            content += c;
        }
    }
    return content;
}

QString Simplified(const QString& text) {
    return text.simplified();
}

// Blanks around "@" and "." are no part of a bare address (RFC 5322 allows
// them there); between two words one blank is kept, so "john smith@x" stays
// an address the server refuses rather than becoming johnsmith@x, someone
// else's.
void AppendToBare(Entry& entry, const QString& text, bool& blank) {
    const auto joins = [](QChar c) { return c == QLatin1Char('@') || c == QLatin1Char('.'); };
    if (blank && !entry.Bare.isEmpty() && !joins(entry.Bare.back()) && !joins(text.front()))
        entry.Bare += QLatin1Char(' ');
    entry.Bare += text;
    blank = false;
}

void Finish(Entry& entry, QList<MailAddress>& list) {
    MailAddress address;
    if (entry.HasAngle) {
        address.Address = entry.Angle.trimmed();
        address.Name = Simplified(entry.Phrase.join(QLatin1Char(' ')));
    } else {
        address.Address = entry.Bare;
    }
    if (address.Name.isEmpty())
        address.Name = Simplified(entry.Comment);
    if (!address.Address.isEmpty())
        list.append(address);
    entry.Clear();
}

} // namespace

QList<MailAddress> ParseRecipients(const QString& line) {
    QList<MailAddress> list;
    Entry entry;
    QString word;       // the phrase word being read
    bool blank = false; // blanks came since the last character of the bare address
    auto endWord = [&] {
        if (!word.isEmpty())
            entry.Phrase.append(word);
        word.clear();
    };

    for (qsizetype i = 0; i < line.size();) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) {
            endWord();
            const QString quoted = TakeQuoted(line, i);
            entry.Phrase.append(quoted);
            AppendToBare(entry, QLatin1Char('"') + quoted + QLatin1Char('"'), blank);
        } else if (c == QLatin1Char('(')) {
            endWord();
            const QString comment = TakeComment(line, i);
            if (entry.Comment.isEmpty())
                entry.Comment = comment;
        } else if (c == QLatin1Char('<')) {
            endWord();
            // The address runs to the closing '>'; a quoted local part may hold one.
            QString angle;
            for (++i; i < line.size() && line[i] != QLatin1Char('>'); ++i) {
                if (line[i] == QLatin1Char('"')) {
                    angle += QLatin1Char('"') + TakeQuoted(line, i) + QLatin1Char('"');
                    --i;
                } else {
                    angle += line[i];
                }
            }
            if (i < line.size())
                ++i;
            entry.Angle = angle;
            entry.HasAngle = true;
        } else if (c == QLatin1Char(',') || c == QLatin1Char(';')) {
            endWord();
            Finish(entry, list);
            blank = false;
            ++i;
        } else if (c == QLatin1Char(':') && !entry.HasAngle) {
            // A group name: what came before it in this entry is dropped.
            word.clear();
            entry.Clear();
            ++i;
        } else if (IsBlank(c)) {
            endWord();
            blank = true;
            ++i;
        } else {
            word += c;
            AppendToBare(entry, QString(c), blank);
            ++i;
        }
    }
    endWord();
    Finish(entry, list);
    return list;
}
