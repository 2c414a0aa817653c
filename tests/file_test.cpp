// Whole-file replacement and reading in a folder whose path holds spaces and
// letters beyond ASCII, as users' folders do (on Windows the names go to
// the system's wide-character file functions).
#include <gtest/gtest.h>

#include <string>

#include "aiuti_prove.h"
#include "file/file.h"

namespace gara {
namespace {

using prova::cartella_temporanea;

const std::filesystem::path cartella_utente = u8"Scenari di prova àèìòù €";
const std::filesystem::path nome_file = u8"Corvana_Selvadoro_R 47315_note.txt";

std::vector<std::string> nomi_in(const std::filesystem::path& cartella) {
  std::vector<std::string> nomi;
  for (const auto& voce : std::filesystem::directory_iterator(cartella))
    nomi.push_back(nome_leggibile(voce.path().filename()));
  return nomi;
}

TEST(File, SostituisceTuttoIlFileInUnaCartellaConSpaziELettereAccentate) {
  cartella_temporanea c;
  const auto cartella = c.percorso() / cartella_utente;
  std::filesystem::create_directory(cartella);
  const auto file = cartella / nome_file;

  EXPECT_FALSE(esiste_file(file));
  sostituisci_file(file, std::string(5000, 'x') + "\r\n");
  EXPECT_TRUE(esiste_file(file));
  // A shorter new content leaves nothing of the old one behind.
  sostituisci_file(file, "nuovo\r\n\xE8\r\n");
  EXPECT_EQ(leggi_file(file), "nuovo\r\n\xE8\r\n");
  EXPECT_EQ(nomi_in(cartella), std::vector<std::string>{nome_leggibile(nome_file)});
}

// Parts written out of order: a part ahead of the rest, small pieces the
// writer gathers, a large one it writes as it stands; the ones in order go
// on where they were, whatever was written ahead.
TEST(File, LePartiFuoriOrdineVannoAlLoroPosto) {
  cartella_temporanea c;
  const auto file = c.percorso() / nome_file;
  const std::string grande(100'000, 'g');
  {
    sostituzione_file f(file);
    f.scrivi("ab");
    f.scrivi_in(2 + 3 + grande.size(), "zz");  // the end, before what comes before it
    f.scrivi("cde");
    f.scrivi_in(2, "CD");  // over bytes written in order, still in the writer's buffer
    f.scrivi(grande);
    f.conferma();
  }
  EXPECT_EQ(leggi_file(file), "abCDe" + grande + "zz");
}

// Every byte, whatever the size: around the room a read starts with when
// the size is not known, and around the one more byte taken to meet the end.
TEST(File, SiLeggeTuttoQualunqueSiaLaDimensione) {
  cartella_temporanea c;
  for (const std::size_t n : {0, 1, 4095, 4096, 4097, 8192, 300'001}) {
    std::string byte(n, '\0');
    for (std::size_t i = 0; i < n; ++i) byte[i] = static_cast<char>(i * 7 % 251);
    const auto file = c.percorso() / ("f" + std::to_string(n));
    sostituisci_file(file, byte);
    EXPECT_EQ(leggi_file(file), byte) << n;
  }
}

#ifdef __linux__
// A file whose size the system gives as 0 and which holds many pages.
TEST(File, SiLeggeTuttoAncheSenzaDimensioneNota) {
  const std::string mappe = leggi_file("/proc/self/smaps");
  EXPECT_GT(mappe.size(), std::size_t{3 * 4096});
  EXPECT_EQ(mappe.back(), '\n');
  EXPECT_NE(mappe.find("[stack]"), std::string::npos);
}
#endif

TEST(File, UnErroreNominaIlFileConLeSueLettere) {
  cartella_temporanea c;
  const auto file = c.percorso() / cartella_utente / nome_file;  // folder missing
  try {
    sostituisci_file(file, "x");
    FAIL() << "nessun errore";
  } catch (const errore_file& e) {
    EXPECT_NE(std::string(e.what()).find(nome_leggibile(cartella_utente)), std::string::npos)
        << e.what();
  }
  EXPECT_THROW(leggi_file(file), errore_file);
  EXPECT_TRUE(nomi_in(c.percorso()).empty());
}

}  // namespace
}  // namespace gara
