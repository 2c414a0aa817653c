#include "modello/memoria_azzerata.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace gara::dettaglio {

namespace {

// calloc hands large blocks over as fresh zero pages from the system.
void* da_calloc(std::size_t byte) {
  void* p = std::calloc(byte, 1);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

#if defined(__linux__) && defined(MADV_HUGEPAGE)

// Large pages: a 1000 km plan is some 20 MB, that is 5000 faults of 4 KiB
// pages, each zeroed by the system, but ten of 2 MiB. On a virtual machine
// a first touch of a small page can cost ten microseconds, thirty times
// what a large page costs for the same bytes. The block is mapped straight
// from the system (zero pages, no clearing pass by the program) and starts
// on a large page. A tail of at least half a large page is rounded up to a
// whole one (the shipped route's plan of 1 MB is one large page, not 264
// small ones); a shorter tail stays in small pages, so that no more than
// half a large page is taken that the block does not use. The advice is
// only advice: where the kernel says no, nothing changes. Blocks not to be
// filled (touched here and there, where each touch would take a large
// page) are mapped as they are, in small pages.
// Blocks under half a large page come from calloc. In a program whose heap
// is in large pages (memoria_in_pagine_grandi) they land there, already
// mapped: the longest route's 250 KB of plan bits cost some 60 first
// touches of small pages when mapped apart, 0.5 ms of a 10 ms compile,
// and calloc clears at most what it hands out again, far less.
constexpr std::size_t pagina_grande = std::size_t{2} << 20;
constexpr std::size_t pagina = std::size_t{4} << 10;
constexpr std::size_t soglia_pagine_grandi = pagina_grande / 2;
// A block is taken whole at once only up to this size: the longest legal
// route's plan is some 20 MB, and a larger one is filled only as far as
// its reading gets.
constexpr std::size_t massimo_da_riempire = std::size_t{64} << 20;

std::size_t arrotonda(std::size_t byte, std::size_t a) { return (byte + a - 1) / a * a; }

// What a block of `byte` maps: whole small pages, its last large page
// whole when the block fills at least half of it.
std::size_t mappati(std::size_t byte) {
  return arrotonda(byte, byte % pagina_grande < soglia_pagine_grandi ? pagina : pagina_grande);
}

void* prendi_azzerata(std::size_t byte, bool da_riempire) {
  if (byte == 0) return nullptr;
  if (byte < soglia_pagine_grandi) return da_calloc(byte);
  if (!da_riempire) {
    void* m = mmap(nullptr, mappati(byte), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    return m;
  }
  const std::size_t utili = mappati(byte);
  const std::size_t con_margine = utili + pagina_grande;
  void* m = mmap(nullptr, con_margine, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  // Keep the aligned stretch, give back what lies before and after it.
  const auto base = reinterpret_cast<std::uintptr_t>(m);
  const auto inizio = (base + pagina_grande - 1) & ~(std::uintptr_t{pagina_grande} - 1);
  if (inizio > base) munmap(m, inizio - base);
  const auto resto = base + con_margine - (inizio + utili);
  if (resto > 0) munmap(reinterpret_cast<void*>(inizio + utili), resto);
  madvise(reinterpret_cast<void*>(inizio), utili, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  // Where the kernel cannot (before Linux 5.14), the writes fault the pages in.
  if (byte <= massimo_da_riempire) madvise(reinterpret_cast<void*>(inizio), utili, MADV_POPULATE_WRITE);
#endif
  return reinterpret_cast<void*>(inizio);
}

void rendi(void* p, std::size_t byte) {
  if (byte < soglia_pagine_grandi)
    std::free(p);
  else if (p != nullptr)
    munmap(p, mappati(byte));
}

#else

void* prendi_azzerata(std::size_t byte, bool) { return byte == 0 ? nullptr : da_calloc(byte); }

void rendi(void* p, std::size_t) { std::free(p); }

#endif

}  // namespace gara::dettaglio
