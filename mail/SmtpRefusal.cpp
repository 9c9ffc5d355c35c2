// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmtpRefusal.h"

namespace {

// One to three digits from `at`; their value, `at` moved past them.
std::optional<int> Number(const QByteArray& text, qsizetype& at) {
    const qsizetype start = at;
    while (at < text.size() && at - start < 4 && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at == start || at - start > 3)
        return std::nullopt;
    return text.mid(start, at - start).toInt();
}

} // namespace

std::optional<EnhancedStatus> ParseEnhancedStatus(const SmtpReply& reply) {
    if (reply.Lines.isEmpty())
        return std::nullopt;
    const QByteArray& text = reply.Lines.first();
    qsizetype at = 0;
    EnhancedStatus status;
    for (int* part : {&status.Class, &status.Subject, &status.Detail}) {
        if (part != &status.Class) {
            if (at >= text.size() || text[at] != '.')
                return std::nullopt;
            ++at;
        }
        const std::optional<int> value = Number(text, at);
        if (!value)
            return std::nullopt;
        *part = *value;
    }
    if (at < text.size() && text[at] != ' ' && text[at] != '\t')
        return std::nullopt;
    if (status.Class != 2 && status.Class != 4 && status.Class != 5)
        return std::nullopt;
    return status;
}

RefusedParty RefusedPartyOf(const SmtpReply& reply) {
    const QByteArray words = reply.Lines.join(' ').toLower();
    // Postfix's words (smtpd_*_restrictions), which other servers copy.
    if (words.contains("sender address rejected"))
        return RefusedParty::Sender;
    if (words.contains("recipient address rejected") || words.contains("relay access denied"))
        return RefusedParty::Recipient;
    if (words.contains("client host rejected") || words.contains("helo command rejected"))
        return RefusedParty::Client;

    const std::optional<EnhancedStatus> status = ParseEnhancedStatus(reply);
    if (!status)
        return RefusedParty::Unnamed;
    switch (status->Subject) {
    case 1: // addressing status
        if (status->Detail == 7 || status->Detail == 8)
            return RefusedParty::Sender;
        if ((status->Detail >= 1 && status->Detail <= 6) || status->Detail == 10)
            return RefusedParty::Recipient;
        return RefusedParty::Unnamed;
    case 2: // the recipient's mailbox; X.2.3 is a message over its size limit
        return status->Detail == 3 ? RefusedParty::Message : RefusedParty::Recipient;
    case 3:
        return status->Detail == 4 ? RefusedParty::Message : RefusedParty::Unnamed;
    case 6: // the content
        return RefusedParty::Message;
    case 7: // security or policy: the words tell whom it concerns
        if (status->Detail == 27)
            return RefusedParty::Sender; // the sender's domain takes no mail (RFC 7505)
        if (status->Detail == 25)
            return RefusedParty::Client; // no reverse DNS for this computer's address
        if (words.contains("sender"))
            return RefusedParty::Sender;
        if (words.contains("recipient"))
            return RefusedParty::Recipient;
        return RefusedParty::Unnamed;
    default:
        return RefusedParty::Unnamed;
    }
}
