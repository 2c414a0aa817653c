#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "modello/tracciato.h"

namespace gara {

// A plan's recorded metres (tracciato_metri::rinvia_reali), laid as their
// file is written: a stretch of both axes at a time, when the writer asks
// for it, into room of the writer's, where each stretch goes to the file
// while its bytes are still in the processor's cache. The plan is never
// held whole.
class posa_in_corso {
 public:
  static constexpr int64_t metri_per_tratto = 1 << 13;
  // The room each axis of a stretch takes at most.
  static constexpr std::size_t byte_tratto = static_cast<std::size_t>(metri_per_tratto) * tracciato_metri::byte_posto;

  explicit posa_in_corso(const tracciato_metri& t);

  std::size_t tratti() const { return tratti_; }
  // Stretch i, laid now into x (axis 0) and y (axis 1), the file's bytes
  // of metres rinviati_da() + i * metri_per_tratto up to the next stretch
  // or to the last recorded metre; returns their number of bytes, the
  // same for each axis. Stretches are asked for in order, each once.
  std::size_t tratto(std::size_t i, std::span<unsigned char> x, std::span<unsigned char> y);

 private:
  int64_t inizio(std::size_t i) const;

  const int64_t da_, fino_;
  const std::size_t tratti_;
  std::size_t posati_ = 0;
  tracciato_metri::posatore posatore_;
};

}  // namespace gara
