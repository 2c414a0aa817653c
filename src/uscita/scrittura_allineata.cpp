/*
 * Buffers the bytes of one stretch of a file and hands them to its scrittura through scrivi_in, so
 * that every piece but the one from fine() ends on a multiple of allineamento. A caller either
 * lays bytes into spazio() and reports them with aggiunti(), or copies them in with aggiungi(),
 * then calls fine() once.
 */
#include "uscita/scrittura_allineata.h"

#include <algorithm>
#include <cstring>

#include "modello/guasto.h"

namespace gara {

scrittura_allineata::scrittura_allineata(scrittura& f, std::uint64_t posizione, std::size_t spazio_massimo)
    : f_(f),
      posizione_(posizione),
      spazio_massimo_(spazio_massimo),
      memoria_(std::make_unique_for_overwrite<unsigned char[]>(allineamento + spazio_massimo)) {
  if (spazio_massimo == 0) throw guasto("scrittura allineata senza spazio");
}

// The room starts after the waiting bytes. aggiunti() keeps those below allineamento, so
// spazio_massimo_ more always fit in memoria_.
std::span<unsigned char> scrittura_allineata::spazio() { return {memoria_.get() + in_attesa_, spazio_massimo_}; }

void scrittura_allineata::aggiunti(std::size_t n) {
  if (n > spazio_massimo_) throw guasto("scrittura allineata oltre il suo spazio");
  const std::size_t tutti = in_attesa_ + n;
  const std::uint64_t fine = posizione_ + tutti;
  // This is the last multiple at or before fine. Example: posizione_ 100, nothing waiting, n
  // 300000 gives fine 300100 and fine_pezzi 262144, so 262044 bytes go at offset 100 and 37956
  // wait, now at 262144.
  const std::uint64_t fine_pezzi = fine - fine % allineamento;
  if (fine_pezzi <= posizione_) {
    in_attesa_ = tutti;
    return;
  }
  const auto pezzi = static_cast<std::size_t>(fine_pezzi - posizione_);
  f_.scrivi_in(posizione_, {reinterpret_cast<const char*>(memoria_.get()), pezzi});
  // What is left is less than one piece.
  std::memmove(memoria_.get(), memoria_.get() + pezzi, tutti - pezzi);
  posizione_ = fine_pezzi;
  in_attesa_ = tutti - pezzi;
}

void scrittura_allineata::aggiungi(std::string_view byte) {
  while (!byte.empty()) {
    const std::size_t n = std::min(byte.size(), spazio_massimo_);
    std::memcpy(spazio().data(), byte.data(), n);
    aggiunti(n);
    byte.remove_prefix(n);
  }
}

void scrittura_allineata::fine() {
  f_.scrivi_in(posizione_, {reinterpret_cast<const char*>(memoria_.get()), in_attesa_});
  posizione_ += in_attesa_;
  in_attesa_ = 0;
}

}  // namespace gara
