/*
 * Provides text tests on fields: a plain substring search, a case-blind search through a
 * Windows-1252 lower-case table, and a Levenshtein edit distance used to spot misspelled keywords.
 */
#include "lettura/parole.h"

#include <algorithm>
#include <array>
#include <vector>

#include "modello/windows1252.h"

namespace gara {

bool contiene(std::string_view riga, std::string_view parola) {
  return riga.find(parola) != std::string_view::npos;
}

// Every field goes through several keyword tests: compared letter by
// letter through a table of lower cases, without making lower-case copies,
// and only where the first letter matches.
bool contiene_senza_maiuscole(std::string_view riga, std::string_view parola) {
  static constexpr auto minuscole = [] {
    std::array<unsigned char, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b)
      t[b] = static_cast<unsigned char>(minuscola_windows1252(static_cast<char>(b)));
    return t;
  }();
  const auto minuscola = [](char c) { return minuscole[static_cast<unsigned char>(c)]; };
  // An empty word is found in any line, even an empty one.
  if (parola.empty()) return true;
  if (parola.size() > riga.size()) return false;
  const unsigned char prima = minuscola(parola[0]);
  const std::size_t ultimo_inizio = riga.size() - parola.size();
  // ultimo_inizio is the last offset where the word still fits, so riga[i + j] stays in bounds.
  for (std::size_t i = 0; i <= ultimo_inizio; ++i) {
    if (minuscola(riga[i]) != prima) continue;
    std::size_t j = 1;
    while (j < parola.size() && minuscola(riga[i + j]) == minuscola(parola[j])) ++j;
    if (j == parola.size()) return true;
  }
  return false;
}

// Keeps a single row of the edit table, with diagonale holding the previous row's value at j-1
// before it is overwritten. For example, distanza("cruva", "curva") is 2, two substitutions.
std::size_t distanza(std::string_view a, std::string_view b) {
  std::vector<std::size_t> riga(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) riga[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonale = riga[0];
    riga[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t sopra = riga[j];
      riga[j] = std::min({riga[j] + 1, riga[j - 1] + 1, diagonale + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonale = sopra;
    }
  }
  return riga[b.size()];
}

}  // namespace gara
