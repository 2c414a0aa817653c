#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "modello/memoria_azzerata.h"
#include "modello/tracciato.h"

namespace gara {

// A plan's recorded metres (tracciato_metri::rinvia_reali), laid as their
// file is written: a stretch of both axes at a time, when the writer asks
// for it, into one small block that each stretch reuses. The plan is never
// held whole, and each stretch goes to the file while its bytes are still
// in the processor's cache.
class posa_in_corso {
 public:
  static constexpr int64_t metri_per_tratto = 1 << 13;

  explicit posa_in_corso(const tracciato_metri& t);

  struct tratto_posato {
    std::span<const unsigned char> asse0, asse1;  // the file's bytes of each axis
  };
  std::size_t tratti() const { return tratti_; }
  // Stretch i, laid now: metres rinviati_da() + i * metri_per_tratto up to
  // the next stretch or to the last recorded metre. Stretches are asked for
  // in order, each once; the one before is then gone.
  tratto_posato tratto(std::size_t i);

 private:
  int64_t inizio(std::size_t i) const;

  const int64_t da_, fino_;
  const std::size_t tratti_;
  std::size_t posati_ = 0;
  tracciato_metri::posatore posatore_;
  memoria_azzerata<unsigned char> x_, y_;
};

}  // namespace gara
