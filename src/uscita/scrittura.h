#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gara {

// A failure to write or read a file (folder not writable, disk full, ...).
// Its message names the file and the system's reason.
class errore_file : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the bytes of one output file go, piece by piece: a file replaced
// whole (sostituzione_file), or memory for the tests and the preview.
// Nothing written counts until conferma().
class scrittura {
 public:
  virtual ~scrittura() = default;
  // Room for the bytes to come, when the destination can use the hint.
  virtual void prenota(std::uint64_t /*byte*/) {}
  // The next bytes, after those scrivi() wrote before.
  virtual void scrivi(std::string_view byte) = 0;
  // Bytes from offset `posizione` of the file, for a part that is ready
  // before the parts ahead of it: scrivi() goes on where it was. The caller
  // leaves no gap by the time it confirms.
  virtual void scrivi_in(std::uint64_t posizione, std::string_view byte) = 0;
  virtual void conferma() = 0;
};

// Where a writer of several files sends each one, given its name
// (Windows-1252, as the formats name their files).
using apri_scrittura = std::function<std::unique_ptr<scrittura>(const std::string& nome)>;

// The bytes appended to a string of the caller's; `confermata`, when given,
// tells whether the writer finished.
class scrittura_in_memoria : public scrittura {
 public:
  explicit scrittura_in_memoria(std::string& byte, bool* confermata = nullptr)
      : byte_(byte), confermata_(confermata), inizio_(byte.size()), cursore_(byte.size()) {}
  void scrivi(std::string_view byte) override {
    metti(cursore_, byte);
    cursore_ += byte.size();
  }
  void scrivi_in(std::uint64_t posizione, std::string_view byte) override {
    metti(inizio_ + static_cast<std::size_t>(posizione), byte);
  }
  void conferma() override {
    if (confermata_ != nullptr) *confermata_ = true;
  }

 private:
  void metti(std::size_t da, std::string_view byte) {
    if (byte_.size() < da + byte.size()) byte_.resize(da + byte.size());
    byte_.replace(da, byte.size(), byte);
  }

  std::string& byte_;
  bool* confermata_;
  std::size_t inizio_;   // where this file's bytes start in byte_
  std::size_t cursore_;  // where scrivi() goes on
};

// Only the count of the bytes, added to a counter of the caller's, for
// measures that must not hold a large file.
class scrittura_contata : public scrittura {
 public:
  explicit scrittura_contata(std::uint64_t& conteggio) : conteggio_(conteggio) {}
  void scrivi(std::string_view byte) override { conteggio_ += byte.size(); }
  void scrivi_in(std::uint64_t, std::string_view byte) override { conteggio_ += byte.size(); }
  void conferma() override {}

 private:
  std::uint64_t& conteggio_;
};

}  // namespace gara
