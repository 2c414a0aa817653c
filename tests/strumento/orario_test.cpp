// `scenario orario` as an author runs it: the table of the sections, the
// JSON, the warnings, the nominal train's options and the exit statuses.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "aiuti_prove.h"
#include "aiuti_strumento.h"

namespace gara::prova {
namespace {

// The train card of the extracted scenario: its name prefixes the card's warnings, and two tests
// edit or delete it.
const std::string scheda = "Corvana_Selvadoro_R 47315_scheda_treno.txt";

// The shipped scenario's five texts, in a folder whose name has a space and
// an accent.
struct cartella_spedita {
  // Declared before dentro, so the temporary folder exists when dentro is built from it; members
  // initialise in declaration order.
  cartella_temporanea c;
  // u8 keeps the accented name in UTF-8 whatever the source encoding.
  std::filesystem::path dentro = c.percorso() / u8"orario è qui";
  cartella_spedita() {
    // Every test starts from the scenario as extracted; a failed extraction is reported without
    // stopping the test.
    const auto e = strumento({"estrai", percorso()});
    EXPECT_EQ(e.stato, 0) << e.errori;
  }
  std::string percorso() const { return std::filesystem::path(dentro).string(); }
};

TEST(OrarioStrumento, TabellaDelleTratteEAvvisi) {
  cartella_spedita d;
  const auto e = strumento({"orario", d.percorso()});
  EXPECT_EQ(e.stato, 0) << e.errori;
  const std::string& u = e.uscita;
  EXPECT_NE(u.find("Rango delle tavole di velocità massima: C (dalla scheda)\n"), std::string::npos) << u;
  EXPECT_NE(u.find("Velocità massima del treno: 135 km/h (dalla scheda)\n"), std::string::npos);
  // The first section's row, matched with its exact spacing, so any change to the column widths
  // fails it.
  EXPECT_NE(u.find("CORVANA               PALAGIANO-CHIATONA       17000 m     840 s   498.4 s"), std::string::npos)
      << u;
  EXPECT_NE(u.find("GINOSA                SELVADORO                13000 m     840 s   362.1 s"), std::string::npos);
  // The compiler-style file:line:column prefix, here on a card line.
  EXPECT_NE(u.find(scheda + ":18:19: avviso: km 12 per \"CAGIONI\""), std::string::npos);
  EXPECT_NE(u.find("[V222]"), std::string::npos);
  // The summary is the last line; warnings alone leave the exit status at 0.
  EXPECT_TRUE(u.ends_with("0 errori, 4 avvisi\n")) << u;
  // --severo counts the same four warnings as a failure, giving 1.
  EXPECT_EQ(strumento({"orario", "--severo", d.percorso()}).stato, 1);
}

TEST(OrarioStrumento, JsonConTratteEDiagnostiche) {
  cartella_spedita d;
  const auto e = strumento({"orario", "--formato", "json", d.percorso()});
  EXPECT_EQ(e.stato, 0);
  const auto j = nlohmann::json::parse(e.uscita);
  ASSERT_EQ(j.at("tratte").size(), 5u);
  const auto& t = j.at("tratte").at(1);
  EXPECT_EQ(t.at("da"), "PALAGIANO-CHIATONA");
  EXPECT_EQ(t.at("a"), "BOSCO PINETO");
  EXPECT_EQ(t.at("da_metro"), 17000);
  EXPECT_EQ(t.at("a_metro"), 19000);
  EXPECT_EQ(t.at("distanza"), 2000);
  EXPECT_EQ(t.at("tempo_orario"), 0);
  // The minimum time is distance over 140 km/h, not the train's 135: 2000 m × 3.6 / 140 ≈ 51.4 s.
  EXPECT_NEAR(t.at("tempo_minimo").get<double>(), 2000 * 3.6 / 140, 1e-9);
  EXPECT_GT(t.at("tempo_stimato").get<double>(), t.at("tempo_minimo").get<double>());
  // With a scheduled time of 0 the estimate exceeds it, so the margin is negative.
  EXPECT_LT(t.at("margine").get<double>(), 0);
  EXPECT_EQ(j.at("rango"), "C");
  EXPECT_EQ(j.at("velocita_massima"), 135);
  const auto& prima = j.at("diagnostiche").at(0);
  EXPECT_EQ(prima.at("identificativo"), "V222");
  EXPECT_EQ(prima.at("riga"), 18);
  EXPECT_EQ(j.at("avvisi"), 4);
}

TEST(OrarioStrumento, OpzioniDelTrenoESenzaScheda) {
  cartella_spedita d;
  const auto in_json = [](const esito_strumento& e) {
    EXPECT_EQ(e.stato, 0) << e.errori;
    // An empty output is parsed as "{}", so a failed run is reported by the contains check below
    // instead of a parse exception.
    return nlohmann::json::parse(e.uscita.empty() ? "{}" : e.uscita);
  };
  const auto base = in_json(strumento({"orario", "--formato", "json", d.percorso()}));
  const auto lento = in_json(strumento({"orario", "--formato", "json", "--velocita-massima", "60", "--rango", "A",
                                        "--potenza", "5", "--massa-frenata", "60", d.percorso()}));
  ASSERT_TRUE(base.contains("tratte") && lento.contains("tratte"));
  for (std::size_t i = 0; i < 5; ++i) {
    // The train's options leave the minimum time unchanged, while a slower, weaker train needs
    // longer on every section.
    EXPECT_EQ(lento.at("tratte").at(i).at("tempo_minimo"), base.at("tratte").at(i).at("tempo_minimo"));
    EXPECT_GT(lento.at("tratte").at(i).at("tempo_stimato").get<double>(),
              base.at("tratte").at(i).at("tempo_stimato").get<double>());
  }
  EXPECT_EQ(lento.at("rango"), "A");

  // Without the card: the description's times alone, no rank and no
  // maximum, and nothing to compare.
  std::filesystem::remove(d.dentro / scheda);
  const auto e = strumento({"orario", d.percorso()});
  EXPECT_EQ(e.stato, 0);
  EXPECT_NE(e.uscita.find("Rango delle tavole di velocità massima: nessuno (tavole ignorate)"), std::string::npos);
  EXPECT_NE(e.uscita.find("17000 m    1260 s"), std::string::npos) << e.uscita;  // 12:25 less 12:04
  // Three of the four warnings came from comparing with the card.
  EXPECT_TRUE(e.uscita.ends_with("0 errori, 1 avviso\n")) << e.uscita;
}

TEST(OrarioStrumento, SchedaConRigheStorte) {
  cartella_spedita d;
  // Binary mode keeps the line endings as they are, so the columns in the warnings stay those of
  // the file.
  std::ifstream in(d.dentro / scheda, std::ios::binary);
  std::string t((std::istreambuf_iterator<char>(in)), {});
  in.close();
  const std::string prima = " |135  |135  |    26    |";
  // Each piece must be present: on npos replace throws std::out_of_range and the test fails.
  t.replace(t.find(prima), prima.size(), " |135  |135  |   ventisei |");
  const std::string ora = "12.43  12.45";
  t.replace(t.find(ora), ora.size(), "12,43  12.45");
  // A temporary stream, flushed and closed at the end of the statement, before the tool reads the
  // card.
  std::ofstream(d.dentro / scheda, std::ios::binary) << t;
  const auto e = strumento({"orario", d.percorso()});
  // Unreadable rows are warnings; the exit stays 0.
  EXPECT_EQ(e.stato, 0);
  EXPECT_NE(e.uscita.find(scheda + ":21:18: avviso: chilometro illeggibile alla località \"CASTELLANETA MARINA\""),
            std::string::npos)
      << e.uscita;
  EXPECT_NE(e.uscita.find(scheda + ":22:63: avviso: orario illeggibile alla località \"GINOSA\""), std::string::npos);
  // The rows left out are stations the card lacks.
  EXPECT_NE(e.uscita.find("la stazione \"GINOSA\" della descrizione non è nella scheda treno"), std::string::npos);
}

TEST(OrarioStrumento, ConUnErroreDellaCompilazioneNessunTempo) {
  cartella_spedita d;
  auto treno = righe_treno_spedita();
  treno[15] = "stazione,    9025, 26,  300,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, CAGIONI";
  scrivi_descrizioni(d.dentro, "Corvana_Selvadoro", "R 47315", righe_linea_spedita(), treno);
  const auto e = strumento({"orario", d.percorso()});
  EXPECT_EQ(e.stato, 0);
  // A compile error still exits 0: the tool says so and computes no time.
  EXPECT_TRUE(e.uscita.starts_with("Le descrizioni non si compilano")) << e.uscita;
  EXPECT_NE(e.uscita.find("[V008]"), std::string::npos);
  const auto j = nlohmann::json::parse(strumento({"orario", "--formato", "json", d.percorso()}).uscita);
  EXPECT_EQ(j.at("calcolato"), false);
  EXPECT_TRUE(j.at("tratte").empty());
  // With --severo the error gives 1.
  EXPECT_EQ(strumento({"orario", "--severo", d.percorso()}).stato, 1);
}

TEST(OrarioStrumento, ErroriDUsoEFileEsconoConTre) {
  cartella_spedita d;
  cartella_temporanea vuota;
  for (const auto& argomenti : std::vector<std::vector<std::string>>{
           {"orario"},
           {"orario", (vuota.percorso() / "manca").string()},
           {"orario", vuota.percorso().string()},
           {"orario", "--rango", "D", d.percorso()},
           {"orario", "--formato", "sarif", d.percorso()},
           {"orario", "--velocita-massima", "0", d.percorso()},
           {"orario", "--massa-aderente", "2", d.percorso()},
       }) {
    const auto e = strumento(argomenti);
    // Each usage or file error exits with 3, a message on the error stream and nothing on standard
    // output.
    EXPECT_EQ(e.stato, 3) << argomenti.back();
    EXPECT_FALSE(e.errori.empty());
    EXPECT_EQ(e.uscita, "");
  }
  const auto aiuto = strumento({"orario", "--help"});
  EXPECT_EQ(aiuto.stato, 0);
  // The help goes to standard output with exit 0 and shows each option's default.
  EXPECT_NE(aiuto.uscita.find("--potenza KW/T:POSITIVE=10"), std::string::npos) << aiuto.uscita;
}

}  // namespace
}  // namespace gara::prova
