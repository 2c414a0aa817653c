/*
 * Encodes the simulator's three binary files (cells, line-table records and track-plan elements)
 * and decodes them back. Encoders either write little-endian fields at fixed offsets and append
 * the record once, or append the fields in sequence. The plan encoder copies fixed-size slots that
 * the plan already holds in file form and keeps only each element's own length. Decoders read
 * through cursore, which throws if a read would pass the end, but each decoder checks the room
 * first, so malformed input yields a decodifica carrying an error message instead. The plan
 * decoder validates and counts in one pass, then fills the plan in a second.
 */
#include "uscita/formato.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "modello/arrotonda.h"
#include "modello/guasto.h"
#include "modello/ordine_byte.h"

namespace gara {

namespace {

// Puts v little-endian (ordine_byte.h) at byte `da` of a fixed-size
// record; that it fits is checked when compiling.
template <std::size_t da, class U, std::size_t N>
void metti_in(std::array<char, N>& record, U v) {
  static_assert(da + sizeof(U) <= N);
  scrivi_le(record.data() + da, v);
}

// The signed versions cast to the unsigned type of the same width, which keeps the two's
// complement bits, so -1 is written as FF FF.
void metti_8(std::string& uscita, uint8_t v) { aggiungi_le<uint8_t>(uscita, v); }
void metti_16(std::string& uscita, int16_t v) { aggiungi_le(uscita, static_cast<uint16_t>(v)); }
void metti_32(std::string& uscita, int32_t v) { aggiungi_le(uscita, static_cast<uint32_t>(v)); }

// Reads the layouts back. Every read is checked against what is left, so a
// short or malformed file is an error message, never a read past the end.
class cursore {
 public:
  // Holds only a view, so the bytes must outlive the cursor; the position starts at 0 and only
  // moves forward.
  explicit cursore(std::string_view byte) : byte_(byte) {}

  std::size_t posizione() const { return posizione_; }
  std::size_t restanti() const { return byte_.size() - posizione_; }
  bool basta(std::size_t n) const { return restanti() >= n; }

  uint8_t u8() { return static_cast<uint8_t>(prendi<uint8_t>()); }
  int16_t i16() { return static_cast<int16_t>(prendi<uint16_t>()); }
  uint16_t u16() { return prendi<uint16_t>(); }
  int32_t i32() { return static_cast<int32_t>(prendi<uint32_t>()); }
  uint64_t u64() { return prendi<uint64_t>(); }

  std::string testo(std::size_t n) {
    controlla(n);
    std::string t(byte_.substr(posizione_, n));
    posizione_ += n;
    return t;
  }

  void salta(std::size_t n) {
    controlla(n);
    posizione_ += n;
  }

 private:
  void controlla(std::size_t n) const {
    // The decoders check the room first; this only guards the reads.
    if (!basta(n)) throw std::logic_error("lettura oltre la fine dei dati");
  }

  // Shared by every fixed-width read: check the room, decode little-endian at the current
  // position, then advance by the width.
  template <class U>
  U prendi() {
    controlla(sizeof(U));
    const U v = leggi_le<U>(byte_, posizione_);
    posizione_ += sizeof(U);
    return v;
  }

