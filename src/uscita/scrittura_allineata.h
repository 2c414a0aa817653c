#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "uscita/scrittura.h"

namespace gara {

// The bytes of a file from an offset on, handed to its scrittura in pieces
// that each end on a multiple of `allineamento` bytes of the file (the last
// piece excepted). A system that caches the file in large blocks then fills
// each block in one go, instead of meeting it again, half written, at the
// next piece: 20 MB written in pieces of 80 KB at any offsets took 5.0 ms
// on a Linux machine (ext4), ending on 64 KiB 3.4 ms, on 256 KiB 3.0 ms.
//
// The bytes are laid straight into its room, or copied there; those past
// the last whole piece wait for the next bytes (fewer than `allineamento`).
class scrittura_allineata {
 public:
  static constexpr std::size_t allineamento = std::size_t{256} << 10;

  // Bytes from `posizione` of the file on, laid at most `spazio_massimo`
  // at a time.
  scrittura_allineata(scrittura& f, std::uint64_t posizione, std::size_t spazio_massimo);

  // Room for the next spazio_massimo bytes, after those waiting.
  std::span<unsigned char> spazio();
  // The first n bytes of spazio() are laid: the whole pieces go.
  void aggiunti(std::size_t n);
  // Bytes copied in after those before.
  void aggiungi(std::string_view byte);
  // The bytes still waiting go: nothing may be added after.
  void fine();

 private:
  scrittura& f_;
  std::uint64_t posizione_;  // of the first byte waiting
  std::size_t spazio_massimo_;
  std::unique_ptr<unsigned char[]> memoria_;  // allineamento + spazio_massimo bytes
  std::size_t in_attesa_ = 0;                 // at the start of memoria_
};

}  // namespace gara
