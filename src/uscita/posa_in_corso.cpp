/*
 * Splits a plan's recorded metres into stretches of metri_per_tratto, computes each stretch's
 * bounds and byte count, and hands the laying to the plan's posatore, one stretch at a time in
 * order.
 */
#include "uscita/posa_in_corso.h"

#include <algorithm>

#include "modello/guasto.h"

namespace gara {

namespace {

std::size_t byte_metri(int64_t metri) { return static_cast<std::size_t>(metri) * tracciato_metri::byte_posto; }

}  // namespace

// The stretch count rounds up: metres 0 to 10000 give 2 stretches, the last of 1808 metres.
posa_in_corso::posa_in_corso(const tracciato_metri& t)
    : da_(t.rinviati_da()),
      fino_(t.rinviati_fino()),
      tratti_(static_cast<std::size_t>((fino_ - da_ + metri_per_tratto - 1) / metri_per_tratto)),
      posatore_(t) {}

int64_t posa_in_corso::inizio(std::size_t i) const {
  // Clamped to fino_, so inizio(tratti_) is the end of the last stretch.
  return std::min(fino_, da_ + static_cast<int64_t>(i) * metri_per_tratto);
}

std::size_t posa_in_corso::tratto(std::size_t i, std::span<unsigned char> x, std::span<unsigned char> y) {
  // posati_ counts the stretches already laid, so only the next one is accepted.
  if (i >= tratti_ || i != posati_) throw guasto("tratti del tracciato chiesti fuori ordine");
  const std::size_t byte = byte_metri(inizio(i + 1) - inizio(i));
  // The laying checks the room of each axis.
  posatore_.posa(inizio(i + 1), x, y);
  ++posati_;
  return byte;
}

}  // namespace gara
