#pragma once

#include <filesystem>
#include <optional>

namespace gara {

// The running program's own file, as the system names it (on Windows in
// UTF-16, however long); nothing when the system cannot say.
std::optional<std::filesystem::path> file_programma_in_esecuzione();

// The program's heap in large pages, where the system has them. A first
// touch of a small page of fresh memory is a fault, and on a virtual
// machine one can cost ten microseconds: the checking reading of a long
// route touches some 1,300 of them. Here the heap grows in one step of
// some tens of megabytes and asks for large pages, blocks up to that size
// come from it rather than from mappings of their own, and every thread
// takes its blocks from it too. Memory not touched is not taken. Called
// first thing by every program; nothing to do elsewhere.
void memoria_in_pagine_grandi();

}  // namespace gara
