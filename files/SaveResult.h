// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How a save ended. Every command that writes something the user chose or
// edited (a puzzle, the message text, the mail templates, a print) answers
// with one of these.
enum class SaveKind {
    Saved,              // everything was written
    Cancelled,          // the user chose no file: nothing was written
    WriteFailed,        // nothing was written; the old file, if any, is unchanged
    PrinterFailed,      // the printer could not be started
    PasswordNotKept,    // the keyring refused the password: it is held in memory for this run
    KeyringUnavailable, // the keyring could not remove the password: its entry may remain
};

// A save's kind and, for every kind but Saved and Cancelled, the reason in
// words for the user. What the reason holds is told by the function that
// returns it: the whole message, or the system's words alone for a caller
// that puts them in its own message.
struct SaveResult {
    SaveKind Kind = SaveKind::Saved;
    QString Reason;

    bool Saved() const { return Kind == SaveKind::Saved; }
    bool operator==(const SaveResult&) const = default;
};
