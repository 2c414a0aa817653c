#include "modello/filo_accanto.h"

#include <exception>
#include <system_error>
#include <utility>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#else
#include <thread>
#endif

namespace gara {

#ifdef __linux__

struct filo_accanto::stato {
  std::function<void()> lavoro;
  pthread_t filo{};
  bool da_unire = false;
  // The processors this thread may use, given back to the new one at its
  // start when it was made on fewer.
  cpu_set_t permessi{};
  bool ristretto = false;
};

namespace {

void* corpo_filo(void* p) {
  auto* s = static_cast<filo_accanto::stato*>(p);
  // Failing that, it stays where it was put: still a processor of its own.
  if (s->ristretto) (void)sched_setaffinity(0, sizeof s->permessi, &s->permessi);
  // A fault leaving the work ends the program, as it does from std::thread.
  try {
    s->lavoro();
  } catch (...) {
    std::terminate();
  }
  return nullptr;
}

// Creates the thread, on the processors other than this one's when `altrove`.
int crea(filo_accanto::stato& s, const cpu_set_t* altrove) {
  pthread_attr_t a;
  if (const int e = pthread_attr_init(&a); e != 0) return e;
  int e = altrove ? pthread_attr_setaffinity_np(&a, sizeof *altrove, altrove) : 0;
  if (e == 0) e = pthread_create(&s.filo, &a, corpo_filo, &s);
  pthread_attr_destroy(&a);
  return e;
}

}  // namespace

filo_accanto::filo_accanto(std::function<void()> lavoro) : s_(std::make_unique<stato>()) {
  s_->lavoro = std::move(lavoro);
  cpu_set_t altrove;
  // More processors than a cpu_set_t holds, or none known: no choice made.
  if (sched_getaffinity(0, sizeof s_->permessi, &s_->permessi) == 0) {
    altrove = s_->permessi;
    if (const int qui = sched_getcpu(); qui >= 0 && qui < CPU_SETSIZE) CPU_CLR(qui, &altrove);
    s_->ristretto = CPU_COUNT(&altrove) > 0;
  }
  int e = crea(*s_, s_->ristretto ? &altrove : nullptr);
  if (e != 0 && s_->ristretto) {
    // A processor that went away in between: anywhere, then.
    s_->ristretto = false;
    e = crea(*s_, nullptr);
  }
  if (e != 0) throw std::system_error(e, std::generic_category(), "impossibile avviare un filo di lavoro");
  s_->da_unire = true;
}

void filo_accanto::unisci() {
  if (!s_ || !s_->da_unire) return;
  s_->da_unire = false;
  (void)pthread_join(s_->filo, nullptr);
}

#else

struct filo_accanto::stato {
  std::thread filo;
};

filo_accanto::filo_accanto(std::function<void()> lavoro) : s_(std::make_unique<stato>()) {
  s_->filo = std::thread([l = std::move(lavoro)] { l(); });
}

void filo_accanto::unisci() {
  if (s_ && s_->filo.joinable()) s_->filo.join();
}

#endif

filo_accanto::filo_accanto(filo_accanto&&) noexcept = default;

filo_accanto& filo_accanto::operator=(filo_accanto&& altro) noexcept {
  if (this != &altro) {
    unisci();
    s_ = std::move(altro.s_);
  }
  return *this;
}

filo_accanto::~filo_accanto() { unisci(); }

}  // namespace gara
