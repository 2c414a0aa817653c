#include "file/programma.h"

#include <string>
#include <system_error>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#endif

// Last: its names (byte, ...) would clash with the project's.
#ifdef _WIN32
#include <windows.h>
#endif

namespace gara {

std::optional<std::filesystem::path> file_programma_in_esecuzione() {
#ifdef _WIN32
  std::wstring nome(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, nome.data(), static_cast<DWORD>(nome.size()));
    if (n == 0) return std::nullopt;
    if (n < nome.size()) return std::filesystem::path(nome.substr(0, n));
    nome.resize(nome.size() * 2);
  }
#else
  std::error_code e;
  auto p = std::filesystem::read_symlink("/proc/self/exe", e);
  if (e) return std::nullopt;
  return p;
#endif
}

void memoria_in_pagine_grandi() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  constexpr std::size_t pagina_grande = std::size_t{2} << 20;
  // The largest block the allocator will take from its heap rather than map.
  constexpr int blocco_massimo = 32 << 20;
  constexpr int margine = 32 << 20;
  if (mallopt(M_MMAP_THRESHOLD, blocco_massimo) == 0 || mallopt(M_TOP_PAD, margine) == 0 ||
      mallopt(M_ARENA_MAX, 1) == 0)
    return;
  // The heap is first taken to the next large page's boundary (the
  // allocator steps over a break moved by another), so that it grows from
  // there: the start-up's few blocks stay in small pages below it. Then a
  // block it has no room for makes it grow, by the margin too, and that
  // fresh stretch is the one advised. The block is smaller than a large
  // page, so that the allocator's own marks fall in the first large page
  // alone; that one, already touched, is made a large page at once.
  const auto prima = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t da = (prima + pagina_grande - 1) & ~std::uintptr_t{pagina_grande - 1};
  if (sbrk(static_cast<intptr_t>(da - prima)) == reinterpret_cast<void*>(-1)) return;
  void* spinta = std::malloc(pagina_grande / 2);
  if (spinta == nullptr) return;
  std::free(spinta);
  const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~std::uintptr_t{pagina_grande - 1};
  if (a <= da || madvise(reinterpret_cast<void*>(da), a - da, MADV_HUGEPAGE) != 0) return;
#ifdef MADV_COLLAPSE
  constexpr int comprimi = MADV_COLLAPSE;
#else
  constexpr int comprimi = 25;  // Linux 6.1's value; an older kernel refuses the advice
#endif
  madvise(reinterpret_cast<void*>(da), pagina_grande, comprimi);
#endif
}

}  // namespace gara
