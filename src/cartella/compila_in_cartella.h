#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cartella/identita.h"
#include "compilazione/compila.h"
#include "modello/sorgenti.h"

namespace gara {

// The two descriptions of the scenario in a folder, as the compile and the
// check take them (each shown under its file name; one missing or
// unreadable says so).
sorgenti leggi_descrizioni(const std::filesystem::path& cartella, const identita& id);

// A compile of the scenario in a folder, as the package and `scenario
// compila` run it: the two descriptions read from the folder, compiled,
// the descriptions deleted when asked (the package deletes those it read),
// and the binaries written whenever the compile allows, whatever the code.
struct richiesta_compilazione {
  std::filesystem::path cartella;  // where the descriptions are
  std::filesystem::path uscita;    // where the binaries go
  identita id;
  bool tracciato = true;  // false: no track plan, no "_linea.dat"
  bool cancella_descrizioni = false;
  // Work beside the compile, on a thread of its own when one can be had
  // (else after it), ended when the compile returns; it must only read
  // what it is given. First, on the descriptions, work that needs no
  // compile of them (the tool's checking reading), while they are
  // compiled and written; then, on the compile's result, work that needs
  // none of the binaries (the tool's check), while they are written. The
  // second part is left out when the compile fails.
  std::function<void(const sorgenti&)> accanto_alla_compilazione;
  std::function<void(const risultato_compilazione&)> accanto_alla_scrittura;
};

struct compilazione_in_cartella {
  sorgenti descrizioni;  // as they were read
  // Its plan's metres are left recorded, not laid: they went to the file.
  risultato_compilazione risultato;
  std::vector<std::string> scritti;  // the binaries written (UTF-8), in order

  // The header could not be stamped ("1250", "1251"): nothing written.
  arresto fermata() const { return risultato.fermata; }
  // The compile ended with code 0.
  bool riuscita() const;
};

// Runs the compile. Throws errore_file when a binary cannot be written
// (or a description deleted); `c.scritti` then names those written before.
// A fault of the work beside the compile or the writing is thrown after
// these ended, unless they failed too: then theirs.
void compila_in_cartella(const richiesta_compilazione& r, compilazione_in_cartella& c);

}  // namespace gara
