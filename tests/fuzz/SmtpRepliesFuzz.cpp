// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the server's replies, fed the input as the bytes a server
// sent: once whole and once in pieces of changing sizes, as a socket may hand
// them over. Both must give the same replies and the same error, and every
// reply must keep within its limits; an enhanced status code read from one
// has a class of its own reply.

#include "FuzzCheck.h"
#include "SmtpRefusal.h"
#include "SmtpReplyReader.h"

#include <QByteArrayView>

#include <algorithm>

#include <cstddef>
#include <cstdint>

namespace {

// Short enough for inputs to reach.
constexpr qsizetype MaxLineLength = 256;

struct Read {
    QList<SmtpReply> Replies;
    SmtpReplyError Error = SmtpReplyError::None;
};

Read Whole(QByteArrayView bytes) {
    SmtpReplyReader reader(MaxLineLength);
    const SmtpReplyReader::Output out = reader.Feed(bytes);
    FUZZ_CHECK(out.Error == reader.Error());
    return {out.Replies, out.Error};
}

// Pieces of 1 to 16 bytes, their sizes taken from the input itself.
Read InPieces(QByteArrayView bytes) {
    SmtpReplyReader reader(MaxLineLength);
    Read read;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype size = std::min<qsizetype>(1 + (bytes[at] & 0x0f), bytes.size() - at);
        const SmtpReplyReader::Output out = reader.Feed(bytes.sliced(at, size));
        // Nothing comes after an error.
        FUZZ_CHECK(read.Error == SmtpReplyError::None || out.Replies.isEmpty());
        read.Replies += out.Replies;
        read.Error = out.Error;
        at += size;
    }
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Read whole = Whole(bytes);
    const Read pieces = InPieces(bytes);
    FUZZ_CHECK(whole.Replies == pieces.Replies);
    FUZZ_CHECK(whole.Error == pieces.Error);
    for (const SmtpReply& reply : whole.Replies) {
        FUZZ_CHECK(reply.Code >= 0 && reply.Code <= 999);
        FUZZ_CHECK(!reply.Lines.isEmpty());
        FUZZ_CHECK(reply.Lines.size() <= SmtpReplyReader::MaxKeptLines);
        for (const QByteArray& line : reply.Lines)
            FUZZ_CHECK(line.size() <= MaxLineLength - 4 && !line.contains('\n'));
        if (const std::optional<EnhancedStatus> status = ParseEnhancedStatus(reply))
            FUZZ_CHECK(status->Class == 2 || status->Class == 4 || status->Class == 5);
        RefusedPartyOf(reply);
    }
    return 0;
}
