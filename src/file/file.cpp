#include "file/file.h"

#include "file/motivo_sistema.h"
#include "modello/windows1252.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef __linux__
#include <fcntl.h>
#endif
#ifndef _WIN32
#include <unistd.h>
#endif

namespace gara {

namespace {

// Large writes: the files reach tens of megabytes and are written in one
// pass, their large pieces straight from where they lie. Only the small
// ones are gathered, a few of them to a write; the buffer is taken from
// memory the program keeps in large pages, so it stays small.
constexpr std::size_t dimensione_memoria = std::size_t{1} << 18;
constexpr std::size_t pezzo_diretto = std::size_t{1} << 16;
// The room a read starts with when the file's size is not known.
constexpr std::size_t dimensione_iniziale = std::size_t{1} << 12;

std::FILE* apri(const std::filesystem::path& file, bool scrittura) {
#ifdef _WIN32
  return _wfopen(file.c_str(), scrittura ? L"wb" : L"rb");
#else
  return std::fopen(file.c_str(), scrittura ? "wb" : "rb");
#endif
}

}  // namespace

std::filesystem::path percorso_file(const std::filesystem::path& cartella, const std::string& nome) {
  return cartella / percorso_da_utf8(da_windows1252(nome));
}

std::filesystem::path percorso_da_utf8(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string nome_leggibile(const std::filesystem::path& file) {
  const std::u8string u = file.u8string();
  return std::string(u.begin(), u.end());
}

std::string tra_virgolette(const std::filesystem::path& file) { return "\"" + nome_leggibile(file) + "\""; }

std::string leggi_file(const std::filesystem::path& file) {
  errno = 0;
  std::FILE* f = apri(file, false);
  if (f == nullptr)
    throw errore_file("impossibile aprire \"" + nome_leggibile(file) + "\": " + motivo_errno(errno));
  // Read straight into the string, which takes at once the size the file
  // has now and one byte more, to meet its end in the same read; a file
  // that grows meanwhile is read on, in room twice as large each time.
  std::setvbuf(f, nullptr, _IONBF, 0);
  std::error_code ignorato;
  const std::uintmax_t dimensione = std::filesystem::file_size(file, ignorato);
  std::size_t spazio = dimensione_iniziale;
  if (!ignorato && dimensione < std::numeric_limits<std::size_t>::max() / 2)
    spazio = std::max(spazio, static_cast<std::size_t>(dimensione) + 1);
  std::string contenuto;
  std::size_t letti = 0;
  for (;;) {
    contenuto.resize(spazio);
    letti += std::fread(contenuto.data() + letti, 1, spazio - letti, f);
    if (letti < spazio) break;
    spazio *= 2;
  }
  contenuto.resize(letti);
  const bool errore = std::ferror(f) != 0;
  const int numero = errno;
  std::fclose(f);
  if (errore)
    throw errore_file("impossibile leggere \"" + nome_leggibile(file) + "\": " + motivo_errno(numero));
  return contenuto;
}

void cancella_file(const std::filesystem::path& file) {
  std::error_code ignorato;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(file, ignorato))) return;
  std::filesystem::remove(file, ignorato);
}

bool esiste_file(const std::filesystem::path& file) {
  std::error_code e;
  const auto stato = std::filesystem::status(file, e);
  return !e && std::filesystem::exists(stato) && !std::filesystem::is_directory(stato);
}

