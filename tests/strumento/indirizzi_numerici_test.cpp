// The tool's own getaddrinfo (the Linux tool is linked whole): numeric
// addresses and ports, the wildcard and the loopback address, and "no such
// name" for a name, which it never looks up.
#ifdef __linux__
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

// The tool's resolver, declared with C linkage under its link name so the test calls it directly;
// it returns 0 or an EAI_ code and sets the list pointer.
extern "C" int __wrap_getaddrinfo(const char*, const char*, const addrinfo*, addrinfo**);
extern "C" void __wrap_freeaddrinfo(addrinfo*);

namespace gara::strumento {
namespace {

// One request and its expected answer: node and service (either may be null), the hint's family
// and flags, the return code, and the entries in list order, none on an error.
struct caso {
  const char* nodo;
  const char* servizio;
  int famiglia;
  int segni;
  int esito;
  std::vector<std::string> indirizzi;  // "address port", in order
};

std::string scritto(const addrinfo& v) {
  char testo[INET6_ADDRSTRLEN] = {};
  if (v.ai_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(v.ai_addr);
    inet_ntop(AF_INET, &a->sin_addr, testo, sizeof testo);
    return std::string(testo) + " " + std::to_string(ntohs(a->sin_port));
  }
  const auto* a = reinterpret_cast<const sockaddr_in6*>(v.ai_addr);
  inet_ntop(AF_INET6, &a->sin6_addr, testo, sizeof testo);
  return std::string(testo) + " " + std::to_string(ntohs(a->sin6_port));
}

TEST(IndirizziNumerici, SoloIndirizziEPorteInCifre) {
  const caso casi[] = {
      {"127.0.0.1", "8080", AF_UNSPEC, 0, 0, {"127.0.0.1 8080"}},
      {"127.0.0.1", "0", AF_INET, 0, 0, {"127.0.0.1 0"}},
      {"::1", "65535", AF_UNSPEC, 0, 0, {"::1 65535"}},
      {nullptr, "80", AF_INET, AI_PASSIVE, 0, {"0.0.0.0 80"}},
      {nullptr, "80", AF_UNSPEC, 0, 0, {"127.0.0.1 80", "::1 80"}},
      {"127.0.0.1", nullptr, AF_UNSPEC, 0, 0, {"127.0.0.1 0"}},
      {"localhost", "80", AF_UNSPEC, 0, EAI_NONAME, {}},
      {"127.0.0.1", "80", AF_INET6, 0, EAI_NONAME, {}},
      {"127.0.0.1", "http", AF_UNSPEC, 0, EAI_SERVICE, {}},
      {"127.0.0.1", "65536", AF_UNSPEC, 0, EAI_SERVICE, {}},
      {"127.0.0.1", "", AF_UNSPEC, 0, EAI_SERVICE, {}},
      {"127.0.0.1", "80", AF_UNIX, 0, EAI_FAMILY, {}},
      {nullptr, nullptr, AF_UNSPEC, 0, EAI_NONAME, {}},
  };
  for (const caso& c : casi) {
    // Label for the failure messages, with "(nessuno)" standing for a null argument.
    const std::string nome = std::string(c.nodo ? c.nodo : "(nessuno)") + " " + (c.servizio ? c.servizio : "(nessuno)");
    addrinfo richiesta{};
    richiesta.ai_family = c.famiglia;
    richiesta.ai_socktype = SOCK_STREAM;
    richiesta.ai_flags = c.segni;
    // A non-null starting value, so the walk below ends only if the resolver wrote the pointer,
    // which on every error case must be null.
    addrinfo* voci = reinterpret_cast<addrinfo*>(1);
    EXPECT_EQ(__wrap_getaddrinfo(c.nodo, c.servizio, &richiesta, &voci), c.esito) << nome;
    std::vector<std::string> trovati;
    for (const addrinfo* v = voci; v != nullptr; v = v->ai_next) {
      // Each entry keeps the socket type the hint asked for.
      EXPECT_EQ(v->ai_socktype, SOCK_STREAM) << nome;
      trovati.push_back(scritto(*v));
    }
    EXPECT_EQ(trovati, c.indirizzi) << nome;
    // Called on every case, the error cases included, where the list is expected empty.
    __wrap_freeaddrinfo(voci);
  }
}

// What it gives is an address a socket binds to.
TEST(IndirizziNumerici, UnaPresaSiLegaAlLoopback) {
  addrinfo richiesta{};
  richiesta.ai_family = AF_INET;
  richiesta.ai_socktype = SOCK_STREAM;
  addrinfo* voci = nullptr;
  // Port 0 lets the kernel choose a free port at bind, so the test needs no particular port to be
  // free.
  ASSERT_EQ(__wrap_getaddrinfo("127.0.0.1", "0", &richiesta, &voci), 0);
  const int presa = socket(voci->ai_family, voci->ai_socktype, voci->ai_protocol);
  ASSERT_GE(presa, 0);
  // bind taking ai_addr with ai_addrlen shows the length matches the address the entry holds.
  EXPECT_EQ(bind(presa, voci->ai_addr, voci->ai_addrlen), 0);
  close(presa);
  __wrap_freeaddrinfo(voci);
}

}  // namespace
}  // namespace gara::strumento
#endif
