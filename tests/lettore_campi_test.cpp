/*
 * Tests for lettore_campi, which reads a text as a run of fields split by commas and line ends.
 * leggi_testo gives a field trimmed of blanks, with quotes able to hold commas and line ends.
 * leggi_numero reads an integer of a chosen width and rounds any decimals. linea, a_fine and
 * dopo_il_campo report where the reader stands. Bad input is kept short of damage, and only
 * reading past the end or overflowing a width throws guasto.
 */
#include "lettura/lettore_campi.h"

#include <gtest/gtest.h>

#include "modello/guasto.h"

namespace gara {
namespace {

TEST(LettoreCampi, CampiDiTesto) {
  lettore_campi f("  numero vetture  ,\t BOSCO PINETO \r\n\"a, b\"  resto,ultimo\r\n");
  EXPECT_EQ(f.leggi_testo(), "numero vetture");
  EXPECT_EQ(f.leggi_testo(), "BOSCO PINETO");
  EXPECT_EQ(f.leggi_testo(), "a, b");
  EXPECT_EQ(f.linea(), 2);
  EXPECT_FALSE(f.a_fine());
  // After the closing quote, "  resto" is dropped up to the comma, so the next field is "ultimo".
  EXPECT_EQ(f.leggi_testo(), "ultimo");
  EXPECT_TRUE(f.a_fine());
  // Past the end there is no empty field: the read throws.
  EXPECT_THROW(f.leggi_testo(), guasto);
}

TEST(LettoreCampi, UnaRigaVuotaEUnCampoVuoto) {
  lettore_campi f("\r\n,x\n\ry");
  EXPECT_EQ(f.leggi_testo(), "");
  EXPECT_EQ(f.leggi_testo(), "");
  EXPECT_EQ(f.leggi_testo(), "x");
  EXPECT_EQ(f.leggi_testo(), "");  // a lone CR is a line end of its own
  EXPECT_EQ(f.leggi_testo(), "y");
  // The four lines are the empty one, ",x", the one the lone CR closes, and "y".
  EXPECT_EQ(f.linea(), 4);
  EXPECT_TRUE(f.a_fine());
}

// What follows the first field on its line, whichever line end closes it
// (or none, at the end of the text).
TEST(LettoreCampi, CioCheSegueIlCampoFinoAFineRiga) {
  struct caso {
    const char* testo;
    const char* dopo;
  };
  for (const caso& c : {caso{"segnale, 10, 20\nx", ", 10, 20"}, caso{"segnale, 10\r\nx", ", 10"},
                        caso{"segnale, 10\rx\n", ", 10"}, caso{"segnale, 10, 20", ", 10, 20"},
                        caso{"segnale\n, 10", ""}, caso{"segnale", ""}}) {
    SCOPED_TRACE(c.testo);
    lettore_campi f(c.testo);
    f.leggi_testo();
    // The rest keeps its leading comma and stops before CR or LF. A field closed by the line end
    // leaves "".
    EXPECT_EQ(f.dopo_il_campo(), std::string_view(c.dopo));
  }
}

TEST(LettoreCampi, VirgoletteNonChiuseArrivanoAllaFine) {
  lettore_campi f("\"aperte, mai chiuse\r\naltro");
  // Without a closing quote, commas and line ends stay in the field up to the end of the text.
  EXPECT_EQ(f.leggi_testo(), "aperte, mai chiuse\r\naltro");
  EXPECT_TRUE(f.a_fine());
}

TEST(LettoreCampi, NumeriSeparatiDaSpaziVirgoleEFineRiga) {
  // The blanks after a number and one comma go with it: "0    ,0" is two
  // numbers; numbers may be separated by blanks alone.
  lettore_campi f("ripetizione segnali 4 codici,    0    ,0\r\norologio,    12              3             11 \r\n");
  EXPECT_EQ(f.leggi_testo(), "ripetizione segnali 4 codici");
  EXPECT_EQ(f.leggi_numero(), 0);
  EXPECT_EQ(f.leggi_numero(), 0);
  EXPECT_EQ(f.leggi_testo(), "orologio");
  EXPECT_EQ(f.leggi_numero<int16_t>(), 12);
  EXPECT_EQ(f.leggi_numero<int16_t>(), 3);
  EXPECT_EQ(f.leggi_numero<int16_t>(), 11);
  EXPECT_TRUE(f.a_fine());
}

TEST(LettoreCampi, UnNumeroUsaLaFineRigaEProsegueSullaSuccessiva) {
  lettore_campi f("pendenza, 100\r\n  2\r\nx\r\n");
  EXPECT_EQ(f.leggi_testo(), "pendenza");
  EXPECT_EQ(f.leggi_numero(), 100);
  // The number on the next line is still read, and linea moves to 2.
  EXPECT_EQ(f.leggi_numero(), 2);
  EXPECT_EQ(f.linea(), 2);
  EXPECT_EQ(f.leggi_testo(), "x");
}

TEST(LettoreCampi, ValoriDeiNumeri) {
  // A half goes to the even neighbour (2.5→2, 3.5→4, -2.5→-2, .5→0); anything past a half rounds
  // away from zero (2.51→3). Digits stop at the first other byte ("12abc"→12), and a field with
  // none gives 0.
  const struct {
    const char* campo;
    int32_t valore;
  } casi[] = {
      {"47000", 47000}, {"-350", -350},   {"+7", 7},         {"", 0},         {"abc", 0},
      {"-", 0},         {"12abc", 12},    {"2.5", 2},        {"3.5", 4},      {"-2.5", -2},
      {"2.51", 3},      {"2.4999", 2},    {".5", 0},         {"1.50001", 2},  {"2147483647", 2147483647},
      {"-2147483648", -2147483648LL},     {"0007", 7},
  };
  for (const auto& c : casi) {
    // The reader keeps a view of its text: the text must outlive it.
    const std::string testo = std::string(c.campo) + ",";
    lettore_campi f(testo);
    EXPECT_EQ(f.leggi_numero(), c.valore) << c.campo;
  }
}

TEST(LettoreCampi, UnNumeroCheNonEntraNelSuoCampoEUnGuasto) {
  const struct {
    const char* campo;
    int larghezza;  // 32, 16 or 8 (unsigned)
  } casi[] = {{"2147483648", 32}, {"-2147483649", 32}, {"99999999999999999999999", 32},
              {"32768", 16},      {"-32769", 16},      {"256", 8},
              {"-1", 8}};
  for (const auto& c : casi) {
    lettore_campi f(c.campo);
    switch (c.larghezza) {
      case 32: EXPECT_THROW(f.leggi_numero<int32_t>(), guasto) << c.campo; break;
      case 16: EXPECT_THROW(f.leggi_numero<int16_t>(), guasto) << c.campo; break;
      default: EXPECT_THROW(f.leggi_numero<uint8_t>(), guasto) << c.campo; break;
    }
  }
  lettore_campi f("32767,255");
  EXPECT_EQ(f.leggi_numero<int16_t>(), 32767);
  EXPECT_EQ(f.leggi_numero<uint8_t>(), 255);
}

TEST(LettoreCampi, ByteQualsiasiNonFannoDanni) {
  // The count 7 keeps the NUL bytes in the string. NUL and high bytes are read as ordinary field
  // bytes, inside quotes too.
  const std::string strano("\0\xFF\x81,\"\0\"", 7);
  lettore_campi f(strano);
  EXPECT_EQ(f.leggi_testo(), std::string("\0\xFF\x81", 3));
  EXPECT_EQ(f.leggi_testo(), std::string("\0", 1));
  EXPECT_TRUE(f.a_fine());
}

}  // namespace
}  // namespace gara
