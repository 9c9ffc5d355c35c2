// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <mspack.h>

#include <cstddef>

// The file operations libmspack works through, over a help file held in
// memory: reads come from the bytes given, writes go into a buffer of
// bounded size, and the library's allocations share one budget. Nothing
// touches the disk, so a damaged file can drive no seek or read outside its
// own bytes.
class ChmMemorySystem : public mspack_system {
public:
    // input must outlive every file the library opens through this system.
    // Only one may exist at a time: help files are opened on the window's
    // thread, one after the other.
    ChmMemorySystem(const QByteArray& input, std::size_t allocationBudget);
    ~ChmMemorySystem();
    ChmMemorySystem(const ChmMemorySystem&) = delete;
    ChmMemorySystem& operator=(const ChmMemorySystem&) = delete;

    // Where the next file opened for writing goes, and how many bytes it may
    // take; a write beyond that fails, which stops the library.
    void SetOutput(QByteArray* output, qsizetype maxSize);

    // False once the library has asked for more memory than the budget.
    bool WithinBudget() const { return !BudgetExceeded; }

private:
    struct File;

    static mspack_file* OpenFile(mspack_system* self, const char* name, int mode);
    static void CloseFile(mspack_file* file);
    static int ReadFile(mspack_file* file, void* buffer, int bytes);
    static int WriteFile(mspack_file* file, void* buffer, int bytes);
    static int SeekFile(mspack_file* file, off_t offset, int mode);
    static off_t TellFile(mspack_file* file);
    static void Message(mspack_file* file, const char* format, ...);
    static void* Allocate(mspack_system* self, std::size_t bytes);
    static void Free(void* memory);
    static void Copy(void* source, void* destination, std::size_t bytes);

    // libmspack hands its decompressor a copy of the function table and
    // passes that copy to alloc(), so the system is found through this
    // pointer rather than through the table. Not thread_local: that would
    // tie the program to the dynamic loader's TLS entry point.
    static ChmMemorySystem* Current;

    const QByteArray& Input;
    QByteArray* Output = nullptr;
    qsizetype MaxOutputSize = 0;
    bool ReaderOpen = false;
    std::size_t BudgetLeft;
    bool BudgetExceeded = false;
};
