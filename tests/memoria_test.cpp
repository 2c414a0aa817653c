#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "file/programma.h"
#include "modello/memoria_azzerata.h"

namespace gara {
namespace {

// The mappings are counted where the allocator is the system's own: one of
// AddressSanitizer's maps memory of its own as the test runs.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define GARA_CONTA_MAPPATURE 1
#endif

#ifdef GARA_CONTA_MAPPATURE
// The addresses a line of /proc/self/maps or smaps opens with, when it
// opens a mapping: [da, a).
struct intervallo {
  std::uintptr_t da = 0, a = 0;
};

std::optional<intervallo> intervallo_di(const std::string& riga) {
  intervallo x;
  char trattino = 0;
  std::istringstream campi(riga);
  if (campi >> std::hex >> x.da >> trattino >> x.a && trattino == '-') return x;
  return std::nullopt;
}

// The line of /proc/self/smaps that describes the mapping holding `p`, and
// that mapping's flags; empty when no mapping holds it.
struct mappatura {
  std::string riga;
  std::string flag;
};

mappatura mappatura_di(const void* p) {
  const auto indirizzo = reinterpret_cast<std::uintptr_t>(p);
  std::ifstream smaps("/proc/self/smaps");
  std::string riga;
  mappatura trovata;
  bool dentro = false;
  while (std::getline(smaps, riga)) {
    if (const auto x = intervallo_di(riga)) {
      dentro = indirizzo >= x->da && indirizzo < x->a;
      if (dentro) trovata.riga = riga;
    } else if (dentro && riga.rfind("VmFlags:", 0) == 0) {
      trovata.flag = riga + " ";
    }
  }
  return trovata;
}

// The bytes of every mapping of the process but the heap.
std::uintptr_t byte_mappati() {
  std::ifstream maps("/proc/self/maps");
  std::string riga;
  std::uintptr_t somma = 0;
  while (std::getline(maps, riga)) {
    const auto x = intervallo_di(riga);
    if (x && riga.find("[heap]") == std::string::npos) somma += x->a - x->da;
  }
  return somma;
}
#endif

// Sizes on each side of the thresholds of the allocation: calloc, mapped
// in small pages, in large pages with a short tail in small ones, rounded
// up to a whole large page.
TEST(MemoriaAzzerata, OgniMisuraEZeroScrivibileFinoInFondoERestituitaTutta) {
  constexpr std::size_t k = 1024, m = k * k;
  for (const std::size_t n : {std::size_t{1}, 128 * k - 1, 128 * k, m - 1, m, m + 4097, 2 * m, 2 * m + 1,
                              2 * m + 100 * k, 3 * m - 1, 3 * m, 20 * m + 217 * k}) {
    for (const bool da_riempire : {false, true}) {
      SCOPED_TRACE(std::to_string(n) + (da_riempire ? " da riempire" : ""));
#ifdef GARA_CONTA_MAPPATURE
      const std::uintptr_t prima = byte_mappati();
#endif
      {
        memoria_azzerata<unsigned char> b(n, da_riempire);
        const auto t = b.tutta();
        ASSERT_EQ(t.size(), n);
        for (std::size_t i = 0; i < n; i += 4093) ASSERT_EQ(t[i], 0) << i;
        EXPECT_EQ(t[n - 1], 0);
        t[0] = 1;
        t[n - 1] = 2;
        EXPECT_EQ(t[n - 1], 2);
      }
#ifdef GARA_CONTA_MAPPATURE
      // Given back whole: no page of a mapped block is left behind.
      EXPECT_EQ(byte_mappati(), prima);
#endif
    }
  }
}

#if defined(GARA_CONTA_MAPPATURE) && defined(__GLIBC__)
bool pagine_grandi_su_richiesta() {
  std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modi;
  std::getline(f, modi);
  return modi.find("[madvise]") != std::string::npos || modi.find("[always]") != std::string::npos;
}

TEST(MemoriaDelProcesso, IBlocchiGrandiVengonoDalMucchioInPagineGrandi) {
  if (!pagine_grandi_su_richiesta()) GTEST_SKIP() << "il sistema non dà pagine grandi";
  memoria_in_pagine_grandi();
  // Blocks of several megabytes, which the allocator would otherwise map
  // each on its own in small pages. (Small blocks may come from memory
  // freed before, already touched, which is as it should be.)
  std::vector<void*> blocchi;
  for (const std::size_t n : {std::size_t{8} << 20, std::size_t{3} << 20}) {
    void* p = std::malloc(n);
    ASSERT_NE(p, nullptr);
    static_cast<unsigned char*>(p)[n - 1] = 1;
    blocchi.push_back(p);
    const mappatura mp = mappatura_di(p);
    EXPECT_NE(mp.riga.find("[heap]"), std::string::npos) << n << ": " << mp.riga;
    EXPECT_NE(mp.flag.find(" hg "), std::string::npos) << n << ": " << mp.flag;
  }
  for (void* p : blocchi) std::free(p);
}
#endif

}  // namespace
}  // namespace gara
