#pragma once

#include <functional>
#include <memory>

namespace gara {

// A thread for work beside this one's, started on a processor other than
// the one this thread runs on when there is another it may use.
//
// Left to itself, the system may queue a new thread behind the very thread
// that made it, while another processor stays idle: the two then share one
// processor for several milliseconds before the new one is moved. Made
// here, the new thread starts where this one is not, and from its first
// step may run on any processor again.
//
// Throws std::system_error when no thread can be had, as std::thread does.
// The thread is joined by unisci() or by the destructor.
class filo_accanto {
 public:
  explicit filo_accanto(std::function<void()> lavoro);
  filo_accanto(filo_accanto&&) noexcept;
  filo_accanto& operator=(filo_accanto&&) noexcept;
  filo_accanto(const filo_accanto&) = delete;
  filo_accanto& operator=(const filo_accanto&) = delete;
  ~filo_accanto();

  // Waits for the work to end; no effect once joined.
  void unisci();

  struct stato;

 private:
  std::unique_ptr<stato> s_;
};

}  // namespace gara
