// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChmMemorySystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// mspack_file is opaque to the library: each system defines its own.
ChmMemorySystem* ChmMemorySystem::Current = nullptr;

struct ChmMemorySystem::File {
    ChmMemorySystem* System;
    bool Writer;
    qsizetype Position = 0;
};

ChmMemorySystem::ChmMemorySystem(const QByteArray& input, std::size_t allocationBudget)
    : mspack_system{}, Input(input), BudgetLeft(allocationBudget) {
    open = &OpenFile;
    close = &CloseFile;
    read = &ReadFile;
    write = &WriteFile;
    seek = &SeekFile;
    tell = &TellFile;
    message = &Message;
    alloc = &Allocate;
    free = &Free;
    copy = &Copy;
    null_ptr = nullptr;
    Current = this;
}

ChmMemorySystem::~ChmMemorySystem() {
    Current = nullptr;
}

void ChmMemorySystem::SetOutput(QByteArray* output, qsizetype maxSize) {
    Output = output;
    MaxOutputSize = maxSize;
}

// The help file is the only file read, whatever its name. Only one reader is
// open at a time: the library opens a second one only to search the
// directory's index chunks, whose links a damaged file can turn into an
// endless loop. Refused, that search fails at once, and the listing read
// by the library's open() stays the only directory used.
mspack_file* ChmMemorySystem::OpenFile(mspack_system*, const char*, int mode) {
    ChmMemorySystem* system = Current;
    if (mode == MSPACK_SYS_OPEN_READ) {
        if (system->ReaderOpen)
            return nullptr;
        system->ReaderOpen = true;
        return reinterpret_cast<mspack_file*>(new File{system, false});
    }
    if (mode == MSPACK_SYS_OPEN_WRITE && system->Output != nullptr) {
        system->Output->clear();
        return reinterpret_cast<mspack_file*>(new File{system, true});
    }
    return nullptr;
}

void ChmMemorySystem::CloseFile(mspack_file* file) {
    auto* open = reinterpret_cast<File*>(file);
    if (open == nullptr)
        return;
    if (!open->Writer)
        open->System->ReaderOpen = false;
    delete open;
}

int ChmMemorySystem::ReadFile(mspack_file* file, void* buffer, int bytes) {
    auto* open = reinterpret_cast<File*>(file);
    if (open->Writer || bytes < 0)
        return -1;
    const QByteArray& input = open->System->Input;
    const qsizetype count = std::min<qsizetype>(bytes, input.size() - open->Position);
    if (count <= 0)
        return 0;
    std::memcpy(buffer, input.constData() + open->Position, std::size_t(count));
    open->Position += count;
    return int(count);
}

int ChmMemorySystem::WriteFile(mspack_file* file, void* buffer, int bytes) {
    auto* open = reinterpret_cast<File*>(file);
    QByteArray* output = open->System->Output;
    if (!open->Writer || bytes < 0 || bytes > open->System->MaxOutputSize - output->size())
        return -1;
    output->append(static_cast<const char*>(buffer), bytes);
    return bytes;
}

// A position outside the file is an error rather than a hole, so that a
// damaged offset fails where it is used.
int ChmMemorySystem::SeekFile(mspack_file* file, off_t offset, int mode) {
    auto* open = reinterpret_cast<File*>(file);
    if (open->Writer)
        return -1;
    const qsizetype size = open->System->Input.size();
    qsizetype base = 0;
    switch (mode) {
    case MSPACK_SYS_SEEK_START:
        break;
    case MSPACK_SYS_SEEK_CUR:
        base = open->Position;
        break;
    case MSPACK_SYS_SEEK_END:
        base = size;
        break;
    default:
        return -1;
    }
    if (offset < -base || offset > size - base)
        return -1;
    open->Position = base + offset;
    return 0;
}

off_t ChmMemorySystem::TellFile(mspack_file* file) {
    return reinterpret_cast<File*>(file)->Position;
}

// The library's warnings about a damaged file are not shown: the reader
// judges the file by what it can read.
void ChmMemorySystem::Message(mspack_file*, const char*, ...) {}

void* ChmMemorySystem::Allocate(mspack_system*, std::size_t bytes) {
    ChmMemorySystem* system = Current;
    if (bytes > system->BudgetLeft) {
        system->BudgetExceeded = true;
        return nullptr;
    }
    system->BudgetLeft -= bytes;
    return std::malloc(bytes);
}

void ChmMemorySystem::Free(void* memory) {
    std::free(memory);
}

void ChmMemorySystem::Copy(void* source, void* destination, std::size_t bytes) {
    std::memcpy(destination, source, bytes);
}
