#include "uscita/posa_in_corso.h"

#include <algorithm>
#include <system_error>

#include "modello/guasto.h"

namespace gara {

namespace {

// Below this many metres a thread costs more than it saves.
constexpr int64_t metri_per_filo = 100'000;
// Axis 0's stretches held at once by a laying on its own thread.
constexpr std::size_t tratti_in_anello = 4;

std::size_t byte_metri(int64_t metri) { return static_cast<std::size_t>(metri) * tracciato_metri::byte_posto; }

}  // namespace

posa_in_corso::posa_in_corso(const tracciato_metri& t)
    : t_(t),
      da_(t.rinviati_da()),
      fino_(t.rinviati_fino()),
      tratti_(static_cast<std::size_t>((fino_ - da_ + metri_per_tratto - 1) / metri_per_tratto)),
      anello_(tratti_) {
  const bool su_un_filo = fino_ - da_ >= metri_per_filo;
  if (su_un_filo) anello_ = std::min(tratti_, tratti_in_anello);
  x_ = memoria_azzerata<unsigned char>(byte_metri(static_cast<int64_t>(anello_) * metri_per_tratto), true);
  y_ = memoria_azzerata<unsigned char>(byte_metri(fino_ - da_), true);
  if (su_un_filo) {
    try {
      filo_ = std::thread([this] { posa(); });
      return;
    } catch (const std::system_error&) {
      // no thread to be had: laid here, all at once, with room for it all
      anello_ = tratti_;
      x_ = memoria_azzerata<unsigned char>(byte_metri(fino_ - da_), true);
    }
  }
  posa();
}

posa_in_corso::~posa_in_corso() {
  if (!filo_.joinable()) return;
  {
    const std::lock_guard l(m_);
    ferma_ = true;
  }
  liberato_.notify_one();
  filo_.join();
}

int64_t posa_in_corso::inizio(std::size_t i) const {
  return std::min(fino_, da_ + static_cast<int64_t>(i) * metri_per_tratto);
}

void posa_in_corso::posa() {
  try {
    tracciato_metri::posatore p(t_);
    for (std::size_t i = 0; i < tratti_; ++i) {
      {
        // Room in the ring: the stretch that held this place is written.
        std::unique_lock l(m_);
        liberato_.wait(l, [&] { return ferma_ || i < scritti_ + anello_; });
        if (ferma_) return;
      }
      const int64_t da = inizio(i), fino = inizio(i + 1);
      const std::size_t byte = byte_metri(fino - da);
      p.posa(fino, x_.tutta().subspan(byte_metri((static_cast<int64_t>(i % anello_)) * metri_per_tratto), byte),
             y_.tutta().subspan(byte_metri(da - da_), byte));
      {
        const std::lock_guard l(m_);
        posati_ = i + 1;
      }
      posato_.notify_one();
    }
  } catch (...) {
    {
      const std::lock_guard l(m_);
      guasto_ = std::current_exception();
    }
    posato_.notify_one();
  }
}

std::span<const unsigned char> posa_in_corso::tratto(int asse, std::size_t i) {
  if (i >= tratti_ || (asse != 0 && asse != 1)) throw guasto("tratto del tracciato fuori da quelli da posare");
  {
    std::unique_lock l(m_);
    // The writer is done with what came before: axis 0's stretches before
    // this one, all of them once it asks for axis 1.
    if (asse == 0 && i < scritti_) throw guasto("tratti del tracciato chiesti fuori ordine");
    scritti_ = asse == 0 ? i : tratti_;
    liberato_.notify_one();
    posato_.wait(l, [&] { return posati_ > i || guasto_; });
    if (posati_ <= i) std::rethrow_exception(guasto_);
  }
  const int64_t da = inizio(i);
  const std::size_t byte = byte_metri(inizio(i + 1) - da);
  if (asse == 1) return y_.tutta().subspan(byte_metri(da - da_), byte);
  return x_.tutta().subspan(byte_metri(static_cast<int64_t>(i % anello_) * metri_per_tratto), byte);
}

}  // namespace gara
