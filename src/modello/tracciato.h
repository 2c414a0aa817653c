#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "modello/memoria_azzerata.h"
#include "modello/ordine_byte.h"

namespace gara {

// The per-metre plan of the track: for every metre 0..M and each of the two
// axes a tagged value that is empty, a 16-bit integer or a 64-bit real.
//
// Each element is held as the plan's file stores it -- the 2-byte type code,
// then the value, little-endian -- in a slot of the longest element's size,
// axis 0 for metres 0..M and then axis 1, as on disk. A run of reals is then
// already the bytes of the file and goes to it uncopied; a bitmap of the
// elements that are reals finds those runs without reading the slots.
// Bytes of a slot past its element stay zero.
//
// The line reader records the plan's runs of track (rinvia_reali) rather
// than laying them: they are laid into the table when the reading ends, or,
// for a plan that only goes to its file, as the file is written (posatore),
// so that the whole plan is never held.
class tracciato_metri {
 public:
  enum class tipo : uint16_t { vuoto = 0, intero = 2, reale = 5 };
  static constexpr std::size_t byte_posto = 10;  // type code + the longest value
  static_assert(sizeof(double) == 8);

  // Makes the table anew for metres 0..ultimo, every element empty;
  // `da_posare` when nearly every metre of it is going to be laid.
  // A negative last metre leaves no table and is a failure (guasto).
  void crea(int64_t ultimo, bool da_posare = false);
  void elimina();

  bool esiste() const { return !posti_.empty(); }
  int32_t ultimo_metro() const { return ultimo_; }  // M; meaningful when esiste()

  // Checked access: a metre outside 0..M or an axis other than 0/1 is a guasto.
  tipo tipo_di(int64_t metro, int asse) const;
  double valore(int64_t metro, int asse) const;  // 0 for an empty element
  void imposta_intero(int64_t metro, int asse, int16_t v);
  void imposta_reale(int64_t metro, int asse, double v);

  // Records metres da..fino - 1 of both axes as reals to be laid later:
  // each metre is the step from the point before, turned by the curvature
  // k (0 for straight track). Runs follow one another with no gap; the
  // first starts from the two metres before it, which are laid. Until it is
  // laid, a recorded metre is a real to fine_tratto and its slots may not be
  // read.
  void rinvia_reali(int64_t da, int64_t fino, double k);
  // The recorded metres not laid yet: rinviati_da()..rinviati_fino() - 1.
  int64_t rinviati_da() const { return rinvii_.empty() ? 0 : rinvii_.front().da; }
  int64_t rinviati_fino() const { return rinvii_.empty() ? 0 : rinvii_.back().fino; }
  // Lays every recorded metre into the table.
  void posa_rinviati();

  class posatore;

  // The stored slots of metres da..fino - 1 of one axis (checked), and the
  // first metre from da on, before fino, whose element is not a real (or is
  // one, with reali false); fino when there is none.
  std::span<const unsigned char> posti(int asse, int64_t da, int64_t fino) const;
  int64_t fine_tratto(int asse, int64_t da, int64_t fino, bool reali) const;

 private:
  std::size_t posto(int64_t metro, int asse) const;  // element index, checked
  void segna_reali(std::size_t da, std::size_t n, bool reali);
  void fuori_dai_rinviati(int64_t da, int64_t fino) const;  // a guasto when they overlap
  static void metti_reale(unsigned char* p, double v);
  static void metti_reale_e_oltre(unsigned char* p, double v);

  struct rinvio {
    int64_t da, fino;
    double k;
  };

  int32_t ultimo_ = -1;
  std::vector<rinvio> rinvii_;             // in order, each starting where the one before ends
  memoria_azzerata<unsigned char> posti_;  // byte_posto per element, all zero: empty
  memoria_azzerata<uint64_t> reali_;       // bit i: element i is a real
};

inline void tracciato_metri::metti_reale(unsigned char* p, double v) {
  // Little-endian whatever the host: the slot is the file's bytes. On a
  // little-endian host that is the value's own bytes, copied in one store
  // (this runs for every metre of the plan).
  p[0] = static_cast<unsigned char>(tipo::reale);
  p[1] = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p + 2, &v, sizeof v);
  } else {
    const auto bit = std::bit_cast<uint64_t>(v);
    scrivi_le(p + 2, bit);
  }
}

// The same, with leave to overwrite the 6 bytes after the slot, which the
// caller writes next: a single store where the machine has one of 16 bytes.
inline void tracciato_metri::metti_reale_e_oltre(unsigned char* p, double v) {
#if defined(__SSE2__)
  const __m128i marca = _mm_cvtsi32_si128(static_cast<int>(tipo::reale));
  const __m128i valore = _mm_slli_si128(_mm_castpd_si128(_mm_set_sd(v)), 2);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(valore, marca));
#else
  metti_reale(p, v);
#endif
}

// Lays a plan's recorded metres in order, a stretch at a time, into slots
// of the caller's (byte_posto bytes each, laid out as the table's): the
// same bits as laying them into the table, which is left as it is.
class tracciato_metri::posatore {
 public:
  explicit posatore(const tracciato_metri& t);
  // Lays the next metres, those not laid yet up to fino - 1, axis 0 from
  // the start of x and axis 1 from the start of y; each must hold their
  // slots.
  void posa(int64_t fino, std::span<unsigned char> x, std::span<unsigned char> y);

 private:
  // Lays n metres of straight track on one axis into the slots from p;
  // x0, x1 are the two points before, and then the last two laid.
  static void posa_retta(double& x0, double& x1, int64_t n, unsigned char* p);

  const tracciato_metri& t_;
  std::size_t tratto_ = 0;
  int64_t metro_;  // the next metre to lay
  double x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
};

}  // namespace gara
