/*
 * Helpers for the tests: a temporary folder removed with its contents, CRLF text, whole-file reads
 * and writes, a compile of given descriptions under route P and train T, and the binaries a model
 * writes, gathered in memory. binari_in_memoria keeps only the files whose writer reached
 * conferma().
 */
#include "aiuti_prove.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

#include "compilazione/compila.h"
#include "lettura/memorizza_dati.h"
#include "uscita/scrittura_binari.h"
#include "modello/nomi_file.h"
#include "modello/windows1252.h"

namespace gara::prova {

#ifdef _WIN32
// A Windows test program's standard output to a pipe is held in a buffer:
// one that dies under Wine would take with it the name of the test it was
// running. Unbuffered, what it printed is on record up to its end.
[[maybe_unused]] const int uscita_senza_buffer = std::setvbuf(stdout, nullptr, _IONBF, 0);
#endif

cartella_temporanea::cartella_temporanea() {
  static std::atomic<unsigned> contatore{0};
  std::random_device casuale;
  const auto base = std::filesystem::temp_directory_path();
  // The random number plus a counter shared by every instance makes each name differ even when
  // random_device repeats itself; create_directory returns false for a name that exists, so a
  // clash tries again, up to 100 times.
  for (int tentativo = 0; tentativo < 100; ++tentativo) {
    auto p = base / ("gara-prova-" + std::to_string(casuale()) + "-" + std::to_string(contatore++));
    if (std::filesystem::create_directory(p)) {
      percorso_ = p;
      return;
    }
  }
  throw std::runtime_error("impossibile creare una cartella temporanea");
}

// Owner permissions are added to the folder first, so it can still be listed and emptied if they
// were taken away; errors are ignored so that the destructor never throws.
cartella_temporanea::~cartella_temporanea() {
  std::error_code ignorato;
  std::filesystem::permissions(percorso_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignorato);
  std::filesystem::remove_all(percorso_, ignorato);
}

std::string righe_crlf(std::initializer_list<std::string_view> righe) {
  std::string testo;
  for (auto r : righe) {
    testo += r;
    testo += "\r\n";
  }
  return testo;
}

void scrivi_file(const std::filesystem::path& file, std::string_view byte) {
  std::ofstream f(file, std::ios::binary);
  f.write(byte.data(), static_cast<std::streamsize>(byte.size()));
  // The stream is checked only after the write, so a failure to open and a failure to write both
  // end here.
  if (!f) throw std::runtime_error("impossibile scrivere " + file.string());
}

std::string leggi_tutto(const std::filesystem::path& file) {
  std::ifstream f(file, std::ios::binary);
  if (!f) throw std::runtime_error("impossibile leggere " + file.string());
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

compilazione_di_prova::compilazione_di_prova() {
  s.nome_percorso = "P";
  s.nome_treno = "T";
}

sorgenti sorgenti_di(const std::string& nome_percorso, const std::string& nome_treno,
                     const std::string* linea, const std::string* treno) {
  sorgenti d;
  d.linea.nome = da_windows1252(nome_descrizione_linea(nome_percorso));
  d.treno.nome = da_windows1252(nome_descrizione_treno(nome_percorso, nome_treno));
  if (linea != nullptr) d.linea.byte = *linea;
  if (treno != nullptr) d.treno.byte = *treno;
  return d;
}

void compilazione_di_prova::leggi(const std::string* linea, const std::string* treno, int32_t j,
                                  modo_lettura modo) {
  d = sorgenti_di(s.nome_percorso, s.nome_treno, linea, treno);
  s.modo = modo;
  s.genera_tracciato = j;
  // Errors and the line table of an earlier read are cleared, so one compilazione_di_prova can
  // read several pairs in turn.
  s.azzera_errori();
  s.tabella_linea = tabella{};
  memorizza_dati(s, d);
}

std::map<std::string, std::string> binari_in_memoria(const stato_compilazione& s) {
  return binari_in_memoria(modello_di(s));
}

std::map<std::string, std::string> binari_in_memoria(const modello_compilato& m) {
  std::map<std::string, std::pair<std::string, bool>> aperti;
  std::vector<std::string> scritti;
  scrivi_binari(
      m,
      [&](const std::string& nome) -> std::unique_ptr<scrittura> {
        // aperti[nome] creates the entry with its flag false; a file whose writer never confirms
        // keeps it false and is dropped below.
        auto& [byte, confermata] = aperti[nome];
        return std::make_unique<scrittura_in_memoria>(byte, &confermata);
      },
      scritti);
  std::map<std::string, std::string> binari;
  for (auto& [nome, file] : aperti)
    if (file.second) binari[nome] = std::move(file.first);
  return binari;
}

std::optional<origine> origine_errore(const stato_compilazione& s) {
  const diagnostica* d = s.errore_in_vigore();
  if (d == nullptr || !d->dove) return std::nullopt;
  // A line of 0 gives an origin with the file alone.
  return origine{d->dove->file, d->dove->linea > 0 ? std::optional<int>(d->dove->linea) : std::nullopt};
}

}  // namespace gara::prova