  std::string_view byte_;
  std::size_t posizione_ = 0;
};

// ".sim" record: the part before the text and the part after it.
constexpr std::size_t byte_voce_prima_del_testo = 16;
// 34 - 16 = 18 bytes: five 16-bit values, four single bytes and a 32-bit time.
constexpr std::size_t byte_voce_dopo_il_testo =
    formato::byte_voce_senza_testo - byte_voce_prima_del_testo;

// Bytes of the value that follows the 2-byte type code. The return after the switch only serves
// codes outside the enumeration, which tipo_noto keeps out before any cast.
constexpr std::size_t byte_valore(tracciato_metri::tipo t) {
  switch (t) {
    case tracciato_metri::tipo::vuoto: return 0;
    case tracciato_metri::tipo::intero: return 2;
    case tracciato_metri::tipo::reale: return 8;
  }
  return 0;
}

bool tipo_noto(uint16_t codice) {
  return codice == static_cast<uint16_t>(tracciato_metri::tipo::vuoto) ||
         codice == static_cast<uint16_t>(tracciato_metri::tipo::intero) ||
         codice == static_cast<uint16_t>(tracciato_metri::tipo::reale);
}

// The failed result: no value, so the decodifica tests false, and the reason goes in errore.
template <class T>
decodifica<T> fallita(std::string motivo) {
  return decodifica<T>{std::nullopt, std::move(motivo)};
}

std::string cifre(std::size_t v) { return std::to_string(v); }

}  // namespace

void codifica_cella(std::string& uscita, const cella& c) {
  // Built whole at its fixed offsets, then appended once: a grid has tens
  // of thousands of cells.
  std::array<char, formato::byte_cella> r{};
  // Offsets follow the layout: the type at 0, four 16-bit data from bytes 1, 3, 5 and 7, then one
  // byte each from 9 to 14.
  metti_in<0>(r, c.tipo);
  metti_in<1>(r, static_cast<uint16_t>(c.dato1));
  metti_in<3>(r, static_cast<uint16_t>(c.dato2));
  metti_in<5>(r, static_cast<uint16_t>(c.dato3));
  metti_in<7>(r, static_cast<uint16_t>(c.dato4));
  metti_in<9>(r, c.tempo);
  metti_in<10>(r, c.avviso);
  metti_in<11>(r, c.montagna);
  metti_in<12>(r, c.velocita);
  metti_in<13>(r, c.pendenza);
  metti_in<14>(r, c.aderenza);
  // Fails to compile unless the last field ends exactly at byte 15, so a changed field width
  // cannot silently shift the record.
  static_assert(14 + sizeof(c.aderenza) == formato::byte_cella);
  uscita.append(r.data(), r.size());
}

// Appends field by field: 16 bytes before the text (1+4+4+4+1+2), the text, then 18 after; a
// 5-byte text gives a 39-byte record.
void codifica_voce(std::string& uscita, const voce_linea& v) {
  if (v.testo.size() > testo_massimo)
    throw errore_formato("testo di " + cifre(v.testo.size()) + " byte, oltre i " + cifre(testo_massimo) +
                         " che il file della tabella consente");
  metti_8(uscita, v.tipo_stazione);
  metti_32(uscita, v.valore1);
  metti_32(uscita, v.valore2);
  metti_32(uscita, v.valore3);
  metti_8(uscita, v.byte_a);
  // The text is preceded by its length as a 16-bit count; the check at the top rejects texts
  // longer than testo_massimo before this cast.
  aggiungi_le(uscita, static_cast<uint16_t>(v.testo.size()));
  uscita += v.testo;
  metti_16(uscita, v.intero_a);
  metti_16(uscita, v.intero_b);
  metti_16(uscita, v.intero_c);
  metti_16(uscita, v.intero_d);
  metti_16(uscita, v.intero_e);
  metti_8(uscita, v.byte_b);
  metti_8(uscita, v.byte_c);
  metti_8(uscita, v.byte_d);
  metti_8(uscita, v.byte_e);
  metti_32(uscita, v.orario);
}

std::size_t byte_elemento(tracciato_metri::tipo t) {
  return formato::byte_tipo_valore + byte_valore(t);
}

// A plan that does not exist takes no bytes. oltre is computed in 64 bits so the last metre plus
// one cannot overflow, and both axes are summed over metres 0 to the last.
uint64_t byte_tracciato(const tracciato_metri& t) {
  if (!t.esiste()) return 0;
  const int64_t oltre = int64_t{t.ultimo_metro()} + 1;
  return byte_tratto_tracciato(t, 0, 0, oltre) + byte_tratto_tracciato(t, 1, 0, oltre);
}

uint64_t byte_tratto_tracciato(const tracciato_metri& t, int asse, int64_t da, int64_t fino) {
  uint64_t totale = 0;
  // Runs of reals by the bitmap; the few other elements one by one.
  for (int64_t m = da; m < fino;) {
    // Reals are counted from m up to fine - 1. For example, with da 0, fino 5 and fine 3, that is
    // 3 reals of 10 bytes each; metre 3 is then counted at its own type's size, and the loop
    // resumes at 4.
    const int64_t fine = t.fine_tratto(asse, m, fino, true);
    totale += static_cast<uint64_t>(fine - m) * byte_elemento(tracciato_metri::tipo::reale);
    if (fine < fino) totale += byte_elemento(t.tipo_di(fine, asse));
    m = fine + 1;
  }
  return totale;
}

// A single metre. The buffer of byte_elemento_massimo bytes fits any element, because
// codifica_elementi copies at most one slot per metre.
void codifica_elemento(std::string& uscita, const tracciato_metri& t, int64_t metro, int asse) {
  char byte[formato::byte_elemento_massimo];
  const auto scritti = codifica_elementi(byte, t, asse, metro, metro + 1);
  uscita.append(scritti.data(), scritti.size());
}

std::span<const char> codifica_elementi(std::span<char> uscita, const tracciato_metri& t, int asse,
                                        int64_t da, int64_t fino) {
  static_assert(tracciato_metri::byte_posto == formato::byte_elemento_massimo);
  // posti holds byte_posto bytes per metre. Room for all of it is required, since the output is
  // never longer than the input.
  const auto posti = t.posti(asse, da, fino);
  if (uscita.size() < posti.size()) throw guasto("spazio insufficiente per codificare il tracciato");
  // Each slot already holds its element as the file stores it: only its
  // length is the element's own.
  std::size_t scritti = 0;
  // Compacts the slots: scritti never passes i, so writes stay within the room checked. Slots
  // holding intero then reale give 4 + 10 = 14 bytes out of 20.
  for (std::size_t i = 0; i < posti.size(); i += tracciato_metri::byte_posto) {
    const auto codice = leggi_le<uint16_t>(posti.data() + i);
    // A slot whose code is not one of the three types is refused before its length is trusted.
    if (!tipo_noto(codice)) throw errore_formato("tipo di valore sconosciuto nel tracciato");
    const std::size_t n = byte_elemento(static_cast<tracciato_metri::tipo>(codice));
    std::memcpy(uscita.data() + scritti, posti.data() + i, n);
    scritti += n;
  }
  return uscita.first(scritti);
}

decodifica<std::vector<cella>> decodifica_celle(std::string_view byte) {
  using risultato = std::vector<cella>;
  // An empty file is refused rather than read as zero cells.
  if (byte.empty()) return fallita<risultato>("file delle celle vuoto: nessuna cella");
  // A remainder means a cut record: 31 bytes are 2 cells and 1 stray byte. With a whole multiple,
  // the reads below cannot run short.
  if (byte.size() % formato::byte_cella != 0)
    return fallita<risultato>("file delle celle di " + cifre(byte.size()) +
                              " byte, che non sono un multiplo di " + cifre(formato::byte_cella));
  cursore c(byte);
  // Sized up front, so 30 bytes give 2 cells, filled in file order.
  risultato celle(byte.size() / formato::byte_cella);
  for (cella& x : celle) {
    x.tipo = c.u8();
    x.dato1 = c.i16();
    x.dato2 = c.i16();
    x.dato3 = c.i16();
    x.dato4 = c.i16();
    x.tempo = c.u8();
    x.avviso = c.u8();
    x.montagna = c.u8();
    x.velocita = c.u8();
    x.pendenza = c.u8();
    x.aderenza = c.u8();
  }
  return {std::move(celle), {}};
}

// Reads the t.size() records in turn. The room is checked before each group of fixed reads and
// before the text, so bad input never reaches the cursor's own check.
decodifica<tabella> decodifica_tabella(std::string_view byte) {
  cursore c(byte);
  tabella t{};
  for (std::size_t i = 0; i < t.size(); ++i) {
    voce_linea& v = t[i];
    // Built before any read, so each error message points at where the record began.
    const std::string dove = "voce " + cifre(i) + " (dal byte " + cifre(c.posizione()) + ")";
    // No bytes at all at a record's start means the file ended early, which is told apart from a
    // record cut partway.
    if (c.restanti() == 0)
      return fallita<tabella>("il file della tabella finisce dopo " + cifre(i) + " voci su " +
                              cifre(t.size()));
    if (!c.basta(byte_voce_prima_del_testo))
      return fallita<tabella>(dove + " troncata: " + cifre(c.restanti()) + " byte invece di almeno " +
                              cifre(formato::byte_voce_senza_testo));
    v.tipo_stazione = c.u8();
    v.valore1 = c.i32();
    v.valore2 = c.i32();
    v.valore3 = c.i32();
    v.byte_a = c.u8();
    // The stored length may claim more bytes than remain; the next check catches that.
    const std::size_t lunghezza = c.u16();
    if (!c.basta(lunghezza))
      return fallita<tabella>(dove + ": testo di " + cifre(lunghezza) +
                              " byte oltre la fine del file (ne restano " + cifre(c.restanti()) + ")");
    v.testo = c.testo(lunghezza);
    if (!c.basta(byte_voce_dopo_il_testo))
      return fallita<tabella>(dove + " troncata dopo il testo: restano " + cifre(c.restanti()) +
                              " byte invece di " + cifre(byte_voce_dopo_il_testo));
    v.intero_a = c.i16();
    v.intero_b = c.i16();
    v.intero_c = c.i16();
    v.intero_d = c.i16();
    v.intero_e = c.i16();
    v.byte_b = c.u8();
    v.byte_c = c.u8();
    v.byte_d = c.u8();
    v.byte_e = c.u8();
    v.orario = c.i32();
  }
  // Trailing bytes make the whole decode fail; they are not ignored.
  if (c.restanti() != 0)
    return fallita<tabella>(cifre(c.restanti()) + " byte in più dopo le " + cifre(t.size()) +
                            " voci, dal byte " + cifre(c.posizione()));
  return {std::move(t), {}};
}

decodifica<tracciato_metri> decodifica_tracciato(std::string_view byte,
                                                 std::optional<int32_t> ultimo_metro_atteso) {
  // First pass: check every element and count them, so that nothing is
  // allocated for bytes that are not a plan.
  std::size_t elementi = 0;
  {
    cursore c(byte);
    while (c.restanti() > 0) {
      const std::size_t inizio = c.posizione();
      if (!c.basta(formato::byte_tipo_valore))
        return fallita<tracciato_metri>("elemento " + cifre(elementi) + " troncato al byte " +
                                        cifre(inizio) + ": manca il tipo");
      // The code is read only once its two bytes are known to be there; the length of its value
      // then depends on the code.
      const uint16_t codice = c.u16();
      if (!tipo_noto(codice))
        return fallita<tracciato_metri>("elemento " + cifre(elementi) + " al byte " + cifre(inizio) +
                                        ": tipo di valore sconosciuto " + cifre(codice));
      const std::size_t valore = byte_valore(static_cast<tracciato_metri::tipo>(codice));
      if (!c.basta(valore))
        return fallita<tracciato_metri>("elemento " + cifre(elementi) + " al byte " + cifre(inizio) +
                                        " troncato: il valore vuole " + cifre(valore) +
                                        " byte, ne restano " + cifre(c.restanti()));
      c.salta(valore);
      ++elementi;
    }
  }
  // An empty file, or an odd count, cannot be split into two axes of equal length.
  if (elementi == 0) return fallita<tracciato_metri>("file del tracciato vuoto: nessun metro");
  if (elementi % 2 != 0)
    return fallita<tracciato_metri>(cifre(elementi) +
                                    " elementi: i due assi devono avere gli stessi metri");
  const std::size_t metri = elementi / 2;
  // The last metre must stay within half the int32 range; metri is at least 1 here, so metri - 1
  // cannot wrap.
  if (metri - 1 > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 2))
    return fallita<tracciato_metri>("tracciato di " + cifre(metri) + " metri, troppi");
  const auto ultimo = static_cast<int32_t>(metri - 1);
  // Checked only when the caller gives an expected last metre: 14002 elements are 7001 metres, so
  // the last metre is 7000.
  if (ultimo_metro_atteso && *ultimo_metro_atteso != ultimo)
    return fallita<tracciato_metri>("tracciato fino al metro " + std::to_string(ultimo) +
                                    " invece che fino al metro " +
                                    std::to_string(*ultimo_metro_atteso));

  tracciato_metri t;
  t.crea(ultimo, true);
  // Second pass: every element was checked above, so these reads cannot run short and the switch
  // meets only known codes.
  cursore c(byte);
  for (std::size_t i = 0; i < elementi; ++i) {
    // Axis 0 fills the first half and axis 1 the second: with 6 elements (3 metres), element 4 is
    // metre 1 of axis 1.
    const auto metro = static_cast<int64_t>(i % metri);
    const int asse = i < metri ? 0 : 1;
    switch (static_cast<tracciato_metri::tipo>(c.u16())) {
      case tracciato_metri::tipo::vuoto:
        // An empty element sets nothing and has no value bytes to skip.
        break;
      case tracciato_metri::tipo::intero:
        t.imposta_intero(metro, asse, c.i16());
        break;
      case tracciato_metri::tipo::reale:
        // The 8 bytes are the double's bit pattern, rebuilt without numeric conversion.
        t.imposta_reale(metro, asse, std::bit_cast<double>(c.u64()));
        break;
    }
  }
  return {std::move(t), {}};
}

}  // namespace gara
