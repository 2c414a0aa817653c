#include "modello/filo_accanto.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace gara {
namespace {

TEST(FiloAccanto, IlLavoroEFinitoQuandoIlFiloEUnito) {
  std::vector<int> fatti(4, 0);
  {
    std::vector<filo_accanto> fili;
    for (std::size_t k = 0; k < fatti.size(); ++k) fili.emplace_back([&fatti, k] { fatti[k] = static_cast<int>(k) + 1; });
    fili.front().unisci();
    EXPECT_EQ(fatti.front(), 1);
    fili.front().unisci();  // a second time: nothing left to wait for
  }  // the others are joined as they go
  EXPECT_EQ(fatti, (std::vector<int>{1, 2, 3, 4}));
}

TEST(FiloAccanto, UnFiloAssegnatoAttendePrimaQuelloCheSostituisce) {
  std::atomic<int> fatti{0};
  filo_accanto f([&fatti] { ++fatti; });
  f = filo_accanto([&fatti] { ++fatti; });
  f.unisci();
  EXPECT_EQ(fatti.load(), 2);
}

#ifdef __linux__
// Started away from this processor, the thread may then use every
// processor this one may: it is not left tied to the one it started on.
TEST(FiloAccanto, IlFiloPuoUsareTuttiIProcessoriDiChiLoAvvia) {
  cpu_set_t qui;
  ASSERT_EQ(sched_getaffinity(0, sizeof qui, &qui), 0);
  cpu_set_t nel_filo;
  CPU_ZERO(&nel_filo);
  int esito = -1;
  filo_accanto([&] { esito = sched_getaffinity(0, sizeof nel_filo, &nel_filo); }).unisci();
  ASSERT_EQ(esito, 0);
  EXPECT_TRUE(CPU_EQUAL(&qui, &nel_filo)) << CPU_COUNT(&nel_filo) << " processori nel filo, " << CPU_COUNT(&qui)
                                          << " qui";
}
#endif

}  // namespace
}  // namespace gara
