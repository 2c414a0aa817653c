/*
 * Splits a description's bytes into fields ended by a comma or a line end. Each read consumes one
 * field and its delimiter, and leaves in campo_ the field's file, line, column and length for
 * diagnostics. pos_, linea_ and inizio_riga_ move together: every line end consumed raises linea_
 * and moves inizio_riga_, so columns count from the current line's start. Text fields may be
 * quoted and may span lines. An integer field stops at the first blank, and only its leading
 * number counts, with decimals rounded half to even.
 */
#include "lettura/lettore_campi.h"

#include "lettura/righe.h"
#include "modello/guasto.h"

namespace gara {

namespace {

// Only space and tab count as blanks. Line ends are recognised through fine_riga_in, which gives
// their length in bytes and zero where none starts.
bool spazio(char c) { return c == ' ' || c == '\t'; }
bool cifra(char c) { return c >= '0' && c <= '9'; }

// Beyond this many significant digits a number fits no field of the formats;
// the value is kept just above every field's range.
constexpr int64_t troppo_grande = int64_t{1} << 40;

}  // namespace

// Only a view of contenuto is kept, so those bytes must outlive the reader.
lettore_campi::lettore_campi(std::string_view contenuto, std::string nome_file) : testo_(contenuto) {
  campo_.file = std::move(nome_file);
  campo_.linea = 1;
  campo_.colonna = 1;
}

// Columns are one-based: a field starting four bytes after the line's start is column 5.
void lettore_campi::inizia_campo() {
  inizio_campo_ = pos_;
  campo_.linea = linea_;
  campo_.colonna = static_cast<int>(pos_ - inizio_riga_) + 1;
  campo_.lunghezza = 0;
}

void lettore_campi::chiudi_campo(std::size_t fine) {
  campo_.lunghezza = static_cast<int>(fine - inizio_campo_);
}

void lettore_campi::controlla_non_finito() const {
  if (a_fine()) throw guasto("lettura oltre la fine del file");
}

void lettore_campi::salta_spazi() {
  while (pos_ < testo_.size() && spazio(testo_[pos_])) ++pos_;
}

bool lettore_campi::fine_riga() const { return fine_riga_in(testo_, pos_) != 0; }

// Callers reach this only where fine_riga() holds, so each call counts exactly one line.
void lettore_campi::consuma_fine_riga() {
  pos_ += fine_riga_in(testo_, pos_);
  ++linea_;
  inizio_riga_ = pos_;
}

void lettore_campi::consuma_delimitatore() {
  if (pos_ >= testo_.size()) return;
  if (testo_[pos_] == ',')
    ++pos_;
  else if (fine_riga())
    consuma_fine_riga();
}

// When the previous field already took its line end, pos_ sits at a line start and nothing of the
// next line is skipped.
void lettore_campi::salta_resto_della_riga() {
  if (pos_ == inizio_riga_) return;
  while (pos_ < testo_.size() && !fine_riga()) ++pos_;
  if (pos_ < testo_.size()) consuma_fine_riga();
}

std::string_view lettore_campi::dopo_il_campo() const {
  // Reads ahead without moving pos_. The start is clamped, so a field at the end of the text
  // yields an empty view.
  const std::size_t inizio = std::min(testo_.size(), inizio_campo_ + static_cast<std::size_t>(campo_.lunghezza));
  // Up to the first "\n" or "\r", each found as the library finds a byte.
  const std::string_view riga = testo_.substr(inizio).substr(0, testo_.find('\n', inizio) - inizio);
  return riga.substr(0, riga.find('\r'));
}

std::string lettore_campi::leggi_testo() {
  controlla_non_finito();
  salta_spazi();
  inizia_campo();
  std::string campo;
  if (pos_ < testo_.size() && testo_[pos_] == '"') {
    ++pos_;
    while (pos_ < testo_.size() && testo_[pos_] != '"') {
      // A line end inside the quotes counts as one, whatever its bytes.
      if (const std::size_t n = fine_riga_in(testo_, pos_)) {
        campo.append(testo_.substr(pos_, n));
        pos_ += n;
        ++linea_;
        inizio_riga_ = pos_;
        continue;
      }
      campo += testo_[pos_++];
    }
    // Without a closing quote the field runs to the end of the text. Anything after the quote, up
    // to the delimiter, is dropped by the loop below.
    if (pos_ < testo_.size()) ++pos_;  // the closing quote
    chiudi_campo(pos_);
    while (pos_ < testo_.size() && testo_[pos_] != ',' && !fine_riga()) ++pos_;
  } else {
    while (pos_ < testo_.size() && testo_[pos_] != ',' && !fine_riga()) campo += testo_[pos_++];
    while (!campo.empty() && spazio(campo.back())) campo.pop_back();
    // An unquoted field's length leaves out the trimmed trailing blanks.
    chiudi_campo(inizio_campo_ + campo.size());
  }
  consuma_delimitatore();
  return campo;
}

int64_t lettore_campi::leggi_intero() {
  controlla_non_finito();
  salta_spazi();
  inizia_campo();
  const std::size_t inizio = pos_;
  // A blank ends the field, so "1 500," yields 1 here. Its comma is not consumed, and "500" is
  // left for the next read.
  while (pos_ < testo_.size() && !spazio(testo_[pos_]) && testo_[pos_] != ',' && !fine_riga())
    ++pos_;
  chiudi_campo(pos_);
  const std::string_view campo(testo_.data() + inizio, pos_ - inizio);
  salta_spazi();
  consuma_delimitatore();

  // The number at the start of the field: sign, whole digits, decimals.
  std::size_t i = 0;
  bool negativo = false;
  if (i < campo.size() && (campo[i] == '+' || campo[i] == '-')) negativo = campo[i++] == '-';
  int64_t intero = 0;
  bool visto = false;
  for (; i < campo.size() && cifra(campo[i]); ++i) {
    visto = true;
    // Digits stop accumulating once the value reaches troppo_grande, so long runs of digits never
    // overflow.
    if (intero < troppo_grande) intero = intero * 10 + (campo[i] - '0');
  }
  if (i < campo.size() && campo[i] == '.') {
    ++i;
    const std::size_t decimali = i;
    while (i < campo.size() && cifra(campo[i])) ++i;
    const std::string_view frazione = campo.substr(decimali, i - decimali);
    if (!frazione.empty()) {
      visto = true;
      // Half to even, decided on the decimal digits themselves.
      const bool oltre_meta =
          frazione[0] > '5' ||
          (frazione[0] == '5' && frazione.find_first_not_of('0', 1) != std::string_view::npos);
      const bool meta = frazione[0] == '5' && !oltre_meta;
      // For example, "2.5" gives 2, "3.5" gives 4 and "2.51" gives 3. The sign is applied
      // afterwards, so "-3.5" gives -4.
      if (oltre_meta || (meta && intero % 2 == 1)) ++intero;
    }
  }
  // A field with no digit at all, such as "", "-" or "abc", reads as 0. Trailing non-digits, as in
  // "12abc", are ignored.
  if (!visto) return 0;
  return negativo ? -intero : intero;
}

}  // namespace gara
