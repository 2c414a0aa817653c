// The aligned writer hands a file every byte, in order and once, in pieces
// that end on the alignment, whatever the offset it starts at and however
// the bytes come: laid into its room or copied in, large or small.
#include "uscita/scrittura_allineata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace gara {
namespace {

constexpr std::size_t A = scrittura_allineata::allineamento;

// Writes to memory and keeps where each piece went.
struct scrittura_annotata : scrittura {
  std::string byte;
  std::vector<std::pair<std::uint64_t, std::size_t>> pezzi;
  void scrivi(std::string_view) override { ADD_FAILURE() << "scrivi() senza posizione"; }
  void scrivi_in(std::uint64_t posizione, std::string_view b) override {
    pezzi.emplace_back(posizione, b.size());
    if (byte.size() < posizione + b.size()) byte.resize(posizione + b.size(), '\0');
    byte.replace(posizione, b.size(), b);
  }
  void conferma() override {}
};

// A byte that tells where it belongs.
char al(std::size_t i) { return static_cast<char>('a' + (i * 7 + i / 251) % 26); }

TEST(ScritturaAllineata, OgniByteUnaVoltaInPezziCheFinisconoAllineati) {
  struct caso {
    const char* nome;
    std::uint64_t inizio;
    std::size_t spazio;
    std::vector<std::size_t> aggiunte;  // laid in the room; copied when above the room
  };
  const std::size_t tratto = 81920;
  const std::vector<caso> casi{
      {"dall'inizio, tratti interi", 0, tratto, std::vector<std::size_t>(40, tratto)},
      {"da un offset dispari, tratti e un resto", 20'139'957, tratto, {tratto, tratto, 17, tratto, 0, 3, tratto, 5000}},
      {"un byte prima di un confine", A - 1, tratto, {1, 1, tratto, tratto, tratto, tratto}},
      {"sul confine, poco alla volta", 3 * A, 10, std::vector<std::size_t>(300, 7)},
      {"copiati oltre lo spazio", 12345, 1000, {5 * A + 17, 3, A}},
      {"nulla", 777, tratto, {}},
  };
  for (const caso& k : casi) {
    SCOPED_TRACE(k.nome);
    scrittura_annotata f;
    scrittura_allineata s(f, k.inizio, k.spazio);
    std::size_t n = 0;
    for (std::size_t quanti : k.aggiunte) {
      std::string b(quanti, '\0');
      for (std::size_t i = 0; i < quanti; ++i) b[i] = al(n + i);
      if (quanti <= k.spazio) {
        std::memcpy(s.spazio().data(), b.data(), quanti);
        s.aggiunti(quanti);
      } else {
        s.aggiungi(b);
      }
      n += quanti;
    }
    s.fine();
    ASSERT_EQ(f.byte.size(), k.inizio + n);
    for (std::size_t i = 0; i < n; ++i)
      ASSERT_EQ(f.byte[k.inizio + i], al(i)) << "byte " << i;
    // One piece after the other, each but the last ending aligned.
    std::uint64_t dove = k.inizio;
    for (std::size_t p = 0; p < f.pezzi.size(); ++p) {
      EXPECT_EQ(f.pezzi[p].first, dove) << "pezzo " << p;
      dove += f.pezzi[p].second;
      if (p + 1 < f.pezzi.size()) {
        EXPECT_EQ(dove % A, 0u) << "pezzo " << p;
        EXPECT_GT(f.pezzi[p].second, 0u) << "pezzo " << p;
      }
    }
    EXPECT_EQ(dove, k.inizio + n);
  }
}

TEST(ScritturaAllineata, OltreLoSpazioEUnGuasto) {
  scrittura_annotata f;
  scrittura_allineata s(f, 0, 100);
  EXPECT_THROW(s.aggiunti(101), std::exception);
  EXPECT_THROW(scrittura_allineata(f, 0, 0), std::exception);
}

}  // namespace
}  // namespace gara
