// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SmtpReplyReader.h"

#include <optional>

// An enhanced status code "class.subject.detail" (RFC 3463), as servers put
// it at the start of a reply's text (RFC 2034).
struct EnhancedStatus {
    int Class = 0; // 2, 4 or 5
    int Subject = 0;
    int Detail = 0;

    bool operator==(const EnhancedStatus&) const = default;
};

// The code at the start of the reply's first line, when it is one: a class
// of 2, 4 or 5 and subject and detail of one to three digits, followed by a
// blank or the line's end.
std::optional<EnhancedStatus> ParseEnhancedStatus(const SmtpReply& reply);

// Whom a refusal names. Servers that delay their checks to the recipient
// step (Postfix's default) refuse the sender or this computer there, so the
// step alone does not tell.
enum class RefusedParty {
    Unnamed,   // the reply says nothing the program can tell
    Sender,    // the envelope sender: X.1.7, X.1.8, X.7.27, or "Sender address rejected"
    Recipient, // a recipient: X.1.1 to X.1.6, X.1.10, X.2.x but X.2.3, or "Recipient address
               // rejected", "Relay access denied"
    Message,   // the message itself: X.6.x, X.3.4 and X.2.3 (too big)
    Client,    // this computer, by its address or greeting name: "Client host rejected",
               // "Helo command rejected", X.7.25
};

// Reads the reply's words first, as Postfix gives a 5.7.1 to refusals of
// every party and names the party in its text; then the enhanced code, a
// security code X.7.x naming "sender" or "recipient" by that word.
RefusedParty RefusedPartyOf(const SmtpReply& reply);
