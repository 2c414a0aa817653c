#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <span>
#include <thread>

#include "modello/memoria_azzerata.h"
#include "modello/tracciato.h"

namespace gara {

// A plan's recorded metres (tracciato_metri::rinvia_reali), laid while
// their file is written, a stretch at a time, as the file stores them: all
// of axis 0, then all of axis 1. Many metres are laid on a thread of their
// own, ahead of the writer, so that the laying of one stretch and the
// writing of another go on together; a few are laid at once, here.
//
// Axis 0 goes to the file as it is laid, so only a ring of its stretches
// is held; axis 1 is held whole until axis 0 is written.
class posa_in_corso {
 public:
  static constexpr int64_t metri_per_tratto = 1 << 16;

  explicit posa_in_corso(const tracciato_metri& t);
  ~posa_in_corso();  // stops the laying and waits for its thread
  posa_in_corso(const posa_in_corso&) = delete;
  posa_in_corso& operator=(const posa_in_corso&) = delete;

  std::size_t tratti() const { return tratti_; }
  // The slots of stretch i of one axis, once laid: from metre
  // rinviati_da() + i * metri_per_tratto to the next stretch or to the last
  // recorded metre. Axis 0's stretches are taken in order and all before
  // axis 1's; asking for one gives back the ring's room of those before.
  // A fault of the laying is thrown here.
  std::span<const unsigned char> tratto(int asse, std::size_t i);

 private:
  void posa();
  int64_t inizio(std::size_t i) const;

  const tracciato_metri& t_;
  const int64_t da_, fino_;
  const std::size_t tratti_;
  std::size_t anello_;  // axis 0's stretches held at once
  memoria_azzerata<unsigned char> x_, y_;
  std::mutex m_;
  std::condition_variable posato_, liberato_;
  std::size_t posati_ = 0;    // under m_: stretches laid
  std::size_t scritti_ = 0;   // under m_: axis 0's stretches the writer is done with
  bool ferma_ = false;        // under m_: the writer gave up
  std::exception_ptr guasto_;  // under m_: why the laying stopped short
  std::thread filo_;
};

}  // namespace gara