sostituzione_file::sostituzione_file(std::filesystem::path destinazione)
    : destinazione_(std::move(destinazione)), memoria_(std::make_unique_for_overwrite<char[]>(dimensione_memoria)) {
  temporaneo_ = destinazione_;
  temporaneo_ += ".nuovo";
  errno = 0;
  file_ = apri(temporaneo_, true);
  if (file_ == nullptr) {
    const int numero = errno;
    throw errore_file("impossibile scrivere \"" + nome_leggibile(destinazione_) + "\": " +
                      motivo_errno(numero));
  }
  // The buffering is ours (memoria_): the C library's own would cut every
  // large write in two and copy the tail.
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

sostituzione_file::~sostituzione_file() {
  if (file_ != nullptr) {
    std::fclose(file_);
    std::error_code ignorato;
    std::filesystem::remove(temporaneo_, ignorato);
  }
}

void sostituzione_file::fallisci(const char* azione, int numero_errore) {
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ignorato;
  std::filesystem::remove(temporaneo_, ignorato);
  throw errore_file(std::string("impossibile ") + azione + " \"" + nome_leggibile(destinazione_) +
                    "\": " + motivo_errno(numero_errore));
}

void sostituzione_file::svuota() {
  if (usati_ == 0) return;
  errno = 0;
  if (std::fwrite(memoria_.get(), 1, usati_, file_) != usati_) fallisci("scrivere", errno);
  usati_ = 0;
}

void sostituzione_file::prenota(std::uint64_t byte) {
#ifdef __linux__
  if (byte == 0 || byte > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return;
  // The size is kept as it is: a wrong estimate could never leave bytes
  // in the file that were not written.
  if (fallocate(fileno(file_), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(byte)) != 0) {
    const int numero = errno;
    // A file system that cannot reserve room is no fault; a full one is.
    if (numero == ENOSPC || numero == EDQUOT || numero == EFBIG || numero == EIO)
      fallisci("scrivere", numero);
  }
#else
  (void)byte;
#endif
}

void sostituzione_file::scrivi(std::string_view byte) {
  // A large piece goes to the file as it is, uncopied, after what the
  // buffer holds.
  if (byte.size() >= pezzo_diretto) {
    svuota();
    errno = 0;
    if (std::fwrite(byte.data(), 1, byte.size(), file_) != byte.size()) fallisci("scrivere", errno);
    return;
  }
  while (!byte.empty()) {
    const std::size_t n = std::min(byte.size(), dimensione_memoria - usati_);
    std::memcpy(memoria_.get() + usati_, byte.data(), n);
    usati_ += n;
    byte.remove_prefix(n);
    if (usati_ == dimensione_memoria) svuota();
  }
}

void sostituzione_file::scrivi_in(std::uint64_t posizione, std::string_view byte) {
  if (byte.empty()) return;
  svuota();
  errno = 0;
#ifdef _WIN32
  // To the offset and back to where scrivi() goes on.
  const auto cursore = _ftelli64(file_);
  const bool fatto = cursore >= 0 &&
                     posizione <= static_cast<std::uint64_t>(std::numeric_limits<__int64>::max()) &&
                     _fseeki64(file_, static_cast<__int64>(posizione), SEEK_SET) == 0 &&
                     std::fwrite(byte.data(), 1, byte.size(), file_) == byte.size() &&
                     _fseeki64(file_, cursore, SEEK_SET) == 0;
  if (!fatto) fallisci("scrivere", errno);
#else
  // The stream keeps no bytes of its own (no buffering): a write at an
  // offset leaves where scrivi() goes on as it was.
  if (posizione > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) fallisci("scrivere", EFBIG);
  auto da = static_cast<off_t>(posizione);
  while (!byte.empty()) {
    const ssize_t n = pwrite(fileno(file_), byte.data(), byte.size(), da);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fallisci("scrivere", n == 0 ? EIO : errno);
    byte.remove_prefix(static_cast<std::size_t>(n));
    da += n;
  }
#endif
}

void sostituzione_file::conferma() {
  svuota();
  errno = 0;
  if (std::fflush(file_) != 0) fallisci("scrivere", errno);
  std::FILE* f = file_;
  file_ = nullptr;
  errno = 0;
  if (std::fclose(f) != 0) {
    const int numero = errno;
    std::error_code ignorato;
    std::filesystem::remove(temporaneo_, ignorato);
    throw errore_file("impossibile scrivere \"" + nome_leggibile(destinazione_) + "\": " +
                      motivo_errno(numero));
  }
#ifdef _WIN32
  if (!MoveFileExW(temporaneo_.c_str(), destinazione_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    const std::string ragione = motivo_windows(static_cast<std::uint32_t>(GetLastError()));
    std::error_code ignorato;
    std::filesystem::remove(temporaneo_, ignorato);
    throw errore_file("impossibile sostituire \"" + nome_leggibile(destinazione_) + "\": " + ragione);
  }
#else
  std::error_code e;
  std::filesystem::rename(temporaneo_, destinazione_, e);
  if (e) {
    std::error_code ignorato;
    std::filesystem::remove(temporaneo_, ignorato);
    throw errore_file("impossibile sostituire \"" + nome_leggibile(destinazione_) + "\": " +
                      motivo_errore(e));
  }
#endif
}

void ignora_segnale_limite_file() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

void sostituisci_file(const std::filesystem::path& file, std::string_view byte) {
  sostituzione_file f(file);
  f.scrivi(byte);
  f.conferma();
}

}  // namespace gara
